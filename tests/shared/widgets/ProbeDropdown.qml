import QtQuick

// A positioned view: it fills the layer and places its panel at the top left.
Item {
    objectName: "probeDropdown"
    anchors.fill: parent

    Rectangle {
        objectName: "dropdownPanel"
        x: 20
        y: 20
        width: 120
        height: 160
        color: "white"
        TapHandler { onTapped: dialog.close("picked") }
    }
}
