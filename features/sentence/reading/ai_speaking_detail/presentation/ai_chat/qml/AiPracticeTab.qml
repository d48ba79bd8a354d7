import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Sentence.AiSpeakingDetail

// The AI conversation tab of a scene book: the conversation with the
// scene's AI partner above the chat input bar. Opening it plays the
// opening message; every reply plays by itself; sending or speaking stops
// what plays.
Item {
    id: tab
    objectName: "aiPracticeTab"

    property string sceneId

    readonly property alias tabModel: practice

    AiPracticeTabModel {
        id: practice
        objectName: "aiPracticeTabModel"
        sceneId: tab.sceneId
    }

    AsyncContent {
        id: content
        objectName: "aiPracticeContent"
        anchors.fill: parent
        value: practice.state
        retryAction: function() { practice.retry() }
        dataBuilder: Component {
            Item {
                width: parent ? parent.width : 0
                height: parent ? parent.height : 0

                ChatListView {
                    id: chatList
                    objectName: "aiPracticeChatList"
                    anchors.top: parent.top
                    anchors.bottom: bar.top
                    width: parent.width
                    leftMargin: Sizing.rpx(30)
                    rightMargin: Sizing.rpx(30)
                    messages: practice.messages
                    model: practice.rows
                    delegate: ChatBubble {
                        width: ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin
                        avatarUrl: practice.avatar
                        isPlaying: practice.playing
                        playingIndex: practice.playingIndex
                        onTranslateTap: practice.toggleTranslate(index)
                        onCopyTap: practice.copy(index)
                        onPlayTap: practice.play(index)
                        onStopTap: practice.stop()
                    }
                }

                AiChatBottomBar {
                    id: bar
                    objectName: "aiPracticeBar"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    filePrefix: "ai_practice"
                    voiceHint: "点击对话"
                    showTips: true
                    telemetryContext: ({ module: "sentence", page: "ai_practice_tab", target_type: "freeSpeech",
                                         voice_intent: "transcribe" })
                    onTipsTap: practice.showTips()
                    onSent: function(text) {
                        practice.send(text)
                        chatList.scrollToBottom()
                    }
                    onRecorded: function(path) { practice.recorded(path) }
                    onErrorMessage: function(text) { practice.toast(text) }
                }
            }
        }
    }
}
