import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// What the account loses, in the rule text style (28 rpx, line height 24/14).
Rectangle {
    id: card

    implicitHeight: texts.height + Sizing.rpx(48)
    radius: Sizing.rpx(20)
    color: Theme.colors.surface

    Column {
        id: texts
        x: Sizing.rpx(32)
        y: Sizing.rpx(24)
        width: parent.width - 2 * x
        spacing: Sizing.rpx(8)

        Repeater {
            model: ["1.您的使用记录将被清空，请确保所有使用记录已完结且无纠纷，账户注销后现在App功能使用权益视作自动放弃。",
                    "2.您的身份信息、账户信息、奖励等会员权益将被清空且无法恢复。"]
            delegate: Text {
                required property string modelData
                width: texts.width
                text: modelData
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeightMode: Text.FixedHeight
                lineHeight: font.pixelSize * 24 / 14
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(28)
                color: Theme.textStyles.body.color
            }
        }
    }
}
