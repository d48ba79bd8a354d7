import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets
import Movra.Features.Wordbook.SeriesOfWords

// The selection's bottom bar: "全选" with its mark and "已选" n "词" on the
// left (5 of 11 shares), a thin divider, and the confirm button on the
// right ("生成中..." while the order is sent; it always takes the tap).
Rectangle {
    id: bar
    objectName: "seriesWordSelectionBottomBar"

    property bool checkedAll: false
    property int chosenCount: 0
    property bool generating: false
    property var checkAllAction: null
    property var confirmAction: null

    height: Sizing.rpx(140) + WindowInsets.bottomSafeHeight
    color: Theme.colors.surface

    Item {
        id: left
        width: parent.width * 5 / 11
        height: Sizing.rpx(140)
        Row {
            anchors.centerIn: parent
            spacing: Sizing.rpx(12)
            Row {
                objectName: "seriesWordCheckAll"
                spacing: Sizing.rpx(8)
                SelectIcon { anchors.verticalCenter: parent.verticalCenter; selected: bar.checkedAll }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "全选"
                    textFormat: Text.PlainText
                    color: Theme.colors.textTitle
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.rpx(28)
                }
                TapHandler {
                    onTapped: if (typeof bar.checkAllAction === "function") bar.checkAllAction()
                }
            }
            Text {
                objectName: "seriesWordChosenCount"
                anchors.verticalCenter: parent.verticalCenter
                text: "已选" + bar.chosenCount + "词"
                textFormat: Text.PlainText
                color: Theme.colors.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(26)
            }
        }
    }
    Rectangle {
        x: left.width
        y: Sizing.rpx(40)
        width: 1
        height: Sizing.rpx(60)
        color: Theme.dividerColor
    }
    Item {
        x: left.width + 1
        width: parent.width - x
        height: Sizing.rpx(140)
        SeriesPrimaryButton {
            objectName: "seriesWordConfirm"
            anchors.centerIn: parent
            width: parent.width - Sizing.rpx(60)
            height: Sizing.rpx(78)
            label: bar.generating ? "生成中..." : "确认"
            tapAction: bar.confirmAction
        }
    }
}
