import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// Usage tips or a disclaimer from the server (AiUseTipsDialog::show): the
// asynchronous text drawn as a rule text; blank tips show "暂无使用提示".
Rectangle {
    id: tipsDialog
    objectName: "aiUseTipsDialog"

    // The AiUseTipsModel: `tips` and `retry()`.
    property QtObject model: null
    property string title
    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null

    anchors.centerIn: parent
    width: Sizing.windowWidth * 0.8
    height: column.height + 2 * 20
    radius: 6
    color: Theme.colors.surface

    Column {
        id: column
        x: 20
        y: 20
        width: parent.width - 40

        Text {
            objectName: "tipsTitle"
            visible: tipsDialog.title.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: tipsDialog.title
            textFormat: Text.PlainText
            color: Theme.colors.textTitle
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(36)
            font.weight: Font.Bold
        }
        Item { visible: tipsDialog.title.length > 0; width: 1; height: Sizing.rpx(40) }

        AsyncContent {
            id: tips
            objectName: "tipsContent"
            width: parent.width
            // The loading, empty and error views need room for their icon,
            // text and retry button at every size.
            height: shownState === "data" ? Math.min(Sizing.rpx(600), Math.max(Sizing.rpx(200), shownHeight))
                                          : Math.max(Sizing.rpx(200), 200)
            property real shownHeight: Sizing.rpx(200)
            value: tipsDialog.model ? tipsDialog.model.tips : ({ isLoading: true })
            emptyText: "暂无使用提示"
            isEmpty: function(text) { return tipsDialog.model ? tipsDialog.model.isBlank(text) : true }
            retryAction: function() { if (tipsDialog.model) tipsDialog.model.retry() }
            dataBuilder: Component {
                Flickable {
                    objectName: "tipsScroll"
                    anchors.fill: parent
                    contentHeight: ruleText.height
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    RuleRichText {
                        id: ruleText
                        width: parent.width
                        html: String(tips.shownData)
                        onHeightChanged: tips.shownHeight = height
                        Component.onCompleted: tips.shownHeight = height
                    }
                }
            }
        }

        Item { width: 1; height: Sizing.rpx(50) }
        Rectangle {
            objectName: "tipsConfirm"
            width: parent.width
            height: 40
            radius: 100
            color: Theme.colors.brandOrange
            Text {
                anchors.centerIn: parent
                text: "我知道了"
                color: Theme.colors.white
                font.family: Theme.fontFamily
                font.pixelSize: 14
            }
            TapHandler { onTapped: if (tipsDialog.dialogHandle) tipsDialog.dialogHandle.dismiss() }
        }
    }
}
