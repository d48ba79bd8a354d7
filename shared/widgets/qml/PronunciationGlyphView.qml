import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets

// The round pronunciation glyph ("standard" or "mine", in the "neutral" or
// "brand" style); it pulses every 700 ms while `isPlaying` and motion is
// allowed, else shows its still picture.
Item {
    id: view

    property string glyph: "standard"
    property string style: "brand"
    property real size: 46
    property bool isPlaying: false
    readonly property alias animating: pulse.animating

    width: size
    height: size
    implicitWidth: size
    implicitHeight: size

    GlyphAnimation {
        id: pulse
        period: 700
        playing: view.isPlaying
    }

    PronunciationGlyphPicture {
        objectName: "pronunciationGlyphPicture"
        anchors.fill: parent
        glyph: view.glyph
        glyphStyle: view.style
        paleGrey: Theme.colors.cardFillGrey
        darkText: Theme.colors.textPrimary
        accent: Theme.colors.brandOrange
        progress: pulse.progress
    }
}
