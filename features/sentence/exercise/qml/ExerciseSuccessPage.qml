import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Sentence.Exercise

// "/sentence/exercise-success": the round's result from the query, the
// chime once and two confetti bursts after the first frame. "再来一次"
// closes with true, everything else with nothing.
BackgroundScaffold {
    id: page
    objectName: "exerciseSuccessPage"

    property var routeParams

    readonly property alias model: pageModel

    backgroundImage: "qrc:/" + Sizing.aiReadBgAsset

    ExerciseSuccessPageModel {
        id: pageModel
        routeParams: page.routeParams
    }

    Component.onDestruction: pageModel.dispose()

    function close(again) {
        if (typeof router !== "undefined" && router)
            again ? router.pop(true) : router.pop()
    }

    appBar: CommonNavBar {
        objectName: "exerciseSuccessNavBar"
        title: "练习结果"
    }

    Item {
        id: column
        objectName: "exerciseSuccessColumn"
        width: Math.min(page.width, Sizing.windowHeight, Sizing.windowWidth)
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        Flickable {
            id: scroller
            anchors.top: parent.top
            anchors.bottom: actions.top
            anchors.bottomMargin: Sizing.rpx(20)
            width: parent.width
            contentHeight: content.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: content
                width: scroller.width
                topPadding: Sizing.rpx(40)
                spacing: Sizing.rpx(30)

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "恭喜完成练习!"
                    font.family: Theme.fontFamily
                    font.bold: true
                    font.pixelSize: Math.min(Sizing.rpx(48), 26)
                    color: Theme.colors.textTitle
                }
                Rectangle {
                    objectName: "exerciseSuccessCircle"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(Sizing.rpx(200), 110)
                    height: width
                    radius: width / 2
                    readonly property color accent: pageModel.accent
                    color: Qt.rgba(accent.r, accent.g, accent.b, 0.12)
                    StudyIcon {
                        anchors.centerIn: parent
                        width: parent.width * 0.46
                        height: width
                        glyph: "successLighting"
                    }
                }
                Text {
                    objectName: "exerciseSuccessHeading"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: pageModel.heading
                    font.family: Theme.fontFamily
                    font.bold: true
                    font.pixelSize: Math.min(Sizing.rpx(40), 22)
                    color: pageModel.accent
                }
                Text {
                    objectName: "exerciseSuccessLine"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: pageModel.line
                    font.family: Theme.fontFamily
                    font.pixelSize: Math.min(Sizing.rpx(30), 16)
                    color: Theme.colors.textSecondary
                }
                Row {
                    id: stats
                    objectName: "exerciseSuccessStats"
                    readonly property real gap: Sizing.rpx(16)
                    readonly property int count: pageModel.cards.length
                    x: Sizing.rpx(30)
                    width: parent.width - 2 * x
                    spacing: gap
                    Repeater {
                        model: pageModel.cards
                        delegate: ExerciseSuccessStatCard {
                            required property var modelData
                            required property int index
                            objectName: "exerciseSuccessStat" + index
                            width: (stats.width - (stats.count - 1) * stats.gap) / Math.max(1, stats.count)
                            height: Math.min(Sizing.rpx(220), 120)
                            title: modelData.title
                            value: modelData.value
                            glyph: modelData.glyph
                            accent: modelData.accent
                        }
                    }
                }
            }
        }

        Row {
            id: actions
            objectName: "exerciseSuccessActions"
            readonly property real gap: Sizing.rpx(30)
            x: Sizing.rpx(30)
            width: parent.width - 2 * x
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Sizing.rpx(40)
            spacing: gap
            CapsuleButton {
                objectName: "exerciseSuccessAgain"
                width: (actions.width - actions.gap) / 2
                variant: "outlined"
                text: "再来一次"
                icon: StudyIcon { width: 18; height: 18; glyph: "successRestart" }
                onTap: page.close(true)
            }
            CapsuleButton {
                objectName: "exerciseSuccessBack"
                width: (actions.width - actions.gap) / 2
                variant: "gradient"
                text: "返回课文"
                trailing: StudyIcon { width: 18; height: 18; glyph: "successNext" }
                onTap: page.close(false)
            }
        }
    }

    overlay: ConfettiView {
        id: confetti
        objectName: "exerciseSuccessConfetti"
        width: page.width
        height: page.height
        enabled: false
        particles: Sizing.isPadLandscape ? 200 : 100
    }
    Component.onCompleted: if (!AccessibilityHints.reduceMotion) confetti.launchAfterFirstFrame()
}
