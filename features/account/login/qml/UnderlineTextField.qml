import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// A text field on an underline: the field with a clear button while it
// holds text and an optional trailing view, the 1-pixel line, and under it
// the error text when there is one. `filter` (a function of the text) may
// rewrite what was typed or pasted before `edited` is told.
Item {
    id: field

    property alias text: input.text
    property string hint
    property int maximumLength: 32767
    property string errorText
    property alias inputMethodHints: input.inputMethodHints
    property int enterKeyType: Qt.EnterKeyDefault
    property var filter: null
    property Item trailing: null
    readonly property bool hasText: input.length > 0
    readonly property alias inputItem: input

    signal edited(string text)
    signal submitted()

    function focusField() { input.forceActiveFocus() }
    function clear() {
        input.clear()
        field.edited("")
    }

    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: field.width

        Item {
            id: row
            width: parent.width
            height: Sizing.rpx(96)

            TextInput {
                id: input
                objectName: field.objectName + "Input"
                anchors.left: parent.left
                anchors.right: clearButton.visible ? clearButton.left : trailingSlot.left
                anchors.rightMargin: Sizing.rpx(12)
                anchors.verticalCenter: parent.verticalCenter
                maximumLength: field.maximumLength
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(30)
                color: Theme.colors.textPrimary
                selectionColor: Theme.primary
                selectByMouse: true
                clip: true
                EnterKey.type: field.enterKeyType
                onTextEdited: {
                    if (field.filter) {
                        const kept = field.filter(input.text)
                        if (kept !== input.text)
                            input.text = kept
                    }
                    field.edited(input.text)
                }
                onAccepted: field.submitted()

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: input.length === 0 && input.preeditText.length === 0
                    text: field.hint
                    textFormat: Text.PlainText
                    font: input.font
                    color: Theme.colors.textHint
                }
            }

            // The round cancel icon.
            Item {
                id: clearButton
                objectName: field.objectName + "Clear"
                anchors.right: trailingSlot.left
                anchors.rightMargin: field.trailing ? Sizing.rpx(16) : 0
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                visible: field.hasText

                Image {
                    anchors.fill: parent
                    source: "qrc:/qt/qml/Movra/Features/Account/Login/assets/clear.svg"
                    sourceSize: Qt.size(36, 36)
                }
                TapHandler {
                    margin: 8
                    onTapped: field.clear()
                }
            }

            Item {
                id: trailingSlot
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: field.trailing ? field.trailing.implicitWidth : 0
                height: field.trailing ? field.trailing.implicitHeight : 0
            }
            Binding {
                when: field.trailing !== null
                target: field.trailing
                property: "parent"
                value: trailingSlot
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.colors.divider
        }

        Text {
            objectName: field.objectName + "Error"
            visible: field.errorText.length > 0
            topPadding: 4
            text: field.errorText
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 12
            color: Theme.colors.error
        }
    }
}
