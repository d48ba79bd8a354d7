import QtQuick
import QtQuick.Controls
import Movra.Core.Layout
import Movra.Core.Sizing
import Movra.Core.Theme
import Movra.Shared.Widgets

// Play and pause, the seek slider with position and length, fullscreen, and
// hiding by themselves 3 s after playback runs steadily; a tap anywhere
// shows or hides them. `child` (the default content) lies under them.
Item {
    id: controls

    property alias engine: logic.engine
    property bool isFullscreen: false
    // The window's insets as this view sees them (a turned page passes them
    // turned too).
    property real insetLeft: 0
    property real insetTop: WindowInsets.statusBarHeight
    property real insetRight: 0
    property real insetBottom: WindowInsets.bottomSafeHeight
    default property alias child: content.data
    readonly property alias logic: logic

    signal toggleFullscreen()

    readonly property bool phone: !Sizing.isPad
    readonly property real iconSize: phone ? 22 : 28
    readonly property real textSize: phone ? 12 : 16

    VideoControlsModel { id: logic }

    // Takes every tap, also on transparent parts; the content above it
    // leaves the taps it does not take (all but the retry button).
    MouseArea {
        objectName: "videoTapArea"
        anchors.fill: parent
        onClicked: logic.toggleVisibility()
    }

    Item {
        id: content
        anchors.fill: parent
    }

    Item {
        id: layer
        objectName: "videoControlsLayer"
        anchors.fill: parent
        opacity: logic.shown ? 1 : 0
        enabled: logic.shown
        Behavior on opacity { NumberAnimation { duration: AccessibilityHints.reduceMotion ? 0 : 200 } }

        VideoControlButton {
            objectName: "videoCloseButton"
            visible: controls.isFullscreen
            x: controls.insetLeft + 8
            y: controls.insetTop + 8
            glyph: "close"
            iconSize: controls.iconSize
            tip: "退出全屏"
            onClicked: controls.toggleFullscreen()
        }

        Rectangle {
            id: bar
            objectName: "videoControlBar"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.bottomMargin: controls.isFullscreen ? controls.insetBottom : 0
            height: controls.phone ? 44 : 60
            color: Qt.rgba(0, 0, 0, 0.5)

            // Pointers held on the bar keep the controls shown.
            MouseArea {
                anchors.fill: parent
                onPressed: logic.barPressed()
                onReleased: logic.barReleased()
                onCanceled: logic.barReleased()
            }

            Row {
                anchors.fill: parent
                anchors.leftMargin: (controls.phone ? 4 : 12) + controls.insetLeft
                anchors.rightMargin: (controls.phone ? 4 : 12) + controls.insetRight
                spacing: 4

                VideoControlButton {
                    id: playButton
                    objectName: "videoPlayButton"
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: logic.playing ? "pause" : "play"
                    tip: logic.playing ? "暂停" : "播放"
                    iconSize: controls.iconSize
                    enabled: logic.playEnabled
                    onClicked: logic.togglePlay()
                }
                Text {
                    id: positionText
                    objectName: "videoPositionText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: logic.positionText
                    color: "#FFFFFF"
                    font.family: Theme.fontFamily
                    font.pixelSize: controls.textSize
                }
                Slider {
                    id: slider
                    objectName: "videoSeekSlider"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - playButton.width - positionText.width - lengthText.width
                           - fullscreenButton.width - 4 * parent.spacing
                    height: 24
                    from: 0
                    to: logic.sliderMaximum
                    value: logic.sliderValue
                    enabled: logic.sliderEnabled
                    live: true
                    focusPolicy: Qt.NoFocus
                    onPressedChanged: pressed ? logic.startSeek(valueAt(position)) : logic.requestFinishSeek(valueAt(position))
                    onMoved: logic.moveSeek(valueAt(position))

                    background: Item {
                        x: slider.leftPadding
                        width: slider.availableWidth
                        height: slider.height
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            height: 2
                            color: Qt.rgba(1, 1, 1, 0.2)
                        }
                        Rectangle {
                            objectName: "videoBufferedTrack"
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width * logic.bufferedValue / Math.max(1, logic.sliderMaximum)
                            height: 2
                            color: Qt.rgba(1, 1, 1, 0.4)
                        }
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: slider.visualPosition * parent.width
                            height: 2
                            color: Theme.colors.brandOrange
                        }
                    }
                    handle: Rectangle {
                        x: slider.leftPadding + slider.visualPosition * slider.availableWidth - width / 2
                        anchors.verticalCenter: parent.verticalCenter
                        width: 10
                        height: 10
                        radius: 5
                        color: "#FFFFFF"
                        Rectangle {
                            visible: slider.pressed
                            anchors.centerIn: parent
                            width: 24
                            height: 24
                            radius: 12
                            color: Qt.rgba(1, 1, 1, 0.2)
                        }
                    }
                }
                Text {
                    id: lengthText
                    objectName: "videoLengthText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: logic.lengthText
                    color: "#FFFFFF"
                    font.family: Theme.fontFamily
                    font.pixelSize: controls.textSize
                }
                VideoControlButton {
                    id: fullscreenButton
                    objectName: "videoFullscreenButton"
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: controls.isFullscreen ? "exitFullscreen" : "fullscreen"
                    tip: controls.isFullscreen ? "退出全屏" : "全屏"
                    iconSize: controls.iconSize
                    enabled: logic.fullscreenEnabled
                    onClicked: controls.toggleFullscreen()
                }
            }
        }
    }
}
