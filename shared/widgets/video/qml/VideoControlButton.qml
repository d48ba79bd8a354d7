import QtQuick
import QtQuick.Controls

// An icon button of the video controls: white, dimmed to 40 % while disabled.
AbstractButton {
    id: button

    property string glyph: "play"
    property real iconSize: 28
    property string tip: ""

    implicitWidth: iconSize + 8
    implicitHeight: iconSize + 8
    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    Accessible.name: tip
    ToolTip.visible: hovered && tip !== ""
    ToolTip.text: tip
    ToolTip.delay: 600

    contentItem: Item {
        VideoControlIcon {
            anchors.centerIn: parent
            name: button.glyph
            size: button.iconSize
            color: "#FFFFFF"
            opacity: button.enabled ? 1 : 0.4
        }
    }
    background: Item {}
}
