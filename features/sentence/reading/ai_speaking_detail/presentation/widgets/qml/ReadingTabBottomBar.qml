import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets

// A sentence player's bar: an optional progress row (position, bar,
// duration) over five buttons: loop, previous, play or pause, next and the
// speed. Every button is always enabled; each calls its action.
DecoratedBox {
    id: bar
    objectName: "readingTabBottomBar"

    property bool playing: false
    // Seconds; the row shows when both are given and the duration is above
    // 0, unless `showProgress` is set.
    property var position: undefined
    property var duration: undefined
    property var showProgress: undefined
    property real speed: 1
    property string loopGlyph: "loopOrder"
    property var loopAction: null
    property var previousAction: null
    property var playAction: null
    property var nextAction: null
    property var speedAction: null

    readonly property bool progressShown: showProgress === true || showProgress === false
        ? showProgress
        : position !== undefined && position !== null && duration !== undefined && duration !== null && duration > 0
    readonly property real buttonSize: Sizing.calcWidth(90, { landscapeVue: 32 })
    readonly property real inset: Sizing.windowWidth * 0.05

    // "mm:ss" of the minutes within the hour; hours are dropped.
    function formatTime(seconds) {
        const s = Math.max(0, Math.floor(Number(seconds) || 0))
        const minutes = Math.floor((s % 3600) / 60)
        const rest = s % 60
        return (minutes < 10 ? "0" : "") + minutes + ":" + (rest < 10 ? "0" : "") + rest
    }
    function call(action) { if (action) action() }

    color: Theme.colors.white
    topLeftRadius: Sizing.rpx(32)
    topRightRadius: Sizing.rpx(32)
    implicitHeight: body.height + WindowInsets.bottomSafeHeight

    Column {
        id: body
        width: parent.width
        height: Sizing.rpx(Sizing.isPad ? 360 : 240)

        Row {
            objectName: "readingTabProgress"
            visible: bar.progressShown
            x: bar.inset
            width: parent.width - 2 * bar.inset
            height: visible ? Sizing.rpx(50) : 0
            spacing: Sizing.rpx(16)
            Text {
                objectName: "readingTabPosition"
                anchors.verticalCenter: parent.verticalCenter
                text: bar.formatTime(bar.position)
                color: Theme.colors.textSecondary
                font.pixelSize: Math.max(10, Sizing.rpx(24))
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 2 * Sizing.rpx(100)
                height: Sizing.rpx(8)
                radius: height / 2
                color: Theme.colors.borderLight
                Rectangle {
                    height: parent.height
                    radius: parent.radius
                    color: Theme.colors.brandOrange
                    width: parent.width * Math.max(0, Math.min(1, (Number(bar.position) || 0)
                                                               / Math.max(1e-9, Number(bar.duration) || 0)))
                }
            }
            Text {
                objectName: "readingTabDuration"
                anchors.verticalCenter: parent.verticalCenter
                text: bar.formatTime(bar.duration)
                color: Theme.colors.textSecondary
                font.pixelSize: Math.max(10, Sizing.rpx(24))
            }
        }

        Item {
            width: parent.width
            height: parent.height - (bar.progressShown ? Sizing.rpx(50) : 0)
            Row {
                id: buttons
                anchors.verticalCenter: parent.verticalCenter
                x: bar.inset
                width: parent.width - 2 * bar.inset
                readonly property real used: loop.width + previous.width + play.width + next.width + speed.width
                spacing: Math.max(0, (width - used) / 4)

                Item {
                    id: loop
                    objectName: "readingTabLoop"
                    anchors.verticalCenter: parent.verticalCenter
                    width: bar.buttonSize
                    height: bar.buttonSize
                    StudyIcon {
                        anchors.fill: parent
                        glyph: bar.loopGlyph
                    }
                    TapHandler { onTapped: bar.call(bar.loopAction) }
                }
                PreviousSentenceButton {
                    id: previous
                    objectName: "readingTabPrevious"
                    anchors.verticalCenter: parent.verticalCenter
                    onTap: bar.call(bar.previousAction)
                }
                VideoPlayButton {
                    id: play
                    objectName: "readingTabPlay"
                    anchors.verticalCenter: parent.verticalCenter
                    size: Sizing.calcWidth(140, { landscapeVue: 46 })
                    isPlaying: bar.playing
                    onTapped: bar.call(bar.playAction)
                }
                NextSentenceButton {
                    id: next
                    objectName: "readingTabNext"
                    anchors.verticalCenter: parent.verticalCenter
                    onTap: bar.call(bar.nextAction)
                }
                Item {
                    id: speed
                    objectName: "readingTabSpeed"
                    anchors.verticalCenter: parent.verticalCenter
                    width: bar.buttonSize
                    height: bar.buttonSize
                    SpeedIcon {
                        anchors.centerIn: parent
                        speed: bar.speed
                        size: bar.buttonSize
                    }
                    TapHandler { onTapped: bar.call(bar.speedAction) }
                }
            }
        }
    }
}
