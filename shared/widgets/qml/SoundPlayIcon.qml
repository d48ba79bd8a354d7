import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets

// The orange loudspeaker, stretched to its box; its waves swell and fade
// every 800 ms while `isPlaying` and motion is allowed.
Item {
    id: icon

    property bool isPlaying: false
    readonly property alias animating: pulse.animating

    implicitWidth: 35
    implicitHeight: 30

    GlyphAnimation {
        id: pulse
        period: 800
        playing: icon.isPlaying
    }

    SoundPlayPicture {
        objectName: "soundPlayPicture"
        anchors.fill: parent
        gradientFrom: Theme.colors.brandOrangeLight
        gradientTo: Theme.colors.brandOrange
        progress: pulse.progress
    }
}
