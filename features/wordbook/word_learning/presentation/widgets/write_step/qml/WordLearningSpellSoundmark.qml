import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The write step's sound button: a pill with a loudspeaker whose waves
// move while the word plays. A tap asks for the word in the pupil's accent.
Item {
    id: mark
    objectName: "writeSoundmark"

    property bool playing: false

    signal tapped()

    implicitWidth: Sizing.landscapeRpx(160)
    implicitHeight: Sizing.landscapeRpx(70)

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.colors.orangeTintBackground
        border.width: 1
        border.color: Theme.colors.brandOrangeLight
    }
    SoundPlayIcon {
        objectName: "writeSoundmarkIcon"
        anchors.centerIn: parent
        width: Sizing.landscapeRpx(42)
        height: Sizing.landscapeRpx(36)
        isPlaying: mark.playing
    }
    TapHandler { onTapped: mark.tapped() }
}
