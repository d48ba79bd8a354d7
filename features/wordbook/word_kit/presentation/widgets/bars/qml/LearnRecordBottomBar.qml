import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// "专项练习" on the left, then "快速刷词" and "开始学习" (the main button).
// Every action is enabled; the page checks on tap.
StudyBottomBar {
    id: bar
    objectName: "learnRecordBottomBar"

    property var trainingAction: null
    property var quickAction: null
    property var studyAction: null

    actions: [
        { label: "专项练习", icon: "assets/image/word-book/index/specialized-training.png",
          iconWidth: Sizing.landscapeRpx(66), iconHeight: Sizing.landscapeRpx(62),
          action: function() { if (bar.trainingAction) bar.trainingAction() } }
    ]
    firstLabel: "快速刷词"
    secondLabel: "开始学习"
    firstAction: bar.quickAction
    secondAction: bar.studyAction
}
