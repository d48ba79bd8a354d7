import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit

// The wordbook operate bar on StudyBottomBar: "专项练习" and, with
// `showWordWriting`, "串词成文" on the left; the quick and main buttons on
// the right (35 : 62).
// Properties: showWordWriting, quickLabel, mainLabel, leftPadding,
// topPadding, rightPadding, bottomPadding.
// Signals: unitTraining, seriesOfWords, quick, main.
StudyBottomBar {
    id: bar
    objectName: "wordBookBottomOperateBar"

    property bool showWordWriting: false
    property string quickLabel: "快速刷词"
    property string mainLabel: "开始学习"

    signal unitTraining()
    signal seriesOfWords()
    signal quick()
    signal main()

    readonly property var trainingAction: ({
        label: "专项练习", icon: "assets/image/word-book/index/specialized-training.png",
        iconWidth: Sizing.landscapeRpx(70), iconHeight: Sizing.landscapeRpx(54), gap: 0,
        action: function() { bar.unitTraining() }
    })
    readonly property var writingAction: ({
        label: "串词成文", icon: "assets/image/word-book/index/article.png",
        iconWidth: Sizing.landscapeRpx(66), iconHeight: Sizing.landscapeRpx(62), gap: Sizing.calcWidth(4),
        action: function() { bar.seriesOfWords() }
    })

    actions: showWordWriting ? [trainingAction, writingAction] : [trainingAction]
    firstLabel: quickLabel
    secondLabel: mainLabel
    firstAction: function() { bar.quick() }
    secondAction: function() { bar.main() }
    leftFlex: 35
}
