import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The word-count row: "词数限制", the boxed field (hint "请输入", at most 3
// characters, digits) and "*" + the largest count + "字以内". `text` is the
// committed text; what an input method is still composing is left alone.
Item {
    id: row

    property alias field: input
    readonly property alias text: input.text
    property int largest: 0
    property string initialText: "50"

    implicitHeight: Sizing.rpx(88)

    Row {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: Sizing.rpx(50)

        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: "词数限制"
            textFormat: Text.PlainText
            color: Theme.colors.textTitle
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(30)
            font.weight: Font.Medium
        }
        Rectangle {
            id: box
            anchors.verticalCenter: parent.verticalCenter
            width: Sizing.rpx(200)
            height: Sizing.rpx(88)
            radius: Sizing.rpx(12)
            color: "transparent"
            border.width: 1
            border.color: Theme.dividerColor
            TextInput {
                id: input
                objectName: "wordLimitField"
                anchors.fill: parent
                anchors.leftMargin: Sizing.rpx(16)
                anchors.rightMargin: Sizing.rpx(16)
                verticalAlignment: TextInput.AlignVCenter
                horizontalAlignment: TextInput.AlignHCenter
                text: row.initialText
                maximumLength: 3
                inputMethodHints: Qt.ImhDigitsOnly
                color: Theme.colors.textTitle
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(30)
                selectByMouse: true
                Text {
                    anchors.centerIn: parent
                    visible: input.text.length === 0 && input.preeditText.length === 0
                    text: "请输入"
                    textFormat: Text.PlainText
                    color: Theme.colors.textHint
                    font: input.font
                }
            }
        }
        Text {
            objectName: "wordLimitNote"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, row.width - label.width - box.width - 2 * parent.spacing)
            elide: Text.ElideRight
            text: "*" + row.largest + "字以内"
            textFormat: Text.PlainText
            color: Theme.colors.scoreMedium
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(26)
        }
    }
}
