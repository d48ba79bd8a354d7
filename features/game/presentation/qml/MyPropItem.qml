import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// One prop on sale: its picture, name, description and the price row with
// "立即购买" and, for a stamina prop, "使用卡片"; both always enabled.
Item {
    id: item
    property var goods: ({})
    property bool showUse: false
    property var buyAction: null
    property var useAction: null
    property var buyGradient: null
    property var useGradient: null

    width: parent ? parent.width : 0
    height: card.height + Sizing.rpx(30)

    Rectangle {
        id: card
        width: parent.width
        height: Math.max(picture.height, info.height) + 2 * Sizing.rpx(40)
        radius: Sizing.rpx(32)
        color: Theme.colors.surface

        Rectangle {
            id: picture
            x: Sizing.rpx(40)
            y: Sizing.rpx(40)
            width: Math.max(48, Sizing.landscapeRpx(128))
            height: width
            color: image.status === Image.Ready ? "transparent" : "#EEEEEE"
            Image {
                id: image
                anchors.fill: parent
                source: item.goods.image || ""
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
        }
        Column {
            id: info
            x: picture.x + picture.width + Sizing.rpx(32)
            y: Sizing.rpx(40)
            width: card.width - x - Sizing.rpx(40)
            spacing: Sizing.rpx(20)
            Text {
                width: parent.width
                text: item.goods.name || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: "#333333"
                font.family: Theme.fontFamily
                font.pixelSize: Math.max(14, Sizing.landscapeRpx(32))
                font.weight: Font.Bold
            }
            Text {
                width: parent.width
                text: item.goods.desc || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "#666666"
                font.family: Theme.fontFamily
                font.pixelSize: Math.max(12, Sizing.landscapeRpx(28))
            }
            Item {
                id: priceRow
                width: parent.width
                height: Math.max(buttons.height, gold.height)
                Image {
                    id: gold
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(16, Sizing.landscapeRpx(40))
                    height: width
                    source: "qrc:/assets/image/game/gold.png"
                    sourceSize: Qt.size(64, 64)
                }
                Text {
                    id: price
                    objectName: "myPropPrice"
                    anchors.verticalCenter: parent.verticalCenter
                    x: gold.width + Sizing.rpx(8)
                    width: Math.min(implicitWidth, Math.max(0, buttons.x - x - Sizing.rpx(16)))
                    text: item.goods.price || "0"
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: "#FF7000"
                    font.family: Theme.fontFamily
                    font.pixelSize: Math.max(14, Sizing.landscapeRpx(32))
                    font.weight: Font.Bold
                }
                Text {
                    objectName: "myPropRemark"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: (item.goods.remark || "").length > 0
                    x: price.x + price.width + Sizing.rpx(20)
                    width: Math.max(0, buttons.x - x - Sizing.rpx(16))
                    text: item.goods.remark || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: "#999999"
                    font.family: Theme.fontFamily
                    font.pixelSize: Math.max(11, Sizing.landscapeRpx(26))
                }
                Row {
                    id: buttons
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Sizing.rpx(16)
                    CapsuleButton {
                        objectName: item.objectName + "Buy"
                        text: "立即购买"
                        gradient: item.buyGradient
                        textColor: "white"
                        fontSize: Math.max(12, Sizing.landscapeRpx(24))
                        horizontalInset: Sizing.rpx(20)
                        verticalInset: Sizing.rpx(12)
                        radius: height / 2
                        onTap: if (typeof item.buyAction === "function") item.buyAction()
                    }
                    CapsuleButton {
                        objectName: item.objectName + "Use"
                        visible: item.showUse
                        text: "使用卡片"
                        gradient: item.useGradient
                        textColor: "white"
                        fontSize: Math.max(12, Sizing.landscapeRpx(24))
                        horizontalInset: Sizing.rpx(20)
                        verticalInset: Sizing.rpx(12)
                        radius: height / 2
                        onTap: if (typeof item.useAction === "function") item.useAction()
                    }
                }
            }
        }
    }
}
