import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit

// The word-list kit's bars, exercise buttons, spelling widgets and word
// text renderers.
Column {
    id: kit

    readonly property bool settled: true
    readonly property var applePieces: [
        { wordsLetter: "a", wordsSymbolColor: "#E53935", letterSymbol: "æ" },
        { wordsLetter: "pp", letterSymbol: "p" },
        { wordsLetter: "le", wordsSymbolColor: "#42A5F5", letterSymbol: "əl" }]
    readonly property var longPieces: [
        { wordsLetter: "in", wordsSymbolColor: "#E53935", letterSymbol: "ɪn" },
        { wordsLetter: "ter", wordsSymbolColor: "#43A047", letterSymbol: "tə" },
        { wordsLetter: "na", wordsSymbolColor: "#FB8C00", letterSymbol: "næ" },
        { wordsLetter: "tion", wordsSymbolColor: "#42A5F5", letterSymbol: "ʃən" },
        { wordsLetter: "al", letterSymbol: "əl" }]

    spacing: 14

    GallerySection {
        title: "LetterWordText, PhoneticSymbolText"
        Column {
            spacing: 6
            LetterWordText { word: "apple"; pieces: kit.applePieces; fontSize: Theme.metrics.v(Sizing.landscapeRpx(47), Sizing.landscapeRpx(56)); fontWeight: 800 }
            LetterWordText { width: Math.min(kit.width, 160); pieces: kit.longPieces; wrap: true; fontSize: 28; fontWeight: 700; blinkIndex: 1 }
            LetterWordText { width: 120; word: "internationalisation"; fontSize: 22 }
            PhoneticSymbolText { pieces: kit.applePieces; fontSize: 18 }
            PhoneticSymbolText { phonetic: "ˌɪntəˈnæʃənəl"; fontSize: 18 }
        }
        Item {
            width: 220; height: 80
            Rectangle { anchors.fill: parent; color: Theme.colors.pageBackground }
            WordTipBubble { id: tipBubble; anchors.fill: parent; word: "apple"; minimumWidth: 120; fadePlaying: false; elapsed: 600 }
        }
    }

    GallerySection {
        title: "SpellSpellBoxes, SpellOptions"
        Column {
            width: parent.width
            spacing: 10
            SpellSpellBoxes { boxCount: 5; texts: ["a", "pp", "", "", ""]; cursorIndex: 2 }
            SpellSpellBoxes { boxCount: 5; texts: ["a", "pp", "l", "", "e"]; cursorIndex: 3; result: 2 }
            SpellSpellBoxes { boxCount: 3; texts: ["a", "pp", "le"]; result: 1 }
            SpellOptions {
                items: [{ text: "le", colorText: "#42A5F5" }, { text: "a", colorText: "#E53935" }, { text: "pp" },
                        { text: "ow", colorText: "bad" }, { text: "tion", colorText: "#43A047" }]
                uses: [-1, 0, 1, -1, -1]
            }
        }
    }

    GallerySection {
        title: "SpellBottomBar, CandyTimeContent, IconTextRow"
        Column {
            width: parent.width
            spacing: 10
            SpellBottomBar { width: parent.width; includeBottomSafeArea: false; showDrawer: true; tipWord: "apple" }
            SpellBottomBar { width: parent.width; includeBottomSafeArea: false; showKeyboard: true; showConfirm: true; tipWord: "apple" }
            Row {
                spacing: 24
                CandyTimeContent { timeText: "01:25"; fontSize: 18; iconWidth: 20; iconHeight: 20; gap: 6 }
                IconTextRow { icon: "assets/image/word-book/detail/select-success.png"; text: "答对 12"; fontSize: 16 }
            }
        }
    }

    GallerySection {
        title: "ChoiceOptionCard, move buttons, nav actions"
        Column {
            width: Math.min(parent.width, 360)
            spacing: 8
            ChoiceOptionCard { width: parent.width; text: "n. 苹果"; fontSize: 16 }
            ChoiceOptionCard { width: parent.width; text: "n. 梨"; state: 1; colorTextByState: true; fontSize: 16 }
            ChoiceOptionCard { width: parent.width; text: "v. 跑步，奔跑；经营，管理；运转"; state: 2; fontSize: 16; maximumLines: 1 }
        }
        Row {
            spacing: 10
            MoveUpIconButton { moveEnabled: false }
            MoveDownIconButton {}
            WordNavTextAction { label: "编辑" }
            WordNavTextAction { label: "编辑"; editing: true }
        }
        Row {
            spacing: 10
            WordbookNavSubmitButton { label: "提交"; action: function() {} }
            WordbookNavSubmitButton { label: "确定"; disabledColor: "#FFA24E" }
            WordGradientButton { buttonHeight: 36; radius: 18 }
        }
    }

    GallerySection {
        title: "SubsectionTabsBar, WordbookBanner, WordbookBannerTitle"
        SubsectionTabsBar { width: kit.width; labels: ["全部", "已学", "未学"]; selectedIndex: 1; horizontalMargin: 16; barHeight: 34 }
        WordbookBanner {
            width: Math.min(kit.width, 360); bannerHeight: 90
            asset: "assets/image/word-book/study.png"
            overlay: Component {
                Item { WordbookBannerTitle { x: 16; y: 16; title: "单词随身听"; subtitle: "边听边记，轻松巩固" } }
            }
        }
    }

    GallerySection {
        title: "WordBookTopOperateSection, bottom bars"
        Column {
            width: parent.width
            spacing: 10
            WordBookTopOperateSection { width: parent.width; wordCount: 36; coverIndex: 1; widthFactor: 0.5 }
            PlayBottomBar { width: parent.width; isPlaying: true }
            PlayBottomBar { width: parent.width; showTransport: false; wordsVisible: false }
            WordBottomCheckBar { width: parent.width; selectedCount: 3 }
            WordBookBottomOperateBar { width: parent.width; showWordWriting: true }
            WordBookBottomOperateBar { width: parent.width; quickLabel: "快速复习"; mainLabel: "深度复习" }
            WordBottomBar {
                width: parent.width; leftPadding: 16; topPadding: 10; bottomPadding: 10
                content: Component { WordGradientButton { buttonHeight: 36; radius: 18 } }
            }
        }
    }

    GallerySection {
        title: "LeftListDrawer, PlayWordsDrawer"
        LeftListDrawer { height: 240; items: ["Unit 1 Hello", "Unit 2 My family", "Unit 3 At the zoo"]; selectedIndex: 1 }
        PlayWordsDrawer { height: 240; items: [{ name: "apple", id: 1 }, { name: "banana", id: 2 }, { name: "cherry", id: 3 }]; selectedIndex: 0 }
    }
}
