import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// One sentence of the article: its English parts (each tappable, in the
// accent colour when selected, else its own colour or the primary text
// colour), the AI entry after the selected sentence's English unless the
// English is covered, and the Chinese line. Cover mode 2 hides the Chinese
// line under a block, mode 3 the English line; a covered line takes no taps.
Item {
    id: view

    property var section: ({ en: "", enRuns: [], cnRuns: [] })
    property int sectionIndex: 0
    property bool selected: false
    property int transShow: 1
    property real enSize: Sizing.rpx(34)
    property real cnSize: Sizing.rpx(28)
    // (text): a tapped part's run text; the AI entry's whole sentence.
    property var wordTapAction: null
    property var aiAction: null

    readonly property bool coverEnglish: transShow === 3
    readonly property bool coverChinese: transShow === 2
    readonly property color coverColor: Theme.colors.sentenceCardLine

    implicitHeight: lines.height + Sizing.rpx(30)

    function runColour(colour, accent) {
        if (accent)
            return Theme.colors.brandOrange
        return colour !== "" ? colour : Theme.colors.textPrimary
    }

    Column {
        id: lines
        width: view.width
        y: Sizing.rpx(15)
        spacing: Sizing.rpx(8)

        Item {
            width: parent.width
            height: english.height
            Flow {
                id: english
                objectName: "seriesSectionEnglish_" + view.sectionIndex
                width: parent.width
                opacity: view.coverEnglish ? 0 : 1
                enabled: !view.coverEnglish
                Repeater {
                    model: view.section.enRuns
                    EnText {
                        required property var modelData
                        required property int index
                        objectName: "seriesWord_" + view.sectionIndex + "_" + index
                        text: modelData.text
                        color: view.runColour(modelData.colour, view.selected)
                        baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: view.enSize, weight: Font.Medium })
                        TapHandler {
                            onTapped: if (typeof view.wordTapAction === "function") view.wordTapAction(modelData.piece)
                        }
                    }
                }
                AnimatedImage {
                    objectName: "seriesAiEntry_" + view.sectionIndex
                    visible: view.selected && !view.coverEnglish
                    width: Sizing.rpx(72)
                    height: Sizing.rpx(44)
                    fillMode: Image.PreserveAspectFit
                    source: visible ? "qrc:/assets/gif/ai-analysis.gif" : ""
                    playing: visible
                    TapHandler {
                        onTapped: if (typeof view.aiAction === "function") view.aiAction(view.section.en)
                    }
                }
            }
            Rectangle {
                objectName: "seriesEnglishCover"
                visible: view.coverEnglish
                anchors.fill: english
                radius: Sizing.rpx(8)
                color: view.coverColor
                TapHandler {}
            }
        }

        Item {
            width: parent.width
            height: chinese.height
            Flow {
                id: chinese
                objectName: "seriesSectionChinese_" + view.sectionIndex
                width: parent.width
                opacity: view.coverChinese ? 0 : 1
                Repeater {
                    model: view.section.cnRuns
                    Text {
                        required property var modelData
                        width: Math.min(implicitWidth, chinese.width)
                        wrapMode: Text.Wrap
                        text: modelData.text
                        textFormat: Text.PlainText
                        color: view.runColour(modelData.colour, view.selected && view.coverEnglish)
                        font.family: Theme.fontFamily
                        font.pixelSize: view.cnSize
                    }
                }
            }
            Rectangle {
                objectName: "seriesChineseCover"
                visible: view.coverChinese
                anchors.fill: chinese
                radius: Sizing.rpx(8)
                color: view.coverColor
                TapHandler {}
            }
        }
    }
}
