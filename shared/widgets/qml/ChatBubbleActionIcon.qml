import QtQuick
import Movra.VantoImage
import Movra.Shared.Widgets

// A small tappable icon of a bubble's action row: the picture `asset`, or
// the play glyph when `asset` is empty.
Item {
    id: icon

    property string asset
    property real size: 20
    property bool isPlaying: false
    // A colour for the play glyph, or null for its default.
    property var color: null

    signal tap()

    width: size
    height: size

    AppImage {
        objectName: "chatActionPicture"
        visible: icon.asset !== ""
        anchors.fill: parent
        asset: icon.asset
        imageWidth: icon.size
        imageHeight: icon.size
        fit: "contain"
    }

    Loader {
        active: icon.asset === ""
        anchors.centerIn: parent
        sourceComponent: ChatPlayGlyph {
            objectName: "chatActionPlayGlyph"
            size: icon.size
            isPlaying: icon.isPlaying
            color: icon.color
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: icon.tap()
    }
}
