import QtQuick
import Movra.Shared.Widgets

// The slow-play glyph; it bobs by 6 % of its height every 900 ms while
// `isPlaying` and motion is allowed.
Item {
    id: icon

    property bool isPlaying: false
    readonly property alias animating: bob.animating

    implicitWidth: 35
    implicitHeight: 30

    GlyphAnimation {
        id: bob
        period: 900
        playing: icon.isPlaying
    }

    StudyIcon {
        objectName: "slowPlayGlyph"
        width: icon.width
        height: icon.height
        glyph: "slowPlay"
        y: bob.animating ? -Math.sin(2 * Math.PI * bob.progress) * icon.height * 0.06 : 0
    }
}
