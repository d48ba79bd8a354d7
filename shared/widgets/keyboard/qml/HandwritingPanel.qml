import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme
import Movra.Shared.Widgets
import Movra.VantoHandwriting

// The application's handwriting pad: sizes from the letter keyboard's
// metrics, theme colours, the texts, the delete picture and the key sounds.
Item {
    id: panel

    property var inputTargetKey
    property bool isPad: false
    property bool isPadLandscape: false
    readonly property alias pad: keyboard

    signal input(string text)
    signal deleteRequested()

    implicitHeight: keyboard.implicitHeight

    KeyboardKeyFeedback { id: sounds }

    HandwritingKeyboard {
        id: keyboard
        objectName: "handwritingKeyboard"
        anchors.fill: parent
        inputTargetKey: panel.inputTargetKey
        padStyle: ({
            preferredPadHeight: KeyboardMetrics.handwriteCanvasHeight(Sizing.units, panel.isPadLandscape, panel.isPad),
            padRadius: Sizing.rpx(20), padMargin: Sizing.rpx(20), padGap: Sizing.rpx(20),
            paddingTop: Sizing.rpx(20), paddingBottom: Sizing.rpx(22),
            symbolKeyHeight: Sizing.rpx(80), symbolKeyRadius: Sizing.rpx(20),
            symbolKeyGap: Sizing.rpx(10), symbolBarPadding: Sizing.rpx(20), inkWidth: 3,
            symbolFontSize: Sizing.rpx(36), deleteKeyWidth: Sizing.rpx(96),
            deleteKeyHeight: Sizing.rpx(58), deleteKeyRadius: Sizing.rpx(12),
            deleteKeyInset: Sizing.rpx(20), failureTextSize: Sizing.rpx(28),
            background: Theme.colors.keyboardBackground, surface: Theme.colors.white, ink: Theme.colors.textInk,
            symbolText: Theme.colors.textPrimary, hintText: Theme.colors.textHint,
            deleteBorder: Theme.colors.keyboardGrey
        })
        symbols: ["'", ",", " ", "!", "?"]
        spaceLabel: "空格"
        checkingHint: ""
        downloadingHint: "正在下载手写模型（首次约 20MB）…"
        failureText: "手写模型加载失败，请检查网络后点击重试"
        deleteIcon: "qrc:/assets/image/keyboard/delete-one.png"
        deleteIconSize: 40
        placeholder: Item {
            id: placeholder
            property string hint
            // A quick model check shows nothing; a longer one the animation.
            readonly property bool late: hint !== "" || checkingDelay.elapsed
            HandwritingPlaceholderDelay {
                id: checkingDelay
                running: placeholder.hint === ""
            }
            PageLoading {
                objectName: "handwritingLoading"
                anchors.centerIn: parent
                visible: placeholder.late
                size: 80
                message: placeholder.hint
            }
        }
        onTextInput: text => panel.input(text)
        onDeleteRequested: panel.deleteRequested()
        onFeedback: kind => {
            if (kind === 2)
                sounds.deleteKey()
            else
                sounds.tap()
        }
    }
}
