import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The phonetic transcription between slashes in a rounded pill, its
// segments in their own colours, with a loudspeaker that animates while
// `speaking`; the whole pill is one tap target.
// Properties: segments ([{ text, color }], color optional; blank texts are
// dropped), tapEnabled, speaking, horizontalPadding, verticalPadding,
// cornerRadius, color (the line's; default the theme's phonetic text),
// iconWidth, iconHeight, segmentGap (after every segment but the last),
// baseFontSize (rpx, on tablet landscape), fontSize (NaN: computed),
// pillHeight (NaN: its content's), iconSpacing, letterSpacing.
// Signal: tapped().
Item {
    id: root
    objectName: "studyPhonetic"

    property var segments: []
    property bool tapEnabled: false
    property bool speaking: false
    property real horizontalPadding: Sizing.rpx(30)
    property real verticalPadding: Sizing.rpx(8)
    property real cornerRadius: Sizing.rpx(100)
    property color color: Theme.textStyles.phoneticText.color
    property real iconWidth: Theme.metrics.v(Sizing.rpx(35), Sizing.rpx(45))
    property real iconHeight: Theme.metrics.v(Sizing.rpx(30), Sizing.rpx(39))
    property real segmentGap: Sizing.rpx(1)
    property real baseFontSize: 30
    property real fontSize: NaN
    property real pillHeight: NaN
    property real iconSpacing: Sizing.rpx(12)
    property real letterSpacing: 0

    signal tapped()

    readonly property var shownSegments: {
        // A QVariantList arrives as an array-like sequence.
        const list = segments !== null && typeof segments === "object" && typeof segments.length === "number"
            ? Array.from(segments) : []
        return list.filter(s => s && typeof s.text === "string" && s.text.trim().length > 0)
    }
    readonly property real shownFontSize: !isNaN(fontSize) ? fontSize
        : Theme.metrics.v(Sizing.isPadLandscape ? Sizing.rpx(baseFontSize) : Sizing.calcWidth(baseFontSize),
                          Sizing.landscapeRpx(50))
    readonly property font lineFont: Qt.font({ family: Theme.fontFamily, pixelSize: Math.max(1, shownFontSize),
                                               letterSpacing: letterSpacing })

    implicitWidth: pill.width
    implicitHeight: pill.height

    Rectangle {
        id: pill
        objectName: "studyPhoneticPill"
        width: line.implicitWidth + 2 * root.horizontalPadding
        height: isNaN(root.pillHeight) ? line.implicitHeight + 2 * root.verticalPadding : root.pillHeight
        radius: Math.min(root.cornerRadius, height / 2)
        color: Theme.colors.orangeWhisper

        Row {
            id: line
            anchors.centerIn: parent

            EnText {
                anchors.verticalCenter: parent.verticalCenter
                text: "/"
                baseFont: root.lineFont
                color: root.color
            }
            Repeater {
                model: root.shownSegments
                EnText {
                    required property var modelData
                    required property int index
                    objectName: "studyPhoneticSegment" + index
                    anchors.verticalCenter: parent.verticalCenter
                    rightPadding: index < root.shownSegments.length - 1 ? root.segmentGap : 0
                    text: modelData.text
                    baseFont: root.lineFont
                    color: modelData.color !== undefined && modelData.color !== null ? modelData.color : root.color
                }
            }
            EnText {
                anchors.verticalCenter: parent.verticalCenter
                text: "/"
                baseFont: root.lineFont
                color: root.color
            }
            Item {
                width: root.iconSpacing
                height: 1
            }
            SoundPlayIcon {
                objectName: "studyPhoneticIcon"
                anchors.verticalCenter: parent.verticalCenter
                width: root.iconWidth
                height: root.iconHeight
                isPlaying: root.speaking
            }
        }

        TapHandler {
            objectName: "studyPhoneticTap"
            enabled: root.tapEnabled
            onTapped: root.tapped()
        }
    }
}
