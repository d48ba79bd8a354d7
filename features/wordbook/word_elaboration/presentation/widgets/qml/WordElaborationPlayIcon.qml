import QtQuick
import Movra.Shared.Widgets

// The speaker of a playable item: animates while `isPlaying`; a tap
// anywhere on it is reported, playing or still. Inside a larger tap area
// that plays the same item, `tapEnabled: false` leaves the tap to it.
SoundPlayIcon {
    id: icon

    property bool tapEnabled: true

    signal tapped()

    TapHandler {
        enabled: icon.tapEnabled
        onTapped: icon.tapped()
    }
}
