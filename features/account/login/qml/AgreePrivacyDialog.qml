import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The consent dialog before a login: "友情提示", the agreement line with its
// two links, and "取消" and "同意并继续". As wide as the larger of half the
// window and 600.
Rectangle {
    id: card
    objectName: "agreePrivacyDialog"

    // The links' actions (AgreePrivacyDialog).
    property QtObject actions
    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null

    anchors.centerIn: parent
    width: Math.max(Sizing.windowWidth / 2, Sizing.rpx(600))
    height: column.implicitHeight
    radius: 10
    color: Theme.colors.pageBackground

    Column {
        id: column
        width: parent.width
        topPadding: Sizing.rpx(40)
        bottomPadding: Sizing.rpx(40)
        spacing: Sizing.rpx(36)

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "友情提示"
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(34)
            font.weight: Font.Medium
            color: Theme.colors.textTitle
        }

        Text {
            objectName: "agreePrivacyText"
            x: Sizing.rpx(40)
            width: parent.width - 2 * Sizing.rpx(40)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(28)
            color: Theme.colors.textSecondary
            linkColor: Theme.primary
            text: "已阅读并同意 <a href=\"privacy\">隐私政策</a> 和 <a href=\"user\">用户服务协议</a>"
            onLinkActivated: function(link) {
                if (!card.actions)
                    return
                if (link === "privacy")
                    card.actions.openPrivacyPolicy()
                else
                    card.actions.openUserAgreement()
            }
        }

        Row {
            x: Sizing.rpx(40)
            width: parent.width - 2 * Sizing.rpx(40)
            readonly property real buttonWidth: (width - spacing) / 2
            spacing: Sizing.rpx(30)

            CapsuleButton {
                objectName: "agreePrivacyCancel"
                width: parent.buttonWidth
                variant: "plain"
                text: "取消"
                fontSize: Sizing.rpx(28)
                onTap: if (card.dialogHandle) card.dialogHandle.close(false)
            }
            CapsuleButton {
                objectName: "agreePrivacyAgree"
                width: parent.buttonWidth
                variant: "gradient"
                text: "同意并继续"
                fontSize: Sizing.rpx(28)
                onTap: if (card.dialogHandle) card.dialogHandle.close(true)
            }
        }
    }
}
