import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// A row of the settings sheet: the label at the left, the settings switch
// at the right; turning it reports the new value at once.
Item {
    id: row

    property string label
    property bool value: false
    property real labelSize: Sizing.calcWidth(26)

    signal toggled(bool value)

    implicitHeight: Math.max(caption.implicitHeight, toggle.implicitHeight)

    Text {
        id: caption
        objectName: "switchLabel"
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        textFormat: Text.PlainText
        color: Theme.colors.textSecondary
        font.family: Theme.fontFamily
        font.pixelSize: row.labelSize
    }
    SettingsSwitch {
        id: toggle
        objectName: "settingSwitch"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        value: row.value
        onToggled: function(value) { row.toggled(value) }
    }
}
