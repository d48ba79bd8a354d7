import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordLearning
import "study_lists.js" as Lists

// One tile per letter group of the word's exercise phonics split (letters
// above, "/symbol/" below), U-shaped brackets joining the groups of each
// valid colour line, and the "联动" tile last. Tiles are as wide as their
// wider text measured at `textScale` plus the side spacing, at least 80 rpx
// on phones and 120 rpx elsewhere. Row and brackets scroll as one and are
// centred when narrower than the view. Nothing without letter groups.
// Properties: phonicsData ({ letterSplitDataList, lineList }), selectedIndex
// (the marked tile, -1 none), textScale.
// Signals: tileTapped(index), linkageTapped().
Item {
    id: root
    objectName: "phonicsDetail"

    property var phonicsData: null
    property int selectedIndex: -1
    property real textScale: 1

    signal tileTapped(int index)
    signal linkageTapped()

    readonly property var groups: phonicsData ? Lists.listOf(phonicsData.letterSplitDataList) : []
    readonly property int tileCount: groups.length
    readonly property var brackets: WordLearningStudyRules.phonicsBrackets(phonicsData ? phonicsData.lineList : [],
                                                                           tileCount)
    readonly property real separation: Sizing.rpx(16)
    readonly property real sideSpacing: Sizing.rpx(40)
    readonly property real minTileWidth: Sizing.rpx(WordLearningStudyRules.phonicsTileMinWidthRpx(Sizing.isPhonePortrait))
    readonly property real cellHeight: Sizing.rpx(70)
    readonly property real belowTiles: Sizing.rpx(40)
    readonly property font letterFont: Qt.font({ family: Theme.fontFamily, pixelSize: Math.max(1, Sizing.rpx(36) * textScale),
                                                 weight: Font.Bold })
    readonly property font symbolFont: Qt.font({ family: Theme.fontFamily, pixelSize: Math.max(1, Sizing.rpx(28) * textScale) })
    readonly property var tileWidths: {
        const letterFace = EnTextStyle.englishStyle(letterFont)
        const symbolFace = EnTextStyle.englishStyle(symbolFont)
        return groups.map(g => WordLearningStudyRules.phonicsTileWidth(
                              Sizing.measureMaxSingleLineTextSize([letterOf(g)], letterFace).width,
                              Sizing.measureMaxSingleLineTextSize([symbolOf(g)], symbolFace).width,
                              sideSpacing, minTileWidth))
    }
    readonly property var tileCentres: WordLearningStudyRules.phonicsTileCentres(tileWidths, separation)

    visible: tileCount > 0
    implicitHeight: visible ? 2 * cellHeight + belowTiles : 0

    function letterOf(group) { return group && typeof group.wordsLetter === "string" ? group.wordsLetter : "" }
    function symbolOf(group) {
        const s = !group ? "" : typeof group.letterSymbolShow === "string" ? group.letterSymbolShow
                  : typeof group.letterSymbol === "string" ? group.letterSymbol : ""
        return "/" + s + "/"
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: Math.max(width, content.width)
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Item {
            id: content
            x: Math.max(0, (scroller.width - width) / 2)
            width: row.width
            height: root.implicitHeight

            Row {
                id: row
                objectName: "phonicsTiles"
                spacing: root.separation

                Repeater {
                    model: root.tileCount
                    Rectangle {
                        id: tile
                        required property int index
                        readonly property var group: root.groups[index] || ({})
                        readonly property bool selected: index === root.selectedIndex
                        objectName: "phonicsTile" + index
                        width: root.tileWidths[index] || root.minTileWidth
                        height: 2 * root.cellHeight
                        radius: Sizing.rpx(12)
                        color: selected ? Theme.colors.orangeHighlight : Theme.colors.surface
                        border.width: Sizing.rpx(2)
                        border.color: selected ? Theme.colors.brandOrange : "transparent"

                        EnText {
                            objectName: "phonicsTileLetter"
                            width: parent.width; height: root.cellHeight
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: root.letterOf(tile.group)
                            baseFont: root.letterFont
                            color: Theme.letterSymbolColor(tile.group.wordsSymbolColor, Theme.colors.textTitle)
                        }
                        Rectangle {
                            y: root.cellHeight
                            x: tile.border.width
                            width: parent.width - 2 * x; height: root.cellHeight - tile.border.width
                            color: tile.selected ? Theme.colors.orangeWhisper : Theme.colors.cardFillGrey
                            EnText {
                                objectName: "phonicsTileSymbol"
                                anchors.fill: parent
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                text: root.symbolOf(tile.group)
                                baseFont: root.symbolFont
                                color: Theme.textStyles.phoneticText.color
                            }
                        }
                        TapHandler { onTapped: root.tileTapped(tile.index) }
                    }
                }

                Rectangle {
                    id: linkage
                    objectName: "phonicsLinkageTile"
                    width: root.minTileWidth
                    height: 2 * root.cellHeight
                    radius: Sizing.rpx(12)
                    color: Theme.colors.surface
                    border.width: Sizing.rpx(2)
                    border.color: Theme.colors.brandOrange
                    AnimatedImage {
                        objectName: "phonicsLinkagePicture"
                        anchors.centerIn: parent
                        anchors.verticalCenterOffset: -root.cellHeight / 2
                        width: Sizing.rpx(48); height: width
                        fillMode: Image.PreserveAspectFit
                        source: "qrc:/assets/image/orange/link.gif"
                        playing: !AccessibilityHints.reduceMotion
                    }
                    Rectangle {
                        y: root.cellHeight
                        x: linkage.border.width
                        width: parent.width - 2 * x; height: root.cellHeight - linkage.border.width
                        color: Theme.colors.orangeWhisper
                        Text {
                            anchors.centerIn: parent
                            text: "联动"
                            color: Theme.colors.brandOrange
                            font.family: Theme.fontFamily
                            font.pixelSize: Sizing.rpx(26) * root.textScale
                        }
                    }
                    TapHandler { onTapped: root.linkageTapped() }
                }
            }

            // Brackets over the row; they take no touch.
            Repeater {
                model: root.brackets
                WordLearningPhonicsBracket {
                    required property var modelData
                    required property int index
                    readonly property real fromX: root.tileCentres[modelData.first] || 0
                    readonly property real toX: root.tileCentres[modelData.last] || 0
                    objectName: "phonicsBracket" + index
                    lineColor: Theme.letterSymbolColor(modelData.color, Theme.colors.textTitle)
                    x: fromX - stroke / 2
                    width: toX - fromX + stroke
                    height: Sizing.rpx(35)
                    y: 2 * root.cellHeight + root.belowTiles - Sizing.rpx(10) - height
                }
            }
        }
    }
}
