import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Wordbook.CompleteExercise

// "/wordbook/complete-exercise": the summary that closes a word exercise.
// The header picture (with the title in tablet landscape) under a bar with
// only the back button, then the practised-word count and time and the
// word rows with their toggles; "我知道了" clears the hand-over and pops the
// page, back pops it and leaves the hand-over.
BackgroundScaffold {
    id: page
    objectName: "completeExercisePage"

    // A router::CompleteExerciseParams.
    property var routeParams
    readonly property alias model: pageModel
    readonly property bool landscape: Sizing.isPadLandscape
    readonly property real headerHeight: landscape ? width * 440 / 2500 : width * 0.36

    backgroundColor: Theme.colors.white

    CompleteExercisePageModel {
        id: pageModel
        routeParams: page.routeParams
    }

    AppImage {
        objectName: "completeExerciseHeader"
        width: page.width
        height: page.landscape ? page.headerHeight : implicitHeight
        asset: page.landscape ? "assets/image/word-book/index/l-bk-top.png" : "assets/image/word-book/bk-top.png"
        imageWidth: page.width
        imageHeight: page.landscape ? page.headerHeight : NaN
        fit: "fill"

        Text {
            objectName: "completeExerciseTitle"
            visible: page.landscape
            anchors.horizontalCenter: parent.horizontalCenter
            y: page.headerHeight * 0.56 - height / 2
            text: "恭喜完成本次练习！"
            color: Theme.colors.white
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(40, 22, 30)
            font.weight: Font.Bold
        }
    }

    CommonNavBar {
        width: page.width
        barHeight: 44
    }

    AsyncContent {
        id: body
        objectName: "completeExerciseBody"
        x: page.width * 0.05
        y: page.headerHeight + 20
        width: page.width * 0.9
        height: Math.max(0, parent.height - y)
        value: pageModel.state
        retryAction: function() { pageModel.retry() }
        dataBuilder: contentView
    }

    Component {
        id: contentView
        Column {
            id: content
            readonly property var summary: body.shownData || ({})
            width: body.width
            height: body.height
            spacing: 20

            CompleteExercisePractice {
                id: practice
                width: content.width
                height: page.landscape ? 104 : page.height * 0.1
                num: content.summary.num || 0
                times: content.summary.times || ""
            }
            CompleteExerciseWordList {
                width: content.width
                height: page.landscape ? Math.max(0, content.height - practice.height - content.spacing)
                                       : Math.max(0, page.height * 0.58 - Sizing.rpx(250))
                words: pageModel.words
                showKnow: pageModel.showKnow
                onWrongTapped: index => pageModel.toggleWrong(index)
                onCollectTapped: index => pageModel.toggleCollect(index)
            }
        }
    }

    bottomBar: CompleteExerciseBottomBar {
        width: page.width
        onConfirmed: {
            pageModel.complete()
            if (typeof router !== "undefined" && router)
                router.pop()
        }
    }
}
