import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The title of the heat map: "总览模式" (1) and "列表模式" (2); the
// selected one bold in the accent colour over a small rounded bar.
Row {
    id: modeSwitch
    objectName: "frequencyModeSwitch"

    property int selectedMode: 1
    signal modeChanged(int mode)

    spacing: Sizing.dw(28, 22, 28)

    Repeater {
        model: [{ value: 1, label: "总览模式" }, { value: 2, label: "列表模式" }]
        Item {
            readonly property bool current: modelData.value === modeSwitch.selectedMode
            objectName: "frequencyMode" + modelData.value
            width: label.implicitWidth
            height: label.implicitHeight + bar.height + 4

            Text {
                id: label
                text: modelData.label
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bigWords ? 19 : 17
                font.weight: parent.current ? Font.Bold : Font.Normal
                color: parent.current ? Theme.primary : Theme.colors.textTitle
            }
            Rectangle {
                id: bar
                anchors.top: label.bottom
                anchors.topMargin: 4
                anchors.horizontalCenter: parent.horizontalCenter
                width: 16
                height: 3
                radius: 1.5
                color: Theme.primary
                visible: parent.current
            }
            TapHandler {
                onTapped: if (!parent.current) modeSwitch.modeChanged(modelData.value)
            }
        }
    }
}
