import QtQuick

// A black mask at 40 % over the space it is given, with `image` (an
// AppImage) in its centre.
Rectangle {
    id: root

    property Item image: null

    color: Qt.rgba(0, 0, 0, 0.4)

    onImageChanged: {
        if (image === null)
            return
        image.parent = root
        image.anchors.centerIn = root
    }
}
