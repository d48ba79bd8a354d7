import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets

// The chat loudspeaker, `size` wide and 45/48 of that high; its waves pulse
// every 700 ms while `isPlaying` and motion is allowed.
Item {
    id: glyph

    property bool isPlaying: false
    property real size: 24
    // A colour, or null for the dark text colour.
    property var color: null
    readonly property alias animating: pulse.animating

    width: size
    height: size / 1.0666666666666667
    implicitWidth: width
    implicitHeight: height

    GlyphAnimation {
        id: pulse
        period: 700
        playing: glyph.isPlaying
    }

    ChatPlayPicture {
        objectName: "chatPlayPicture"
        anchors.fill: parent
        color: glyph.color !== null && glyph.color !== undefined ? glyph.color : Theme.colors.textPrimary
        progress: pulse.progress
    }
}
