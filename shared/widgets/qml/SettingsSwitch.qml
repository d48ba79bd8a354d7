import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets

// The settings on/off switch: the accent orange track when on, the grey
// track when off, a white thumb, in a 50 x 48 box. A tap reports the new
// value (signal toggled); the caller sets `value`.
Item {
    id: settingsSwitch

    property bool value: false

    signal toggled(bool value)

    implicitWidth: 50
    implicitHeight: 48

    Rectangle {
        id: track
        objectName: "switchTrack"
        anchors.centerIn: parent
        // The standard 52 x 32 switch at 25/26 across and 15/16 down.
        width: 52 * 25 / 26
        height: 32 * 15 / 16
        radius: height / 2
        color: settingsSwitch.value ? Theme.colors.brandOrange : Theme.colors.divider

        Rectangle {
            id: thumb
            objectName: "switchThumb"
            width: 24 * 25 / 26
            height: 24 * 15 / 16
            radius: height / 2
            anchors.verticalCenter: parent.verticalCenter
            x: settingsSwitch.value ? track.width - width - 4 : 4
            color: Theme.colors.white
            Behavior on x {
                enabled: !AccessibilityHints.reduceMotion
                NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
            }
        }
    }

    TapHandler {
        onTapped: settingsSwitch.toggled(!settingsSwitch.value)
    }
}
