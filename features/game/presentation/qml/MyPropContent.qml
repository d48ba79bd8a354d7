import QtQuick
import Movra.Core.Sizing

// The props page's content: "已拥有" with the owned props, "游戏道具" with the
// game props (buy only) and "体力道具" with the stamina props (buy and use),
// in one scrolling column inset by 5 % of the window width.
Flickable {
    id: content
    objectName: "myPropContent"

    property var state: null
    // (section "game" or "vitality", index)
    property var buyAction: null
    // (index among the stamina props)
    property var useAction: null

    property var buyGradient: null
    property var useGradient: null

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    contentWidth: width
    contentHeight: column.height + Sizing.rpx(40)
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: column
        x: Sizing.windowWidth * 0.05
        width: content.width - 2 * x

        MyPropSectionTitle { text: "已拥有" }
        MyPropHaveList { props: content.state ? content.state.haveProps : [] }
        MyPropSectionTitle { text: "游戏道具" }
        Repeater {
            model: content.state ? content.state.gameProps : []
            MyPropItem {
                objectName: "myPropGameItem" + index
                goods: modelData
                buyGradient: content.buyGradient
                buyAction: function() { if (content.buyAction) content.buyAction("game", index) }
            }
        }
        MyPropSectionTitle { text: "体力道具" }
        Repeater {
            model: content.state ? content.state.vitalityProps : []
            MyPropItem {
                objectName: "myPropVitalityItem" + index
                goods: modelData
                showUse: true
                buyGradient: content.buyGradient
                useGradient: content.useGradient
                buyAction: function() { if (content.buyAction) content.buyAction("vitality", index) }
                useAction: function() { if (content.useAction) content.useAction(index) }
            }
        }
    }
}
