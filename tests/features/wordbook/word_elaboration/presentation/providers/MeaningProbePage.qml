import QtQuick

// A page whose word the window test taps.
Rectangle {
    property string name
    objectName: "meaningProbe:" + name
    color: "#ffffff"

    Text {
        objectName: "meaningProbeWord:" + parent.name
        anchors.centerIn: parent
        text: "apple"
    }
}
