import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.PhonicsLinkage

// The split's pieces as tiles in one sideways-scrolling row, 25 px from the
// board's left edge with rpx(40) above and rpx(50) below, the link brackets
// in the band below the tiles, and the lesson video's picture at the
// top-right while there is a video. An empty box without pieces.
// Properties: pieces ([{ letter, symbol, colorText }]), brackets
// ([{ first, last, color }]), highlight (piece indices), videoUrl.
// Signals: pieceTapped(index), videoTapped().
Item {
    id: board
    objectName: "phonicsBoard"

    property var pieces: []
    property var brackets: []
    property var highlight: []
    property string videoUrl: ""

    signal pieceTapped(int index)
    signal videoTapped()

    readonly property int count: pieces ? pieces.length : 0
    readonly property var measures: PhonicsLinkageRules.boardMeasures(Theme.bigWords, Sizing.isPhonePortrait)
    readonly property real tileWidth: Sizing.rpx(measures.tileWidth)
    readonly property real gap: Sizing.rpx(measures.gap)
    readonly property real cellHeight: Sizing.rpx(measures.cellHeight)
    readonly property real rowAbove: Sizing.rpx(PhonicsLinkageRules.rowAboveRpx)
    readonly property real rowBelow: Sizing.rpx(PhonicsLinkageRules.rowBelowRpx)
    readonly property real rowWidth: count > 0 ? PhonicsLinkageRules.tileX(count - 1, tileWidth, gap) + tileWidth : 0

    implicitHeight: count > 0 ? rowAbove + 2 * cellHeight + rowBelow : 0

    Flickable {
        id: row
        objectName: "phonicsBoardRow"
        visible: board.count > 0
        anchors.fill: parent
        contentWidth: rowContent.width + 2 * PhonicsLinkageRules.boardInset
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Item {
            id: rowContent
            x: PhonicsLinkageRules.boardInset
            width: board.rowWidth
            height: board.height

            Repeater {
                model: board.count
                PhonicsLetterTile {
                    required property int index
                    objectName: "phonicsLinkageTile" + index
                    piece: board.pieces[index] || ({})
                    highlighted: board.highlight.indexOf(index) >= 0
                    x: PhonicsLinkageRules.tileX(index, board.tileWidth, board.gap)
                    y: board.rowAbove
                    tileWidth: board.tileWidth
                    cellHeight: board.cellHeight
                    letterSize: Sizing.rpx(Theme.bigWords ? 52 : Sizing.isPhonePortrait ? 34 : 44)
                    symbolSize: Sizing.rpx(Theme.bigWords ? 36 : Sizing.isPhonePortrait ? 24 : 30)
                    onTapped: board.pieceTapped(index)
                }
            }
            PhonicsLinkLines {
                visible: board.brackets.length > 0
                width: board.rowWidth
                height: Sizing.rpx(PhonicsLinkageRules.linksHeightRpx)
                y: board.height - Sizing.rpx(board.measures.linksBottom) - height
                brackets: board.brackets
                tileWidth: board.tileWidth
                gap: board.gap
            }
        }
    }

    Image {
        objectName: "phonicsLessonPicture"
        visible: board.videoUrl.length > 0 && board.count > 0
        anchors.right: parent.right
        y: -Sizing.rpx(12)
        width: Sizing.rpx(80)
        height: Sizing.rpx(168)
        fillMode: Image.PreserveAspectFit
        source: "qrc:/assets/image/word-book/detail/course.png"
        TapHandler { onTapped: board.videoTapped() }
    }
}
