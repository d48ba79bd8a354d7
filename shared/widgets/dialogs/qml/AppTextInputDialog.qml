import QtQuick
import QtQuick.Controls.Basic as Controls
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// One short line of text: a title, the field with its hint, the confirm
// button and the close button in the corner (AppTextInputDialog::show).
// Blank input is refused with a toast; an asynchronous check keeps the
// field read-only and the button spinning while it runs.
Item {
    id: inputDialog
    objectName: "appTextInputDialog"

    property string title
    property string hintText
    property int maxLength: 10
    property string confirmLabel: "确认"
    // The AppTextInputFlow.
    property QtObject flow: null
    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null
    readonly property bool submitting: flow !== null && flow.submitting
    readonly property alias text: field.text

    function confirm() {
        if (flow)
            flow.confirm(field.text, dialogHandle, inputDialog)
    }

    anchors.centerIn: parent
    width: Sizing.calcWidth(600)
    height: Sizing.rpx(72) + card.height

    Rectangle {
        id: card
        y: Sizing.rpx(72)
        width: parent.width
        height: cardColumn.height + Sizing.calcWidth(40) + Sizing.calcWidth(80)
        radius: Sizing.calcWidth(20)
        color: Theme.colors.orangeTintBackground

        Column {
            id: cardColumn
            y: Sizing.calcWidth(40)
            width: parent.width
            spacing: 0

            Text {
                objectName: "textInputTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: inputDialog.title
                textFormat: Text.PlainText
                color: Theme.colors.black
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.calcWidth(32)
                font.weight: Font.Bold
            }
            Item { width: 1; height: Sizing.calcWidth(36) }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Sizing.calcWidth(450)
                height: Sizing.calcWidth(120)
                radius: 4
                color: Theme.colors.white
                border.width: 1
                border.color: Qt.rgba(0, 0, 0, 31 / 255)

                Controls.TextField {
                    id: field
                    objectName: "textInputField"
                    x: 9
                    width: parent.width - 18
                    anchors.verticalCenter: parent.verticalCenter
                    focus: true
                    // In visible characters, not UTF-16 units.
                    onTextChanged: TextLengthLimit.apply(field, inputDialog.maxLength)
                    readOnly: inputDialog.submitting
                    placeholderText: inputDialog.hintText
                    placeholderTextColor: Theme.textStyles.inputHint.color
                    color: Theme.colors.textDeep
                    font.family: Theme.fontFamily
                    font.pixelSize: 15
                    background: null
                    padding: 0
                    onAccepted: inputDialog.confirm()
                    Component.onCompleted: {
                        TextLengthLimit.apply(field, inputDialog.maxLength)
                        forceActiveFocus()
                    }
                }
            }
            Item { width: 1; height: Sizing.calcWidth(28) }
            Rectangle {
                objectName: "textInputConfirm"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Sizing.calcWidth(450)
                height: Sizing.calcWidth(64)
                radius: height / 2
                color: Theme.colors.brandOrange

                LoadingSpinner {
                    visible: inputDialog.submitting
                    anchors.centerIn: parent
                    size: 18
                    strokeWidth: 2
                    color: Theme.colors.white
                }
                Text {
                    visible: !inputDialog.submitting
                    anchors.centerIn: parent
                    text: inputDialog.confirmLabel
                    textFormat: Text.PlainText
                    color: Theme.colors.white
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.calcWidth(28)
                }
                TapHandler { onTapped: if (!inputDialog.submitting) inputDialog.confirm() }
            }
        }
    }

    DialogCloseButton {
        objectName: "textInputClose"
        anchors.right: parent.right
        y: 0
        onTap: if (inputDialog.flow) inputDialog.flow.close(inputDialog.dialogHandle, inputDialog)
    }
}
