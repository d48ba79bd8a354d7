import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit

// The plan review's bar on StudyBottomBar: "专项练习" and, with
// `showWordWriting`, "串词成文" on the left; "快速复习" and the emphasised
// "深度复习" on the right.
StudyBottomBar {
    id: bar
    objectName: "planReviewBottomBar"

    property bool showWordWriting: false

    signal unitTraining()
    signal seriesOfWords()
    signal fastReview()
    signal deepReview()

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
    firstLabel: "快速复习"
    secondLabel: "深度复习"
    firstAction: function() { bar.fastReview() }
    secondAction: function() { bar.deepReview() }
}
