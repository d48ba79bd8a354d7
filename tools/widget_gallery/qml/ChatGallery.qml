import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// Chat bubbles with their action icons, in a chat list.
Column {
    id: chat

    readonly property bool settled: true

    spacing: 14

    GallerySection {
        title: "ChatListView, ChatBubbleShell, ChatBubbleActionIcon"

        ChatListView {
            width: chat.width
            height: Sizing.rpx(760)
            leftMargin: Sizing.rpx(30)
            rightMargin: Sizing.rpx(30)
            messages: [{ role: "assistant", streamDone: true }, { role: "user", streamDone: true },
                       { role: "assistant", streamDone: true }]
            model: [
                { isUser: false, text: "Hi! What did you do at the weekend?" },
                { isUser: true, text: "I went to the park with my family." },
                { isUser: false, text: "That sounds lovely. What did you see there? Tell me about the trees and the birds." }]
            delegate: ChatBubbleShell {
                required property var modelData
                required property int index
                width: ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin
                isUser: modelData.isUser
                gradient: index === 1 ? Theme.gradients.brandGradient : null
                avatar: modelData.isUser ? null : avatarPicture
                footer: modelData.isUser ? null : actions

                Text {
                    width: Math.min(implicitWidth, contentMaxWidth)
                    wrapMode: Text.Wrap
                    text: modelData.text
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.rpx(30)
                    color: index === 1 ? Theme.colors.white : Theme.colors.textPrimary
                }
            }
        }
    }

    GallerySection {
        title: "AiChatBottomBar (voice, keyboard)"
        AiChatBottomBar { width: chat.width; showTips: true }
        AiChatBottomBar { width: chat.width; Component.onCompleted: logic.changeAudioStatus(2) }
    }

    Component {
        id: avatarPicture
        Rectangle {
            width: Sizing.landscapeRpx(80); height: width; radius: width / 2
            color: Theme.colors.brandOrangeLight
        }
    }

    Component {
        id: actions
        Row {
            spacing: Sizing.rpx(24)
            ChatBubbleActionIcon { asset: "assets/image/ai/copy.png"; size: Sizing.rpx(36) }
            ChatBubbleActionIcon { asset: "assets/image/ai/trans.png"; size: Sizing.rpx(36) }
            ChatBubbleActionIcon { asset: ""; size: Sizing.rpx(36); isPlaying: true }
        }
    }
}
