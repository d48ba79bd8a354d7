import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit

// Above the write step's keys: the tip line (the word in a bubble while
// `tipVisible`) over a bar with a thin top border holding the keyboard
// switch (hidden without a label), "提示" and the confirm picture.
Column {
    id: bar
    objectName: "writeActionBar"

    property string wordName
    property bool tipVisible: false
    // The bubble held half-way through its fade (previews).
    property bool tipHeld: false
    property string switchLabel

    signal switchTapped()
    signal tipTapped()
    signal confirmTapped()

    Item {
        objectName: "writeTipLine"
        width: bar.width
        height: Sizing.rpx(120)
        Loader {
            objectName: "writeTipHost"
            anchors.centerIn: parent
            width: bar.width
            active: bar.tipVisible
            sourceComponent: WordTipBubble {
                objectName: "writeTipBubble"
                width: bar.width
                word: bar.wordName
                minimumWidth: Sizing.rpx(290)
                fadePlaying: !bar.tipHeld
                elapsed: bar.tipHeld ? 600 : 0
            }
        }
    }

    Rectangle {
        width: bar.width
        height: Sizing.rpx(110)
        color: Theme.colors.surface
        Rectangle {
            width: parent.width
            height: 0.5
            color: Theme.dividerColor
        }
        KeyboardSwitchAction {
            objectName: "writeKeyboardSwitch"
            anchors.verticalCenter: parent.verticalCenter
            x: Sizing.rpx(40)
            label: bar.switchLabel
            onTapped: bar.switchTapped()
        }
        Item {
            objectName: "writeTipButton"
            anchors.centerIn: parent
            width: Sizing.rpx(160)
            height: parent.height
            Column {
                anchors.centerIn: parent
                spacing: Sizing.rpx(8)
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "提示"
                    color: Theme.colors.brandOrange
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.rpx(34)
                    font.weight: Font.Medium
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Sizing.rpx(40)
                    height: Sizing.rpx(6)
                    radius: Sizing.rpx(8)
                    color: Theme.colors.brandOrange
                }
            }
            TapHandler { onTapped: bar.tipTapped() }
        }
        AssetIconButton {
            objectName: "writeConfirmButton"
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: Sizing.rpx(40)
            size: Sizing.rpx(70)
            asset: "assets/image/orange/confirm.png"
            onTap: bar.confirmTapped()
        }
    }
}
