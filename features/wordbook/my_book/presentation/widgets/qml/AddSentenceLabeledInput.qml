import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// A label and a one-line field of at most 20 characters, greyed and
// untouchable when locked. `edited(text)` follows every committed edit.
Rectangle {
    id: row

    property string label
    property string initialText
    property bool locked: false
    property string fieldName
    readonly property alias text: field.text

    signal edited(string text)

    height: Sizing.rpx(96)
    radius: Sizing.rpx(16)
    color: Theme.colors.surface

    Text {
        id: caption
        x: Sizing.rpx(24)
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.rpx(30)
        color: Theme.colors.textTitle
    }
    TextInput {
        id: field
        objectName: row.fieldName
        anchors.left: caption.right
        anchors.leftMargin: Sizing.rpx(32)
        anchors.right: parent.right
        anchors.rightMargin: Sizing.rpx(24)
        anchors.verticalCenter: parent.verticalCenter
        enabled: !row.locked
        maximumLength: 20
        clip: true
        selectByMouse: true
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.rpx(30)
        color: row.locked ? Theme.colors.textSecondary : Theme.colors.textTitle
        Component.onCompleted: text = row.initialText
        onTextEdited: row.edited(text)
    }
}
