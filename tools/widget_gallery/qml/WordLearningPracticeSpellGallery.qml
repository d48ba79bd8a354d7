import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordLearning

// The practise and spell steps' pages over the stand-in's banana: the
// answer cards with a wrong mark, then with the right card too; the spell
// boxes half filled, judged wrong and right, and the phonics pass.
Column {
    id: steps

    readonly property var banana: studySamples.banana
    readonly property var syllables: banana.enSyllableSplitData.letterSplitDataList
    readonly property var phonics: banana.exercisePhonicsSplitData.letterSplitDataList
    // About the size the word card gives a step.
    readonly property real tileWidth: Math.min(steps.width, Sizing.isPadLandscape ? 620 : Sizing.isPad ? 760 : 380)
    readonly property real tileHeight: Sizing.isPadLandscape ? 460 : Sizing.isPad ? 860 : 520

    // Pieces as the spell page takes them; `order` shuffles the chips.
    function chips(parts, order) {
        return order.map(i => ({ text: parts[i].wordsLetter, colorText: parts[i].wordsSymbolColor }))
    }
    function symbols(parts) {
        return parts.map(p => ({ text: p.letterSymbolShow || p.letterSymbol || "", colorText: p.wordsSymbolColor }))
    }
    function letters(parts) { return parts.map(p => p.wordsLetter) }

    spacing: 14

    component Tile: Rectangle {
        default property alias page: holder.data
        property string caption
        width: steps.tileWidth
        height: captionText.height + holder.height + 8
        color: Theme.colors.white
        radius: 8
        Text {
            id: captionText
            x: 8
            y: 4
            text: parent.caption
            font.family: Theme.fontFamily
            font.pixelSize: 12
            color: Theme.colors.textSecondary
        }
        Item {
            id: holder
            y: captionText.height + 8
            width: parent.width
            height: steps.tileHeight
        }
    }

    GallerySection {
        title: "WordLearningPracticeContent: a wrong mark; then the right card"
        Tile {
            caption: "wrong card marked"
            WordLearningPracticeContent {
                anchors.fill: parent
                word: steps.banana
                options: [{ text: "n. 苹果", mark: 0 }, { text: "n. 梨", mark: 2 }, { text: "n. 香蕉", mark: 0 },
                          { text: "v. 跑步，奔跑；经营，管理", mark: 0 }]
            }
        }
        Tile {
            caption: "right card after a wrong one"
            WordLearningPracticeContent {
                anchors.fill: parent
                word: steps.banana
                options: [{ text: "n. 苹果", mark: 0 }, { text: "n. 梨", mark: 2 }, { text: "n. 香蕉", mark: 1 },
                          { text: "v. 跑步，奔跑；经营，管理", mark: 0 }]
            }
        }
    }

    GallerySection {
        title: "WordLearningSpellContent: half filled, judged wrong, right, phonics pass"
        Tile {
            caption: "syllables, half filled"
            WordLearningSpellContent {
                anchors.fill: parent
                syllableMode: true
                boxCount: steps.syllables.length
                boxTexts: ["ba", "", ""]
                cursorIndex: 1
                options: steps.chips(steps.syllables, [2, 0, 1])
                optionSlots: [-1, 0, -1]
                phoneticSegments: steps.symbols(steps.syllables)
            }
        }
        Tile {
            caption: "syllables, judged wrong"
            WordLearningSpellContent {
                anchors.fill: parent
                syllableMode: true
                boxCount: steps.syllables.length
                boxTexts: ["na", "ba", "na"]
                cursorIndex: -1
                boxMark: 2
                options: steps.chips(steps.syllables, [2, 0, 1])
                optionSlots: [0, 1, 2]
                phoneticSegments: steps.symbols(steps.syllables)
            }
        }
        Tile {
            caption: "syllables, judged right"
            WordLearningSpellContent {
                anchors.fill: parent
                syllableMode: true
                boxCount: steps.syllables.length
                boxTexts: steps.letters(steps.syllables)
                cursorIndex: -1
                boxMark: 1
                options: steps.chips(steps.syllables, [2, 0, 1])
                optionSlots: [2, 0, 1]
                phoneticSegments: steps.symbols(steps.syllables)
            }
        }
        Tile {
            caption: "the word shown, playing"
            WordLearningSpellContent {
                anchors.fill: parent
                syllableMode: true
                showWord: true
                wordName: steps.banana.wordName
                boxCount: steps.syllables.length
                boxMark: 1
                options: steps.chips(steps.syllables, [2, 0, 1])
                optionSlots: [2, 0, 1]
                phoneticSegments: steps.symbols(steps.syllables)
                playingWord: true
            }
        }
        Tile {
            caption: "phonics pass, first piece placed"
            WordLearningSpellContent {
                anchors.fill: parent
                boxCount: steps.phonics.length
                boxTexts: [steps.phonics[0].wordsLetter].concat(new Array(steps.phonics.length - 1).fill(""))
                cursorIndex: 1
                options: steps.chips(steps.phonics, steps.phonics.map((p, i) => steps.phonics.length - 1 - i))
                optionSlots: steps.phonics.map((p, i) => i === steps.phonics.length - 1 ? 0 : -1)
                phoneticSegments: steps.symbols(steps.phonics)
            }
        }
    }
}
