import QtQuick
import Movra.Core.Sizing

// The board: the English cards on the left and the Chinese cards on the
// right in two equal columns, one card under the other, scrolling when
// they are taller than the space. Signals englishTapped(index) and
// chineseTapped(index).
Flickable {
    id: board
    objectName: "candyRushBoard"

    property var englishCards: null
    property var chineseCards: null

    signal englishTapped(int index)
    signal chineseTapped(int index)

    readonly property real gap: Sizing.windowWidth * (Sizing.isPhonePortrait ? 0.036 : 0.064)
    readonly property real columnWidth: Math.max(0, (width - gap) / 2)
    readonly property real rowGap: Sizing.dw(22, 14, 16)

    clip: true
    contentWidth: width
    contentHeight: columns.height + rowGap
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick

    Row {
        id: columns
        y: board.rowGap / 2
        spacing: board.gap

        Column {
            objectName: "candyRushEnglishColumn"
            width: board.columnWidth
            spacing: board.rowGap
            Repeater {
                model: board.englishCards
                CandyRushCard {
                    required property int index
                    required property var model
                    value: model.value
                    status: model.status
                    showText: model.showText
                    playing: model.playing
                    objectName: "candyRushEnglishCard" + index
                    width: board.columnWidth
                    onTapped: board.englishTapped(index)
                }
            }
        }
        Column {
            objectName: "candyRushChineseColumn"
            width: board.columnWidth
            spacing: board.rowGap
            Repeater {
                model: board.chineseCards
                CandyRushCard {
                    required property int index
                    required property var model
                    value: model.value
                    status: model.status
                    showText: model.showText
                    playing: model.playing
                    objectName: "candyRushChineseCard" + index
                    width: board.columnWidth
                    onTapped: board.chineseTapped(index)
                }
            }
        }
    }
}
