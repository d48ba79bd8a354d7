import QtQuick
import Movra.Shared.Widgets

// A square play or playing glyph that takes taps on its whole area.
Item {
    id: button

    property bool isPlaying: false
    property real size: 40

    signal tapped()

    width: size
    height: size

    StudyIcon {
        anchors.fill: parent
        glyph: button.isPlaying ? "videoPlaying" : "videoPlay"
    }
    TapHandler { onTapped: button.tapped() }
}
