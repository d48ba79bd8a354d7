import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Store

// At most five coin bubbles at their slots (GrowthCenterTop.bubbles); each
// bubble is one tap target that claims its task. Not clipped.
Item {
    id: layout

    property var claimList: []
    signal claim(var task)

    readonly property var placements: GrowthCenterTop.bubbles(claimList ? claimList.length : 0, width, height,
                                                              Sizing.calcWidth(1))

    Repeater {
        model: layout.placements
        delegate: Column {
            id: bubble
            required property var modelData
            readonly property var task: layout.claimList[modelData.taskIndex]
            readonly property int slot: modelData.slot
            objectName: "claimBubble" + modelData.taskIndex
            x: modelData.x
            y: modelData.y
            spacing: Sizing.calcWidth(4)

            Item {
                width: Sizing.calcWidth(168)
                height: width
                anchors.horizontalCenter: parent.horizontalCenter
                AppImage {
                    anchors.fill: parent
                    asset: "assets/image/store/coin-add-bg.png"
                    fit: "fill"
                    imageWidth: width
                    imageHeight: height
                    placeholderColor: "transparent"
                }
                Text {
                    objectName: "claimBubbleCoin"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: parent.height * 0.08
                    text: "+" + (bubble.task && bubble.task.coin != null ? bubble.task.coin : 0)
                    textFormat: Text.PlainText
                    color: Theme.colors.brandOrangeDeep
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.calcWidth(30, { phoneVue: 24 })
                    font.weight: Font.Bold
                }
            }
            Text {
                objectName: "claimBubbleName"
                anchors.horizontalCenter: parent.horizontalCenter
                text: bubble.task && bubble.task.taskName != null ? bubble.task.taskName : ""
                textFormat: Text.PlainText
                color: Theme.colors.white
                style: Text.Outline
                styleColor: Theme.colors.brandOrangeDeep
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.calcWidth(26, { phoneVue: 22 })
                font.weight: Font.DemiBold
            }
            TapHandler {
                gesturePolicy: TapHandler.ReleaseWithinBounds
                onTapped: layout.claim(bubble.task)
            }
        }
    }
}
