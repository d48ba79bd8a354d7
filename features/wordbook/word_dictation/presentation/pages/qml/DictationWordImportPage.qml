import QtQuick
import QtQuick.Controls as Controls
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordDictation

// "/wordbook/select-unit-add-words": words for a dictation, typed one per
// line or read from a photo. "确定" (no taps while it sends) replaces the
// page with the dictation of the words the server found. Typing stops at
// the model's limit; photo words are appended whole.
BackgroundScaffold {
    id: page
    objectName: "dictationWordImportPage"

    readonly property alias model: pageModel
    readonly property alias field: field

    backgroundImage: "qrc:/assets/image/word-book/select-add-bg.png"
    backgroundFit: "fill"

    DictationWordImportPageModel {
        id: pageModel
        onPhotoWordsRead: words => {
            field.shownText = pageModel.appended(field.text, words)
            field.applying = true
            field.text = field.shownText
            field.cursorPosition = field.length
            field.applying = false
        }
    }

    appBar: CommonNavBar {
        title: "添加单词"
        barHeight: 44
        actions: [
            WordbookNavSubmitButton {
                objectName: "dictationImportSubmit"
                label: "确定"
                action: pageModel.submitting ? null : function() { pageModel.submit(field.text) }
                disabledColor: Theme.colors.textHint
            }
        ]
    }

    Column {
        id: content
        x: page.width * 0.05
        width: page.width * 0.9
        height: parent.height
        spacing: Sizing.dw(30, 14, 16)
        topPadding: Sizing.dw(20, 10, 12)

        DictationPhotoImportCard {
            id: card
            width: content.width
            onTapped: pageModel.scan()
        }

        Controls.ScrollView {
            id: scroller
            objectName: "dictationImportScroller"
            width: content.width
            height: Math.max(0, content.height - card.height - content.spacing - content.topPadding
                             - Sizing.dw(30, 14, 16))
            clip: true

            Controls.TextArea {
                id: field
                objectName: "dictationImportField"

                // The text before the latest edit, for the typing limit.
                property string shownText
                property bool applying: false

                wrapMode: TextEdit.Wrap
                placeholderText: "最多可添加200词,每行一个单词"
                placeholderTextColor: Theme.textStyles.inputHint.color
                color: Theme.colors.textDeep
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.dw(30, 16, 18)
                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhMultiLine
                padding: Sizing.dw(24, 12, 14)
                background: Rectangle {
                    radius: Sizing.dw(20, 10, 12)
                    color: Theme.colors.white
                }
                onTextChanged: {
                    if (applying)
                        return
                    const limited = pageModel.limitTyped(shownText, text, cursorPosition)
                    if (limited.text !== text) {
                        applying = true
                        text = limited.text
                        cursorPosition = limited.cursor
                        applying = false
                    }
                    shownText = text
                }
            }
        }
    }
}
