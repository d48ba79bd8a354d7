import QtQuick
import QtQuick.Controls.Basic as Controls
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The name dialog of a book (title, input, "取消" and "确定") or of a unit
// (title, bordered input, "确认"), with the close button above the panel's
// corner (AddBookModal::show). The flow refuses a blank name with a toast.
Item {
    id: modal
    objectName: "addBookModal"

    property string title
    property string initialName
    property string hintText
    property int maxLength: 10
    property bool unitLayout: false
    // The AppTextInputFlow.
    property QtObject flow: null
    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null
    readonly property alias text: field.text

    function confirm() {
        if (flow)
            flow.confirm(field.text, dialogHandle, modal)
    }
    function cancel() {
        if (flow)
            flow.close(dialogHandle, modal)
    }

    readonly property real closeSize: Sizing.rpx(48)

    anchors.centerIn: parent
    width: Sizing.calcWidth(600)
    height: closeSize + Sizing.rpx(24) + panel.height

    Rectangle {
        id: panel
        y: modal.closeSize + Sizing.rpx(24)
        width: parent.width
        height: column.height + 2 * Sizing.calcWidth(40)
        radius: Sizing.calcWidth(24)
        color: modal.unitLayout ? Theme.colors.white : Theme.colors.orangeTintBackground

        Column {
            id: column
            y: Sizing.calcWidth(40)
            x: Sizing.calcWidth(40)
            width: parent.width - 2 * x
            spacing: Sizing.calcWidth(32)

            Text {
                objectName: "addBookTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: modal.title
                textFormat: Text.PlainText
                color: modal.unitLayout ? Theme.colors.textDeep : Theme.colors.brandOrangeDeep
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.calcWidth(34)
                font.weight: Font.Bold
            }
            Rectangle {
                width: parent.width
                height: Sizing.calcWidth(96)
                radius: Sizing.calcWidth(12)
                color: modal.unitLayout ? Theme.colors.white : Qt.rgba(1, 1, 1, 0.85)
                border.width: modal.unitLayout ? 1 : 0
                border.color: Theme.colors.brandOrange

                Controls.TextField {
                    id: field
                    objectName: "addBookField"
                    x: modal.unitLayout ? Sizing.calcWidth(20) : 0
                    width: parent.width - 2 * x
                    anchors.verticalCenter: parent.verticalCenter
                    leftPadding: modal.unitLayout ? 0 : Sizing.calcWidth(20)
                    rightPadding: leftPadding
                    topPadding: 0
                    bottomPadding: 0
                    focus: true
                    text: modal.initialName
                    maximumLength: modal.maxLength
                    placeholderText: modal.hintText
                    placeholderTextColor: Theme.textStyles.inputHint.color
                    color: Theme.colors.textDeep
                    font.family: Theme.fontFamily
                    font.pixelSize: 15
                    background: null
                    onAccepted: modal.confirm()
                    Component.onCompleted: forceActiveFocus()
                }
            }
            Row {
                visible: !modal.unitLayout
                width: parent.width
                spacing: Sizing.calcWidth(24)
                readonly property real buttonWidth: (width - spacing) / 2

                Rectangle {
                    objectName: "addBookCancel"
                    width: parent.buttonWidth
                    height: Sizing.calcWidth(76)
                    radius: height / 2
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.colors.brandOrange
                    Text {
                        anchors.centerIn: parent
                        text: "取消"
                        color: Theme.colors.brandOrange
                        font.family: Theme.fontFamily
                        font.pixelSize: Sizing.calcWidth(28)
                    }
                    TapHandler { onTapped: modal.cancel() }
                }
                Rectangle {
                    objectName: "addBookConfirm"
                    width: parent.buttonWidth
                    height: Sizing.calcWidth(76)
                    radius: height / 2
                    color: Theme.colors.brandOrange
                    Text {
                        anchors.centerIn: parent
                        text: "确定"
                        color: Theme.colors.white
                        font.family: Theme.fontFamily
                        font.pixelSize: Sizing.calcWidth(28)
                    }
                    TapHandler { onTapped: modal.confirm() }
                }
            }
            Rectangle {
                objectName: "addUnitConfirm"
                visible: modal.unitLayout
                width: parent.width
                height: Sizing.calcWidth(76)
                radius: height / 2
                color: Theme.colors.brandOrange
                Text {
                    anchors.centerIn: parent
                    text: "确认"
                    color: Theme.colors.white
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.calcWidth(28)
                }
                TapHandler { onTapped: modal.confirm() }
            }
        }
    }

    DialogCloseButton {
        objectName: "addBookClose"
        anchors.right: parent.right
        y: 0
        onTap: modal.cancel()
    }
}
