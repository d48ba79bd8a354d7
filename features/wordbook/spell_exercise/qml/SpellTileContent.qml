import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning

// The one design of the two tile modes: the word area (the answer boxes,
// or the whole word once revealed or when the word has no options), the
// phonetic line and the meaning lines, over the option chips or the mode's
// text for a word without options; the two areas spread over the height.
// Properties: view (SpellExercisePageModel.view), playing, emptyText,
// phoneticGap. Signals: boxTapped(index), soundTapped(), optionTapped(index).
Item {
    id: content

    property var view: ({})
    property bool playing: false
    property string emptyText
    property real phoneticGap: 0

    signal boxTapped(int index)
    signal soundTapped()
    signal optionTapped(int index)

    readonly property var form: view.form || ({})
    readonly property bool hasOptions: view.hasOptions === true
    readonly property bool wholeWord: view.showWord === true || !hasOptions
    readonly property string wordName: view.wordName || ""
    readonly property var chinese: view.chinese || []
    readonly property real wordFontSize: view.showWord === true ? Sizing.calcWidth(140)
        : Sizing.rpx(WordLearningStudyRules.studyWordFontRpx(wordName, Sizing.isPhonePortrait, Theme.metrics.bigWords))
    readonly property real spread: Math.max(0, (height - wordArea.height - optionsArea.height) / 4)

    implicitHeight: wordArea.height + optionsArea.height

    Column {
        id: wordArea
        objectName: "spellWordArea"
        y: content.spread
        width: content.width

        Item {
            visible: content.wholeWord
            width: parent.width
            height: visible ? whole.implicitHeight + Sizing.rpx(14) : 0
            WordWithBg {
                id: whole
                objectName: "spellWholeWord"
                anchors.horizontalCenter: parent.horizontalCenter
                word: content.wordName
                fontSize: content.wordFontSize
            }
        }
        SpellWordView {
            visible: !content.wholeWord
            texts: content.view.boxTexts || []
            cursorIndex: content.view.cursorIndex !== undefined ? content.view.cursorIndex : -1
            judgement: content.view.spellCorrectly !== undefined ? content.view.spellCorrectly : -1
            onTapped: index => content.boxTapped(index)
        }
        Item {
            visible: content.form.phonetic === true
            width: 1
            height: visible ? content.phoneticGap : 0
        }
        Item {
            visible: content.form.phonetic === true
            width: parent.width
            height: visible ? soundmark.implicitHeight : 0
            SpellSoundmark {
                id: soundmark
                anchors.horizontalCenter: parent.horizontalCenter
                parts: (content.view.phoneticSegments || []).map(s => ({
                    text: s.text,
                    color: Theme.letterSymbolColor(s.colorText, Theme.textStyles.phoneticText.color)
                }))
                playing: content.playing
                fontSize: Sizing.landscapeRpx(30)
                iconWidth: Sizing.rpx(42)
                iconHeight: Sizing.rpx(32)
                gap: 0
                onTapped: content.soundTapped()
            }
        }
        SpellContentTranslate {
            visible: content.form.paraphrase === true && content.chinese.length > 0
            width: parent.width
            height: visible ? implicitHeight : 0
            lines: content.chinese
        }
    }

    Item {
        id: optionsArea
        objectName: "spellOptionsArea"
        y: wordArea.y + wordArea.height + 2 * content.spread
        width: content.width
        height: content.hasOptions ? options.implicitHeight : empty.implicitHeight

        SpellContentOptionsView {
            id: options
            visible: content.hasOptions
            items: content.view.options || []
            uses: content.view.optionSlots || []
            onTapped: (index, text) => content.optionTapped(index)
        }
        SpellContentEmpty {
            id: empty
            visible: !content.hasOptions
            width: parent.width
            text: content.emptyText
        }
    }
}
