import QtQuick

// A centred dialog whose buttons close it with `value` or dismiss it.
Rectangle {
    objectName: "probeDialog"
    property string value
    anchors.centerIn: parent
    width: 200
    height: 120
    color: "white"

    Rectangle {
        objectName: "closeButton"
        width: 80
        height: 40
        color: "green"
        TapHandler { onTapped: dialog.close(parent.parent.value) }
    }
    Rectangle {
        objectName: "dismissButton"
        anchors.right: parent.right
        width: 80
        height: 40
        color: "red"
        TapHandler { onTapped: dialog.dismiss() }
    }
}
