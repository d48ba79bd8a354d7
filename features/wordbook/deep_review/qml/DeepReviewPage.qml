import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Router
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Wordbook.DeepReview

// "/wordbook/new-review": the bar with the reviewed count, the step card
// (the top line over the step of the moment), the placeholder while the
// review starts and the completion picture at a group's end.
BackgroundScaffold {
    id: page
    objectName: "deepReviewPage"

    // A router::DeepReviewParams.
    property var routeParams
    readonly property alias model: pageModel

    backgroundColor: Theme.colors.pageBackground

    DeepReviewPageModel {
        id: pageModel
        routeParams: page.routeParams
    }
    Component.onDestruction: pageModel.dispose()

    appBar: CommonNavBar {
        title: "深度复习"
        leftText: pageModel.counter
    }

    Item {
        anchors.fill: parent

        DeepReviewSkeleton {
            anchors.fill: parent
            anchors.margins: Sizing.rpx(30)
            visible: pageModel.body === "loading"
        }
        AppErrorState {
            anchors.fill: parent
            visible: pageModel.body === "error"
            message: pageModel.errorMessage
            retryAction: () => pageModel.retry()
        }
        Rectangle {
            id: card
            objectName: "deepReviewCard"
            visible: pageModel.body === "content"
            anchors.fill: parent
            anchors.margins: Sizing.rpx(30)
            radius: Sizing.rpx(24)
            color: pageModel.step === 2 ? Theme.colors.cardFillGrey : Theme.colors.surface

            DeepReviewTopLine {
                id: topLine
                width: card.width
                fill: pageModel.fill
                marks: pageModel.marks
            }
            Loader {
                id: stepView
                objectName: "deepReviewStep"
                anchors.top: topLine.bottom
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: Sizing.rpx(20)
                sourceComponent: pageModel.step === 1 ? matchGame
                               : pageModel.step === 2 ? relearn
                               : pageModel.step === 3 ? wordChoice : null
            }
        }
        MaskOverlay {
            anchors.fill: parent
            visible: pageModel.completedShown
            image: AppImage {
                objectName: "deepReviewCompleted"
                width: Sizing.rpx(500)
                height: Sizing.rpx(500)
                asset: "assets/image/word-book/review/exercise-completed.png"
                placeholderColor: "transparent"
            }
        }
    }

    Component {
        id: matchGame
        MatchGameBoard { step: pageModel.stepObject }
    }
    Component {
        id: relearn
        ReviewFastLearningView {
            step: pageModel.stepObject
            audioSession: pageModel.audioSession
            onElaborate: wordId => pageModel.openElaboration(wordId)
        }
    }
    Component {
        id: wordChoice
        WordChoiceView { step: pageModel.stepObject }
    }
}
