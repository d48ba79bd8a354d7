import QtQuick
import QtQuick.Controls
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage
import Movra.Shared.Widgets

// The input bar of the AI conversation pages: speak (tap the talk button,
// then finish or cancel) or type, switching between the two; the choice is
// remembered across pages. Accepted recordings (WAV) come as
// recorded(path), typed text as sent(text), the recorder's messages as
// errorMessage(text). The bar records through its own recorder control,
// which finds its session in the nearest audio scope above the bar once
// the bar is shown; accepted files live as long as the bar.
Item {
    id: bar

    property AiChatInputController inputController: null
    property string filePrefix: "ai_chat"
    property string voiceHint: "讲英文/中文"
    property var canRecord: function() { return true }
    property var canSend: null
    property var telemetryContext: ({})
    property bool showShadow: true
    property real topPadding: Sizing.rpx(25)
    property real sideWidth: Sizing.rpx(150)
    property real minHeight: 0
    property real borderRadius: 0
    property bool showTips: false

    signal recorded(string path)
    signal sent(string text)
    signal errorMessage(string text)
    signal recordingChanged(bool recording)
    signal tipsTap()

    readonly property alias logic: logic
    readonly property alias recorder: recorder
    readonly property real sidePadding: Math.max(0, Sizing.windowWidth * 0.2 - sideWidth)

    implicitHeight: Math.max(minHeight, content.implicitHeight + topPadding)

    AiChatBarController {
        id: logic
        inputController: bar.inputController
        canRecord: bar.canRecord
        canSend: bar.canSend === null ? undefined : bar.canSend
        onRecorded: function(path) { bar.recorded(path) }
        onSent: function(text) { bar.sent(text) }
        onError: function(message) { bar.errorMessage(message) }
        onRecordingChanged: function(recording) { bar.recordingChanged(recording) }
        onDraftReady: function(text) { field.text = text; field.cursorPosition = text.length }
        onFocusRequested: field.forceActiveFocus()
        recorderControl: recorder
        Component.onCompleted: initialize()
    }

    AppAudioRecorderController {
        id: recorder
        item: bar
        recordingFilePrefix: bar.filePrefix
        telemetryProperties: bar.telemetryContext
        outputFormat: "wav"
    }

    Component.onDestruction: recorder.dispose()

    DecoratedBox {
        anchors.fill: parent
        color: Theme.colors.surface
        topLeftRadius: bar.borderRadius
        topRightRadius: bar.borderRadius
        shadows: bar.showShadow ? [{ color: Qt.rgba(0, 0, 0, 0x0D / 255), offset: Qt.point(0, -2), blur: 8, spread: 0 }] : []
    }

    Column {
        id: content
        anchors.bottom: parent.bottom
        width: parent.width

        Item {
            id: barRow
            objectName: "chatBarRow"
            width: parent.width
            height: Sizing.landscapeRpx(80)
            enabled: logic.phase !== "stopping"

            // Voice bar
            Row {
                objectName: "voiceBar"
                visible: !logic.recording && logic.inputMode === 1
                anchors.fill: parent
                anchors.leftMargin: bar.sidePadding
                anchors.rightMargin: bar.sidePadding
                ChatBarSlot {
                    objectName: "keyboardSwitch"
                    width: bar.sideWidth
                    asset: "assets/image/ai/keyboard.png"
                    side: Sizing.landscapeRpx(60)
                    onTap: logic.changeAudioStatus(2)
                }
                ChatBarCapsule {
                    objectName: "talkButton"
                    width: parent.width - 2 * bar.sideWidth
                    text: bar.voiceHint
                    onTap: logic.talk()
                }
            }

            // Keyboard bar
            Row {
                objectName: "keyboardBar"
                visible: !logic.recording && logic.inputMode === 2
                anchors.fill: parent
                anchors.leftMargin: bar.sidePadding
                anchors.rightMargin: bar.sidePadding
                ChatBarSlot {
                    objectName: "voiceSwitch"
                    width: bar.sideWidth
                    asset: "assets/image/ai/audio-1.png"
                    side: Sizing.landscapeRpx(60)
                    onTap: logic.changeAudioStatus(1)
                }
                TextField {
                    id: field
                    objectName: "chatTextField"
                    width: parent.width - 2 * bar.sideWidth
                    height: Sizing.landscapeRpx(80)
                    leftPadding: 20
                    rightPadding: 20
                    verticalAlignment: TextInput.AlignVCenter
                    font.pixelSize: Sizing.landscapeRpx(30)
                    font.weight: Font.Medium
                    color: Theme.colors.black
                    placeholderText: "发消息..."
                    placeholderTextColor: Theme.colors.textHint
                    focus: logic.autofocus
                    background: Rectangle { radius: Sizing.landscapeRpx(48); color: Theme.colors.inputBarBackground }
                    onAccepted: send()
                    function send() {
                        if (logic.send(text)) {
                            focus = false
                            text = ""
                        }
                    }
                }
                Item {
                    width: bar.sideWidth
                    height: parent.height
                    Rectangle {
                        objectName: "sendButton"
                        anchors.centerIn: parent
                        width: Sizing.landscapeRpx(100)
                        height: Sizing.landscapeRpx(60)
                        radius: 3
                        color: Theme.colors.brandOrange
                        Text { anchors.centerIn: parent; text: "发送"; color: Theme.colors.white; font.pixelSize: 15 }
                        MouseArea { anchors.fill: parent; onClicked: field.send() }
                    }
                }
            }

            // Recording bar
            Row {
                objectName: "recordingBar"
                visible: logic.recording
                anchors.fill: parent
                anchors.leftMargin: bar.sidePadding
                anchors.rightMargin: bar.sidePadding
                ChatBarSlot {
                    objectName: "cancelRecording"
                    width: bar.sideWidth
                    asset: "assets/image/ai/audio-cancel.png"
                    side: Sizing.landscapeRpx(44)
                    onTap: logic.cancel()
                }
                ChatBarCapsule {
                    objectName: "recordingCapsule"
                    width: parent.width - 2 * bar.sideWidth
                    text: "录音中"
                    dots: true
                    onTap: logic.finish()
                }
                ChatBarSlot {
                    objectName: "finishRecording"
                    width: bar.sideWidth
                    asset: "assets/image/ai/audio-finish.png"
                    side: Sizing.landscapeRpx(44)
                    onTap: logic.finish()
                }
            }
        }

        // The notice row.
        Item {
            width: parent.width
            height: Sizing.landscapeRpx(20) + tips.height
            enabled: !logic.recording
            Row {
                id: tips
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Sizing.landscapeRpx(40)
                ChatTipLabel {
                    objectName: "chatTipsLabel"
                    visible: bar.showTips
                    text: "提示"
                    onTap: bar.tipsTap()
                }
                ChatTipLabel { text: "该内容由AI生成，不能完全保障真实" }
            }
        }
    }
}
