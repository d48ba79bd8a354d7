import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning
import "study_lists.js" as Lists

// The word's phonetic-symbol chips on a panel, one selected, then the chip
// that opens the selected symbol's pronunciation video (grey and inert when
// it has none). Nothing for an empty list.
// Properties: symbols ([{ symbol, symbolFile, video, videoCover }]),
// useBigWords (taller, outlined chips with the theme's big words).
// State: selectedIndex (drawn clamped to the list, as shownIndex).
// Signals: symbolTapped(symbolFile) after a chip is selected ("" when it
// has none), videoTapped(video) as the video dialog opens.
Item {
    id: root
    objectName: "studySymbols"

    property var symbols: []
    property bool useBigWords: false
    property int selectedIndex: 0

    signal symbolTapped(string symbolFile)
    signal videoTapped(string video)

    readonly property var list: Lists.listOf(symbols)
    readonly property int shownIndex: WordLearningStudyRules.clampedSymbolIndex(selectedIndex, list.length)
    readonly property var selected: shownIndex >= 0 ? list[shownIndex] || ({}) : ({})
    readonly property string selectedVideo: typeof selected.video === "string" ? selected.video : ""
    readonly property bool big: useBigWords && Theme.metrics.bigWords
    readonly property real chipHeight: big ? Sizing.rpx(76) : Sizing.rpx(60)
    readonly property font chipFont: Qt.font({ family: Theme.fontFamily,
                                               pixelSize: big ? Sizing.rpx(34) : Sizing.rpx(28) })

    visible: list.length > 0
    implicitHeight: visible ? Math.max(Sizing.rpx(120), wrap.layoutHeight + 2 * Sizing.rpx(24)) : 0

    function selectChip(index) {
        if (index < 0 || index >= list.length)
            return
        selectedIndex = index
        const file = list[index].symbolFile
        symbolTapped(typeof file === "string" ? file : "")
    }
    function openVideo() {
        if (selectedVideo.length === 0)
            return
        videoTapped(selectedVideo)
        AppVideoDialog.open(selectedVideo)
    }

    DecoratedBox {
        anchors.fill: parent
        color: Theme.colors.surface
        topLeftRadius: 0
        topRightRadius: 0
        bottomLeftRadius: Sizing.rpx(24)
        bottomRightRadius: Sizing.rpx(24)
    }
    Rectangle {
        width: parent.width
        height: 1
        color: Theme.colors.lineGrey
    }

    CentredWrap {
        id: wrap
        x: Sizing.rpx(24)
        y: Sizing.rpx(24)
        width: parent.width - 2 * Sizing.rpx(24)
        spacing: Sizing.rpx(20)
        runSpacing: Sizing.rpx(20)
        model: root.list.length + (root.list.length > 0 ? 1 : 0)
        delegate: Rectangle {
            id: chip
            required property int index
            readonly property bool isVideoChip: index === root.list.length
            readonly property var symbol: isVideoChip ? root.selected : root.list[index] || ({})
            readonly property bool isSelected: !isVideoChip && index === root.shownIndex
            readonly property bool hasVideo: root.selectedVideo.length > 0
            objectName: isVideoChip ? "studyVideoChip" : "studySymbolChip" + index

            implicitWidth: chipRow.implicitWidth + 2 * Sizing.rpx(24)
            implicitHeight: root.chipHeight
            radius: height / 2
            color: isSelected ? Theme.colors.orangeHighlight : Theme.colors.cardFillGrey
            border.width: root.big ? 2 : 0
            border.color: isSelected ? Theme.colors.brandOrange : Theme.colors.borderLight

            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: Sizing.rpx(8)
                EnText {
                    objectName: "studySymbolText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "/" + (typeof chip.symbol.symbol === "string" ? chip.symbol.symbol : "") + "/"
                    baseFont: root.chipFont
                    color: chip.isSelected ? Theme.colors.brandOrange
                           : chip.isVideoChip && !chip.hasVideo ? Theme.colors.textHint
                           : Theme.colors.textPrimary
                }
                Image {
                    objectName: "studyVideoIcon"
                    visible: chip.isVideoChip
                    anchors.verticalCenter: parent.verticalCenter
                    width: Sizing.rpx(34); height: width
                    sourceSize: Qt.size(width * 2, height * 2)
                    source: chip.hasVideo ? "qrc:/assets/image/orange/word-book-audio-icon.png"
                                          : "qrc:/assets/image/orange/word-book-audio-icon-gray.png"
                }
            }
            TapHandler {
                onTapped: chip.isVideoChip ? root.openVideo() : root.selectChip(chip.index)
            }
        }
    }
}
