import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The glyph with its caption under it. Disabled: the glyph at 40 %, the
// lighter caption, no taps. Without `width`/`height` it takes its content's
// size; the whole box takes taps.
Item {
    id: button

    // { label, glyph, style }, such as PronunciationIcons.standardBrand
    property var icon: PronunciationIcons.standardBrand
    property bool isPlaying: false
    property real iconSize: Sizing.rpx(75)
    property real iconPadding: 0
    property real labelGap: Sizing.rpx(15)
    // A line-height factor, or 0 for the font's own.
    property real labelLineHeight: 0
    property color labelColor: enabled ? Theme.colors.textSecondary : Theme.colors.textHint

    signal tap()

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column
        anchors.centerIn: parent
        spacing: button.labelGap

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            // May shrink when the box is too low for glyph and caption.
            readonly property real side: Math.max(0, Math.min(button.iconSize,
                button.height > 0 ? button.height - caption.implicitHeight - button.labelGap - 2 * button.iconPadding
                                  : button.iconSize))
            width: side + 2 * button.iconPadding
            height: width
            opacity: button.enabled ? 1 : 0.4

            PronunciationGlyphView {
                objectName: "pronunciationGlyph"
                x: button.iconPadding
                y: button.iconPadding
                size: parent.side
                glyph: button.icon.glyph
                style: button.icon.style
                isPlaying: button.isPlaying
            }
        }

        Text {
            id: caption
            objectName: "pronunciationCaption"
            anchors.horizontalCenter: parent.horizontalCenter
            text: button.icon.label
            textFormat: Text.PlainText
            color: button.labelColor
            font.pixelSize: Sizing.rpx(24)
            lineHeightMode: Text.ProportionalHeight
            lineHeight: button.labelLineHeight > 0 ? button.labelLineHeight : 1
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: button.tap()
    }
}
