import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The edit dialog of one sentence: "句子" and "翻译", each at least three
// lines; "取消" closes it with nothing, "完成" with both texts as typed
// (SentenceContentEditorPage::showEditDialog).
Rectangle {
    id: editDialog
    objectName: "sentenceEditDialog"

    property string sentence
    property string translation
    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null

    function finish() {
        if (dialogHandle)
            dialogHandle.close({ sentence: sentenceInput.text, translation: translationInput.text })
    }
    function cancel() {
        if (dialogHandle)
            dialogHandle.dismiss()
    }

    anchors.centerIn: parent
    width: Math.min(Sizing.rpx(640), parent ? parent.width - 32 : Sizing.rpx(640))
    height: column.height + 2 * Sizing.rpx(36)
    radius: Sizing.rpx(24)
    color: Theme.colors.white

    component EditInput: Column {
        id: input
        property string label
        property string hint
        property string initialText
        property string fieldName
        readonly property alias text: edit.text
        width: parent.width
        spacing: Sizing.rpx(12)
        Text {
            text: input.label
            textFormat: Text.PlainText
            color: Theme.colors.textTitle
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(30)
            font.weight: Font.Medium
        }
        Rectangle {
            width: parent.width
            height: Math.max(3 * metrics.height, edit.contentHeight) + 2 * Sizing.rpx(16)
            radius: Sizing.rpx(12)
            color: "transparent"
            border.width: 1
            border.color: Theme.dividerColor
            FontMetrics {
                id: metrics
                font: edit.font
            }
            TextEdit {
                id: edit
                objectName: input.fieldName
                x: Sizing.rpx(16)
                y: Sizing.rpx(16)
                width: parent.width - 2 * x
                height: parent.height - 2 * y
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                selectByMouse: true
                color: Theme.colors.textTitle
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(28)
                Component.onCompleted: text = input.initialText
                Text {
                    width: parent.width
                    visible: edit.length === 0 && edit.preeditText.length === 0
                    text: input.hint
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: edit.font
                    color: Theme.textStyles.inputHint.color
                }
            }
        }
    }

    Column {
        id: column
        x: Sizing.rpx(36)
        y: Sizing.rpx(36)
        width: parent.width - 2 * x
        spacing: Sizing.rpx(28)

        EditInput {
            id: sentenceInput
            label: "句子"
            hint: "请输入内容"
            fieldName: "sentenceEditSentence"
            initialText: editDialog.sentence
        }
        EditInput {
            id: translationInput
            label: "翻译"
            hint: "请输入翻译"
            fieldName: "sentenceEditTranslation"
            initialText: editDialog.translation
        }
        Row {
            width: parent.width
            spacing: Sizing.rpx(24)
            readonly property real buttonWidth: (width - spacing) / 2
            Rectangle {
                objectName: "sentenceEditCancel"
                width: parent.buttonWidth
                height: Sizing.rpx(80)
                radius: height / 2
                color: "transparent"
                border.width: 1
                border.color: Theme.colors.brandOrange
                Text {
                    anchors.centerIn: parent
                    text: "取消"
                    color: Theme.colors.brandOrange
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.rpx(28)
                }
                TapHandler { onTapped: editDialog.cancel() }
            }
            Rectangle {
                objectName: "sentenceEditDone"
                width: parent.buttonWidth
                height: Sizing.rpx(80)
                radius: height / 2
                color: Theme.colors.brandOrange
                Text {
                    anchors.centerIn: parent
                    text: "完成"
                    color: Theme.colors.white
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.rpx(28)
                }
                TapHandler { onTapped: editDialog.finish() }
            }
        }
    }
}
