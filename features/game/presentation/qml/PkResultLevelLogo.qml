import QtQuick

// The season level as three layered square pictures: the sign, the stars at
// the top left and the number badge at the bottom right ("assets/..."
// paths; no stars when empty).
Item {
    id: logo
    objectName: "pkResultLevelLogo"

    property real size: 0
    property string sign
    property string stars
    property string badge

    width: size
    height: size

    Image {
        objectName: "pkResultSign"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        source: logo.sign.length > 0 ? "qrc:/" + logo.sign : ""
        sourceSize: Qt.size(320, 320)
    }
    Image {
        objectName: "pkResultStars"
        anchors.top: parent.top
        anchors.left: parent.left
        width: logo.size
        height: logo.size
        visible: logo.stars.length > 0
        fillMode: Image.PreserveAspectFit
        source: logo.stars.length > 0 ? "qrc:/" + logo.stars : ""
        sourceSize: Qt.size(320, 320)
    }
    Image {
        objectName: "pkResultBadge"
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: logo.size
        height: logo.size
        fillMode: Image.PreserveAspectFit
        source: logo.badge.length > 0 ? "qrc:/" + logo.badge : ""
        sourceSize: Qt.size(320, 320)
    }
}
