import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets

// The microphone button of the read-after screens. The page maps its
// recording to `recordState` ("idle", "preparing", "recording",
// "identifying") and records in `onTap`; taps are ignored while preparing
// or identifying. The icon area keeps one square in every state.
Item {
    id: button

    property string recordState: "idle"
    property real iconSize: 50
    // 0 for the derived sides below.
    property real indicatorSize: 0
    property real stopIconSize: 0
    property real labelGap: 8
    property real labelFontSize: 12
    property color labelColor: Theme.colors.textSecondary
    property string identifyingLabel: "识别中"
    // [{ size, color?, opacity? }], first at the bottom
    property var rings: []
    // How far a ring grows at the top of a breath (negative: shrinks).
    property real breathingScale: 0.1

    readonly property real maxRingSize: {
        let largest = 0
        for (const ring of rings)
            largest = Math.max(largest, ring.size)
        return largest
    }
    readonly property real recordingIconSide: stopIconSize > 0 ? stopIconSize
                                              : maxRingSize > 0 ? Math.min(iconSize, 0.6 * maxRingSize) : iconSize
    readonly property real recordingIndicatorSide: indicatorSize > 0 ? indicatorSize
                                                   : Math.max(maxRingSize, recordingIconSide)
    readonly property real footprintSide: Math.max(recordingIndicatorSide, iconSize)
    readonly property bool takesTaps: recordState === "idle" || recordState === "recording"
    readonly property string caption: recordState === "preparing" ? "准备中"
                                      : recordState === "recording" ? "点击停止"
                                      : recordState === "identifying" ? identifyingLabel : "点击录音"

    signal tap()

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: button.labelGap

        Item {
            id: iconArea
            objectName: "recordIconArea"
            anchors.horizontalCenter: parent.horizontalCenter
            width: button.footprintSide
            height: button.footprintSide

            StudyIcon {
                objectName: "recordMicrophone"
                visible: button.recordState !== "recording"
                anchors.centerIn: parent
                width: button.iconSize
                height: button.iconSize
                glyph: button.recordState === "identifying" ? "recorderIdentifying" : "recorder"
                opacity: button.recordState === "preparing" ? 0.55 : 1
            }

            Loader {
                objectName: "recordIndicator"
                anchors.centerIn: parent
                active: button.recordState === "recording"
                sourceComponent: indicator
            }
        }

        Text {
            objectName: "recordCaption"
            anchors.horizontalCenter: parent.horizontalCenter
            text: button.caption
            textFormat: Text.PlainText
            color: button.labelColor
            font.pixelSize: button.labelFontSize
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: button.takesTaps
        onClicked: button.tap()
    }

    Component {
        id: indicator

        Item {
            width: button.recordingIndicatorSide
            height: button.recordingIndicatorSide

            Repeater {
                model: button.rings

                Rectangle {
                    id: ring
                    objectName: "breathingRing"
                    required property var modelData
                    // The circles of one indicator start together and so breathe in step.
                    property real breath: 0
                    anchors.centerIn: parent
                    width: modelData.size
                    height: modelData.size
                    radius: width / 2
                    color: modelData.color !== undefined ? modelData.color
                           : modelData.opacity !== undefined ? Qt.rgba(Theme.colors.brandOrange.r, Theme.colors.brandOrange.g,
                                                                     Theme.colors.brandOrange.b, modelData.opacity)
                           : Theme.colors.transparent
                    scale: 1 + breath * button.breathingScale

                    SequentialAnimation on breath {
                        running: !AccessibilityHints.reduceMotion
                        loops: Animation.Infinite
                        NumberAnimation { from: 0; to: 1; duration: 1000 }
                        NumberAnimation { from: 1; to: 0; duration: 1000 }
                    }
                }
            }

            DecoratedBox {
                objectName: "recordStopIcon"
                anchors.centerIn: parent
                width: button.recordingIconSide
                height: width
                radius: width / 2
                gradient: Theme.gradients.orangeBlazeGradient

                Rectangle {
                    anchors.centerIn: parent
                    width: parent.width * 0.28
                    height: width
                    radius: parent.width * 0.04
                    color: Theme.colors.white
                }
            }
        }
    }
}
