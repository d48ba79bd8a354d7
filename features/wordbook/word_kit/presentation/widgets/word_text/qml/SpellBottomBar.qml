import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Wordbook.WordKit

// The spelling exercise's bottom bar, 100 rpx high (plus the bottom inset
// with `includeBottomSafeArea`), three 200 rpx slots spread evenly: the
// drawer or keyboard button, the tip button, the confirm or next button.
// A tip tap shows the tip word in a bubble above the bar for 1200 ms; taps
// while it shows, or with no tip word, do nothing.
// Properties: includeBottomSafeArea, showDrawer, showKeyboard, showConfirm,
// tipWord, keyboardLabel ("切换键盘").
// Signals: drawer, keyboard, confirm, next.
Item {
    id: bar
    objectName: "spellBottomBar"

    property bool includeBottomSafeArea: true
    property bool showDrawer: false
    property bool showKeyboard: false
    property bool showConfirm: false
    property string tipWord
    property string keyboardLabel: "切换键盘"

    signal drawer()
    signal keyboard()
    signal confirm()
    signal next()

    readonly property real bottomInset: includeBottomSafeArea ? WindowInsets.bottomSafeHeight : 0
    readonly property real barHeight: Sizing.rpx(100)
    readonly property real slotWidth: Sizing.rpx(200)
    readonly property real slotGap: Math.max(0, (width - 3 * slotWidth) / 4)
    readonly property alias tipShowing: tip.showing

    implicitWidth: Sizing.windowWidth
    implicitHeight: barHeight + bottomInset

    SpellTipState { id: tip }

    DecoratedBox {
        anchors.fill: parent
        color: Theme.colors.surface
        shadows: [{ color: "#0D000000", offset: Qt.point(0, -2), blur: 8, spread: 0 }]
    }
    Rectangle {
        width: parent.width
        height: 0.5
        color: Theme.dividerColor
    }

    Item {
        objectName: "spellLeftSlot"
        x: bar.slotGap
        width: bar.slotWidth
        height: bar.barHeight
        AssetIconButton {
            objectName: "spellDrawerButton"
            visible: bar.showDrawer
            anchors.centerIn: parent
            size: Sizing.rpx(60)
            asset: "assets/image/word-book/walkman/1.png"
            onTap: bar.drawer()
        }
        Rectangle {
            objectName: "spellKeyboardButton"
            visible: !bar.showDrawer && bar.showKeyboard
            anchors.centerIn: parent
            width: Sizing.rpx(200)
            height: Sizing.rpx(80)
            radius: Sizing.rpx(20)
            color: Theme.colors.orangeTintBackground
            Text {
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width)
                elide: Text.ElideRight
                text: bar.keyboardLabel
                textFormat: Text.PlainText
                color: "#F9843A"
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(30)
            }
            TapHandler { onTapped: bar.keyboard() }
        }
    }

    Item {
        objectName: "spellTipSlot"
        x: 2 * bar.slotGap + bar.slotWidth
        width: bar.slotWidth
        height: bar.barHeight
        Column {
            objectName: "spellTipButton"
            anchors.centerIn: parent
            spacing: Sizing.rpx(8)
            scale: Math.min(1, parent.width / Math.max(1, implicitWidth), parent.height / Math.max(1, implicitHeight))
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "提示"
                color: "#F9843A"
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(34)
                font.weight: Font.Medium
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Sizing.rpx(40)
                height: Sizing.rpx(6)
                radius: Sizing.rpx(8)
                color: "#F9843A"
            }
        }
        TapHandler { onTapped: tip.tap(bar.tipWord) }
    }

    Item {
        objectName: "spellRightSlot"
        x: 3 * bar.slotGap + 2 * bar.slotWidth
        width: bar.slotWidth
        height: bar.barHeight
        AssetIconButton {
            objectName: "spellConfirmButton"
            visible: bar.showConfirm
            anchors.centerIn: parent
            size: Sizing.rpx(70)
            asset: "assets/image/orange/confirm.png"
            onTap: bar.confirm()
        }
        Item {
            objectName: "spellNextButton"
            visible: !bar.showConfirm
            anchors.centerIn: parent
            width: Sizing.rpx(40)
            height: Sizing.rpx(30)
            AppImage {
                anchors.fill: parent
                imageWidth: parent.width
                imageHeight: parent.height
                fit: "contain"
                asset: "assets/image/word-book/walkman/4.png"
            }
            TapHandler { onTapped: bar.next() }
        }
    }

    // Drawn outside the bar, its bottom 170 rpx above the bar's bottom.
    Loader {
        objectName: "spellTipBubbleHost"
        active: tip.showing
        width: bar.width
        y: bar.height - Sizing.rpx(170) - height
        sourceComponent: WordTipBubble {
            objectName: "spellTipBubble"
            width: bar.width
            word: bar.tipWord
            minimumWidth: Sizing.rpx(290)
            fontWeight: Font.Normal
        }
    }
}
