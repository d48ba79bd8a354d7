import QtQuick
import QtQuick.Controls as Controls
import Movra.Core.Theme
import Movra.Core.Sizing

// The search field: one line of at most `maxLength` characters with the
// label "输入单词" on its top border and a clear button while it holds text.
// `textEdited` reports every change, `cleared` the clear button.
Item {
    id: input
    objectName: "wordSearchInput"

    property int maxLength: 20
    readonly property alias text: field.text
    readonly property alias field: field

    signal textEdited(string text)
    signal cleared()

    implicitHeight: Sizing.dw(52, 44, 50)

    function clear() {
        field.text = ""
        input.cleared()
    }

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: label.height / 2
        radius: Sizing.dw(10, 8, 10)
        color: Theme.colors.surface
        border.width: 1
        border.color: field.activeFocus ? Theme.colors.brandOrange : Theme.colors.borderLight

        Controls.TextField {
            id: field
            objectName: "wordSearchField"
            anchors.left: parent.left
            anchors.right: clearButton.left
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: Sizing.dw(14, 12, 14)
            rightPadding: Sizing.dw(6, 4, 6)
            topPadding: 0
            bottomPadding: 0
            focus: true
            maximumLength: input.maxLength
            placeholderText: "输入你想搜索的单词"
            placeholderTextColor: Theme.textStyles.inputHint.color
            color: Theme.colors.textDeep
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(16, 14, 16)
            inputMethodHints: Qt.ImhNoPredictiveText
            EnterKey.type: Qt.EnterKeySearch
            background: null
            onTextChanged: input.textEdited(text)
        }
        Item {
            id: clearButton
            objectName: "wordSearchClear"
            visible: field.text.length > 0
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: visible ? Sizing.dw(40, 34, 40) : 0
            height: width
            Rectangle {
                anchors.centerIn: parent
                width: parent.width * 0.45
                height: width
                radius: width / 2
                color: Theme.colors.textHint
                Text {
                    anchors.centerIn: parent
                    text: "×"
                    color: Theme.colors.white
                    font.pixelSize: parent.width * 0.9
                    font.family: Theme.fontFamily
                }
            }
            TapHandler { onTapped: input.clear() }
        }
    }
    Rectangle {
        x: Sizing.dw(12, 10, 12)
        width: label.width + Sizing.dw(8, 6, 8)
        height: label.height
        color: Theme.colors.surface
        Text {
            id: label
            anchors.centerIn: parent
            text: "输入单词"
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(12, 10, 12)
            color: Theme.colors.textSecondary
        }
    }
}
