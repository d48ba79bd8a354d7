import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets

// The transport bar of word playback: the list button and the words
// visibility button at the two ends, with previous, play or stop, and next
// between them while `showTransport`; equal gaps between the icons.
// Properties: showTransport, isPlaying, wordsVisible.
// Signals: openList, previous, play, stop, next, hideWords, showWords.
Item {
    id: bar
    objectName: "playBottomBar"

    property bool showTransport: true
    property bool isPlaying: false
    property bool wordsVisible: true

    signal openList()
    signal previous()
    signal play()
    signal stop()
    signal next()
    signal hideWords()
    signal showWords()

    readonly property real bottomInset: WindowInsets.bottomSafeHeight
    readonly property real sideInset: width * 0.06

    implicitWidth: Sizing.windowWidth
    implicitHeight: Sizing.rpx(144) + bottomInset

    DecoratedBox {
        anchors.fill: parent
        color: Theme.gradients.bottomBarDecoration.color
        shadows: Theme.gradients.bottomBarDecoration.shadows
    }

    Item {
        id: icons
        x: bar.sideInset
        width: bar.width - 2 * bar.sideInset
        height: bar.height - bar.bottomInset
        readonly property var shown: bar.showTransport ? [listButton, previousButton, playButton, nextButton, wordsButton]
                                                       : [listButton, wordsButton]
        readonly property real gap: {
            let total = 0
            for (const item of shown)
                total += item.implicitWidth
            return shown.length > 1 ? (width - total) / (shown.length - 1) : 0
        }
        function xOf(item) {
            let x = 0
            for (const other of shown) {
                if (other === item)
                    return x
                x += other.implicitWidth + gap
            }
            return 0
        }

        AssetIconButton {
            id: listButton
            objectName: "playListButton"
            x: icons.xOf(listButton)
            anchors.verticalCenter: parent.verticalCenter
            size: Sizing.rpx(48); insets: Sizing.rpx(10)
            asset: "assets/image/word-book/walkman/1.png"
            onTap: bar.openList()
        }
        AssetIconButton {
            id: previousButton
            objectName: "playPreviousButton"
            visible: bar.showTransport
            x: icons.xOf(previousButton)
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: Sizing.rpx(42) + 2 * insets
            implicitHeight: Sizing.rpx(32) + 2 * insets
            size: Sizing.rpx(42); insets: Sizing.rpx(20)
            asset: "assets/image/word-book/walkman/2.png"
            onTap: bar.previous()
        }
        AssetIconButton {
            id: playButton
            objectName: "playToggleButton"
            visible: bar.showTransport
            x: icons.xOf(playButton)
            anchors.verticalCenter: parent.verticalCenter
            size: Sizing.rpx(96); insets: Sizing.rpx(10)
            asset: bar.isPlaying ? "assets/image/word-book/walkman/7.png" : "assets/image/word-book/walkman/3.png"
            onTap: bar.isPlaying ? bar.stop() : bar.play()
        }
        AssetIconButton {
            id: nextButton
            objectName: "playNextButton"
            visible: bar.showTransport
            x: icons.xOf(nextButton)
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: Sizing.rpx(42) + 2 * insets
            implicitHeight: Sizing.rpx(32) + 2 * insets
            size: Sizing.rpx(42); insets: Sizing.rpx(20)
            asset: "assets/image/word-book/walkman/4.png"
            onTap: bar.next()
        }
        AssetIconButton {
            id: wordsButton
            objectName: "playWordsButton"
            x: icons.xOf(wordsButton)
            anchors.verticalCenter: parent.verticalCenter
            size: Sizing.rpx(48); insets: Sizing.rpx(10)
            asset: bar.wordsVisible ? "assets/image/word-book/walkman/5.png" : "assets/image/word-book/walkman/6.png"
            onTap: bar.wordsVisible ? bar.hideWords() : bar.showWords()
        }
    }
}
