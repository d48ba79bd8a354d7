import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Spoken

// "清除对话记录" under a conversation. A tap asks first; only a confirmation
// calls `clear` (a function; a promise it returns is awaited).
Item {
    id: button

    property var clear

    implicitWidth: label.implicitWidth + Sizing.landscapeRpx(24)
    implicitHeight: label.implicitHeight + Sizing.landscapeRpx(16)

    AiClearChatAction {
        id: action
        clear: button.clear
    }

    Text {
        id: label
        objectName: "aiClearChatLabel"
        anchors.centerIn: parent
        text: "清除对话记录"
        textFormat: Text.PlainText
        color: Theme.colors.textHint
        font.pixelSize: Sizing.landscapeRpx(22)
        opacity: action.busy ? 0.5 : 1
    }
    MouseArea {
        objectName: "aiClearChatArea"
        anchors.fill: parent
        onClicked: action.tap()
    }
}
