import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// Chat bubbles with their action icons, in a chat list; a talking chat
// page whose bar records through the recorder control (each accepted
// recording becomes the pupil's bubble). MOVRA_GALLERY_CHAT_STATE picks
// what the page shows: "recording" (the default, a recording started at
// once), "idle", "short" (a 0.2 s recording and its message) or "bubble"
// (a 1.5 s recording, finished, as the pupil's bubble).
Column {
    id: chat

    readonly property string pageState: typeof galleryChatState === "string" && galleryChatState !== ""
                                        ? galleryChatState : "recording"
    readonly property bool settled: pageState === "idle" ? talkingBar.logic.phase === "idle"
                                  : pageState === "short" ? talkingPage.notice !== ""
                                  : pageState === "bubble" ? talk.count > 0 && talkingBar.logic.phase === "idle"
                                  : talkingBar.logic.phase === "recording"

    spacing: 14

    GallerySection {
        title: "AI chat page: talking (AiChatBottomBar recording)"

        Item {
            id: talkingPage
            objectName: "galleryTalkingPage"
            width: chat.width
            height: Sizing.rpx(520) + talkingBar.height

            property string notice: ""

            ListModel { id: talk }

            ChatListView {
                id: talkList
                anchors.top: parent.top
                anchors.bottom: talkingBar.top
                width: parent.width
                leftMargin: Sizing.rpx(30)
                rightMargin: Sizing.rpx(30)
                messages: {
                    const list = [{ role: "assistant", streamDone: true }]
                    for (let i = 0; i < talk.count; ++i)
                        list.push({ role: "user", streamDone: true })
                    return list
                }
                model: talk
                header: ChatBubbleShell {
                    width: talkList.width - talkList.leftMargin - talkList.rightMargin
                    avatar: avatarPicture
                    footer: actions
                    Text {
                        width: Math.min(implicitWidth, contentMaxWidth)
                        wrapMode: Text.Wrap
                        text: "Tap the orange button and tell me about your day."
                        font.family: Theme.fontFamily
                        font.pixelSize: Sizing.rpx(30)
                        color: Theme.colors.textPrimary
                    }
                }
                delegate: ChatBubbleShell {
                    required property string path
                    width: ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin
                    isUser: true
                    Text {
                        width: Math.min(implicitWidth, contentMaxWidth)
                        elide: Text.ElideMiddle
                        text: path.substring(path.lastIndexOf("/") + 1)
                        font.family: Theme.fontFamily
                        font.pixelSize: Sizing.rpx(26)
                        color: Theme.colors.textPrimary
                    }
                }
            }

            Text {
                objectName: "galleryTalkingNotice"
                visible: talkingPage.notice !== ""
                anchors.bottom: talkingBar.top
                anchors.horizontalCenter: parent.horizontalCenter
                text: talkingPage.notice
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(24)
                color: Theme.colors.textSecondary
            }

            AiChatBottomBar {
                id: talkingBar
                objectName: "galleryTalkingBar"
                anchors.bottom: parent.bottom
                width: parent.width
                filePrefix: "ai_chat"
                telemetryContext: ({ module: "gallery", page: "chat_gallery", target_type: "freeSpeech", voice_intent: "transcribe" })
                onRecorded: function(path) { talk.append({ path: path }) }
                onErrorMessage: function(text) { talkingPage.notice = text }
                Component.onCompleted: {
                    logic.changeAudioStatus(1)
                    if (chat.pageState !== "idle")
                        logic.talk()
                }
            }

            Connections {
                target: talkingBar.logic
                function onPhaseChanged() {
                    if (talkingBar.logic.phase === "recording" && (chat.pageState === "short" || chat.pageState === "bubble"))
                        finishTimer.start()
                }
            }

            Timer {
                id: finishTimer
                interval: chat.pageState === "short" ? 200 : 1500
                onTriggered: talkingBar.logic.finish()
            }
        }
    }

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
