import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// The sentence card: the English line (tappable words when the sentence has
// its word list, else plain text), the Chinese line, covers that hide a line
// but keep its height, the tint of the current sentence and the AI button.
// `words` entries are { words, wordsColor, beginTime, endTime,
// grammarBackgroundColor }; insets are { left, top, right, bottom }.
Item {
    id: card
    objectName: "sentenceItem"

    property var words: []
    property string english
    property string chinese
    property bool isCurrent: false
    property bool coverEnglish: false
    property bool coverChinese: false
    property int highlightWordIndex: -1
    property real fontSize: Sizing.rpx(32)
    property real chineseFontSize: fontSize - 3
    property int fontWeight: Font.Normal
    property real cardRadius: Sizing.rpx(24)
    property real wordRadius: Sizing.rpx(8)
    property real highlightBorderWidth: Sizing.rpx(4)
    property var wordMargin: ({ left: 0, top: 0, right: 0, bottom: 0 })
    property real wordSpacing: Sizing.rpx(4)
    property real runSpacing: Sizing.rpx(4)
    property real rowGap: Sizing.rpx(12)
    property var padding: ({ left: Sizing.rpx(24), top: Sizing.rpx(20), right: Sizing.rpx(24), bottom: Sizing.rpx(20) })
    property var contentInsets: ({ left: 0, top: 0, right: 0, bottom: 0 })
    property var margin: ({ left: 0, top: 0, right: 0, bottom: Sizing.rpx(20) })
    property bool fullWidth: true
    property bool warmCover: false
    property bool showGrammarColors: false
    property bool tapHighlight: false
    // A function(word): called for a word tap instead of the lookup.
    property var wordTapAction: null
    property var beforeWordLookup: null
    property bool showAiIcon: false
    property string aiIcon
    property size aiIconSize: Qt.size(Sizing.rpx(40), Sizing.rpx(40))
    property var aiIconInsets: ({ left: Sizing.rpx(20), top: Sizing.rpx(5), right: Sizing.rpx(20), bottom: Sizing.rpx(5) })

    signal tap()
    signal aiTap()

    readonly property color coverColor: warmCover ? Theme.colors.orangeWhisper : Theme.colors.sentenceCardLine
    readonly property real innerLeft: margin.left + padding.left + contentInsets.left
    readonly property real innerRight: margin.right + padding.right + contentInsets.right
    readonly property real lineWidth: Math.max(0, width - innerLeft - innerRight)

    function wordText(entry) { return entry && entry.words ? String(entry.words).trim() : "" }
    function hasTime(entry) { return entry && entry.beginTime !== undefined && entry.beginTime !== null }
    function wordHighlighted(index) {
        return !coverEnglish && isCurrent && index === highlightWordIndex && hasTime(words[index])
    }
    function wordColor(entry) {
        if (coverEnglish)
            return "transparent"
        const parsed = Theme.parseHexColor(entry ? entry.wordsColor : null)
        return parsed === undefined || parsed === null ? Theme.colors.textInk : parsed
    }
    function wordBackground(index) {
        if (!showGrammarColors || wordHighlighted(index))
            return null
        const parsed = Theme.parseRgbToHex(words[index] ? words[index].grammarBackgroundColor : null)
        return parsed === undefined ? null : parsed
    }

    implicitWidth: 300
    implicitHeight: margin.top + background.height + margin.bottom

    Rectangle {
        id: background
        objectName: "sentenceCard"
        x: card.margin.left
        y: card.margin.top
        width: card.width - card.margin.left - card.margin.right
        height: card.padding.top + card.contentInsets.top + lines.height + card.contentInsets.bottom + card.padding.bottom
        radius: card.cardRadius
        color: card.isCurrent ? Qt.rgba(Theme.colors.brandOrangeDeep.r, Theme.colors.brandOrangeDeep.g,
                                        Theme.colors.brandOrangeDeep.b, 26 / 255) : "transparent"

        // Words and the AI button take their own taps.
        TapHandler {
            onTapped: function(eventPoint) {
                const p = wordFlow.mapFromItem(background, eventPoint.position.x, eventPoint.position.y)
                if (wordFlow.visible && wordFlow.childAt(p.x, p.y) !== null)
                    return
                card.tap()
            }
        }

        Column {
            id: lines
            x: card.padding.left + card.contentInsets.left
            y: card.padding.top + card.contentInsets.top
            width: card.lineWidth
            spacing: card.rowGap

            Rectangle {
                objectName: "englishLine"
                width: parent.width
                height: card.words.length > 0 ? wordFlow.height : plainEnglish.height
                color: card.coverEnglish ? card.coverColor : "transparent"

                EnText {
                    id: plainEnglish
                    objectName: "plainEnglish"
                    visible: card.words.length === 0
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: card.english
                    color: card.coverEnglish ? "transparent" : Theme.colors.textInk
                    baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: card.fontSize, weight: card.fontWeight })
                }

                // The words (and the AI button) in lines, each centred on its line.
                CentredWrap {
                    id: wordFlow
                    objectName: "sentenceWords"
                    visible: card.words.length > 0
                    width: parent.width
                    height: implicitHeight
                    spacing: card.wordSpacing
                    runSpacing: card.runSpacing

                    Repeater {
                        model: card.words.length > 0 ? card.words : []
                        SentenceWord {
                            objectName: "sentenceWord" + index
                            text: card.wordText(modelData)
                            fontSize: card.fontSize
                            fontWeight: card.fontWeight
                            color: card.wordColor(modelData)
                            highlighted: card.wordHighlighted(index)
                            highlightBorderWidth: card.highlightBorderWidth
                            backgroundColor: card.wordBackground(index)
                            marginLeft: card.wordMargin.left
                            marginTop: card.wordMargin.top
                            marginRight: card.wordMargin.right
                            marginBottom: card.wordMargin.bottom
                            radius: card.wordRadius
                            tapHighlight: card.tapHighlight
                            tapAction: typeof card.wordTapAction === "function"
                                       ? function() { card.wordTapAction(card.wordText(modelData)) } : null
                            beforeLookup: card.beforeWordLookup
                        }
                    }

                    Item {
                        objectName: "sentenceAiButton"
                        visible: card.showAiIcon
                        width: card.aiIconInsets.left + card.aiIconSize.width + card.aiIconInsets.right
                        height: card.aiIconInsets.top + card.aiIconSize.height + card.aiIconInsets.bottom
                        AppImage {
                            x: card.aiIconInsets.left
                            y: card.aiIconInsets.top
                            width: card.aiIconSize.width
                            height: card.aiIconSize.height
                            imageWidth: card.aiIconSize.width
                            imageHeight: card.aiIconSize.height
                            fit: "contain"
                            asset: card.aiIcon
                        }
                        TapHandler { onTapped: card.aiTap() }
                    }
                }
            }

            Rectangle {
                objectName: "chineseLine"
                width: parent.width
                height: chineseText.height
                color: card.coverChinese ? card.coverColor : "transparent"

                Text {
                    id: chineseText
                    objectName: "chineseText"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: card.chinese
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: card.chineseFontSize
                    color: card.coverChinese ? "transparent" : Theme.colors.textSecondary
                }
            }
        }
    }
}
