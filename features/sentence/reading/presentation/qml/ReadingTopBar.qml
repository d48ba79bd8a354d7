import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Sentence.AiSpeakingDetail

// The title row of the listen tabs: the title, the grammar toggle (full
// strength while grammar colouring is on, 60 % while off), the cover
// choice and the chapter menu button. The cover choice is a
// CoverDropdownButton over `coverOptions` (an option's position is the
// cover mode it selects) showing `coverIndex` and reporting a pick through
// `coverChosen(mode)`; a tab may hand its own item as `coverButton`.
Item {
    id: bar
    objectName: "readingTopBar"

    property string title
    property int coverIndex: 0
    property bool showsGrammarButton: false
    property bool grammarOn: false
    property bool showsChapterMenu: false
    property Item coverButton: coverDropdown

    readonly property var coverOptions: [
        { label: "无遮盖", glyph: "coverNone" },
        { label: "遮中文", glyph: "coverChinese" },
        { label: "遮英文", glyph: "coverEnglish" },
        { label: "盲听", glyph: "coverAll" }
    ]

    signal coverChosen(int mode)
    signal grammarTapped()
    signal menuTapped()

    implicitHeight: Math.max(titleText.implicitHeight, grammar.visible ? grammar.height : 0,
                             coverHost.height, menu.visible ? menu.implicitHeight : 0)

    Row {
        id: tools
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: Sizing.rpx(16)

        AssetIconButton {
            id: grammar
            objectName: "readingGrammarButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.showsGrammarButton
            asset: "assets/image/word-book/learn-sentences/btn10.png"
            size: Sizing.calcWidth(48)
            opacity: bar.grammarOn ? 1.0 : 0.6
            onTap: bar.grammarTapped()
        }
        Item {
            id: coverHost
            objectName: "readingCoverHost"
            anchors.verticalCenter: parent.verticalCenter
            width: bar.coverButton !== null ? bar.coverButton.implicitWidth : 0
            height: bar.coverButton !== null ? bar.coverButton.implicitHeight : 0

            CoverDropdownButton {
                id: coverDropdown
                visible: bar.coverButton === coverDropdown
                selectedIndex: bar.coverIndex
                selectAction: function(index) { bar.coverChosen(index) }
                options: [
                    CoverOption { label: bar.coverOptions[0].label; glyph: bar.coverOptions[0].glyph },
                    CoverOption { label: bar.coverOptions[1].label; glyph: bar.coverOptions[1].glyph },
                    CoverOption { label: bar.coverOptions[2].label; glyph: bar.coverOptions[2].glyph },
                    CoverOption { label: bar.coverOptions[3].label; glyph: bar.coverOptions[3].glyph }
                ]
            }
        }
        ChapterMenuButton {
            id: menu
            objectName: "readingChapterMenu"
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.showsChapterMenu
            onTap: bar.menuTapped()
        }
    }

    EnText {
        id: titleText
        objectName: "readingTopBarTitle"
        anchors.left: parent.left
        anchors.right: tools.left
        anchors.rightMargin: Sizing.rpx(16)
        anchors.verticalCenter: parent.verticalCenter
        text: bar.title
        color: Theme.colors.textPrimary
        baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Theme.textStyles.dialogTitle.size,
                            weight: Font.Medium })
        maximumLineCount: 1
        elide: Text.ElideRight
    }

    function placeCover() {
        if (coverButton === null)
            return
        coverButton.parent = coverHost
        coverButton.anchors.centerIn = coverHost
    }
    onCoverButtonChanged: placeCover()
    Component.onCompleted: placeCover()
}
