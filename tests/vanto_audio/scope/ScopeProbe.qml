import QtQuick

// A page (or dialog content) the scene test plays sound in.
Rectangle {
    property string name
    objectName: "probe:" + name
    width: 120
    height: 120
    color: "#ffffff"
}
