import QtQuick
import QtQuick.Controls.Basic as Controls
import Movra.Core.Theme
import Movra.Shared.Widgets

// The name dialog (EditNicknameModal::show): "修改昵称", the centred field
// with the current name (at most `maxLength` visible characters, no
// counter, no border) and "确定".
Rectangle {
    id: nicknameDialog
    objectName: "editNicknameModal"

    property string name
    property int maxLength: 8
    // The EditNicknameModal.
    property QtObject modal: null
    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null
    readonly property alias text: field.text

    function submit() {
        if (modal)
            modal.submit(field.text, dialogHandle, nicknameDialog)
    }

    anchors.centerIn: parent
    width: 325
    height: column.height
    radius: 10
    color: Theme.colors.surface

    Column {
        id: column
        width: parent.width
        topPadding: 24

        Text {
            objectName: "editNicknameTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "修改昵称"
            textFormat: Text.PlainText
            color: Theme.textStyles.dialogTitle.color
            font.family: Theme.fontFamily
            font.pixelSize: Math.round(Theme.textStyles.dialogTitle.size)
            font.weight: Font.Bold
        }
        Item { width: 1; height: 16 }
        Controls.TextField {
            id: field
            objectName: "editNicknameField"
            x: 24
            width: parent.width - 48
            horizontalAlignment: TextInput.AlignHCenter
            text: nicknameDialog.name
            focus: true
            placeholderText: "请输入昵称"
            placeholderTextColor: Theme.textStyles.inputHint.color
            color: Theme.colors.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: 16
            background: null
            onTextChanged: TextLengthLimit.apply(field, nicknameDialog.maxLength)
            onAccepted: nicknameDialog.submit()
            Component.onCompleted: {
                TextLengthLimit.apply(field, nicknameDialog.maxLength)
                forceActiveFocus()
            }
        }
        Item { width: 1; height: 20 }
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.colors.dialogDivider
        }
        Item {
            objectName: "editNicknameConfirm"
            width: parent.width
            height: 48
            Text {
                anchors.centerIn: parent
                text: "确定"
                textFormat: Text.PlainText
                color: Theme.colors.brandOrange
                font.family: Theme.fontFamily
                font.pixelSize: 16
                font.weight: Font.Medium
            }
            TapHandler { onTapped: nicknameDialog.submit() }
        }
    }
}
