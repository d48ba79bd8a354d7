import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit

// "单元训练" and "串词成文", then "快速刷词" and "开始学习". Every action is
// enabled; the page checks on tap. `inert` (the skeleton) takes no taps.
StudyBottomBar {
    id: bar
    objectName: "unitStudyBottomBar"

    property var trainingAction: null
    property var articlesAction: null
    property var quickAction: null
    property var studyAction: null
    property bool inert: false

    enabled: !inert
    actions: [
        { label: "单元训练", icon: "assets/image/word-book/index/unit.png", iconWidth: Sizing.landscapeRpx(66),
          iconHeight: Sizing.landscapeRpx(62), action: function() { if (bar.trainingAction) bar.trainingAction() } },
        { label: "串词成文", icon: "assets/image/word-book/index/article.png", iconWidth: Sizing.landscapeRpx(66),
          iconHeight: Sizing.landscapeRpx(62), action: function() { if (bar.articlesAction) bar.articlesAction() } }
    ]
    firstLabel: "快速刷词"
    secondLabel: "开始学习"
    firstAction: bar.quickAction
    secondAction: bar.studyAction
}
