import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The dictation's completion dialog (DictationCompleteDialog::show): a card
// titled "已完成听写" with "重新播报" and "拍照检查" side by side, each an
// icon above its label, and a round close button under it. Closes with
// "replay" or "close"; the photo check goes to the link and the dialog
// stays until the link removes it ("removed").
// Property: link (DictationCompleteDialogLink).
Item {
    id: root
    objectName: "dictationCompleteDialog"

    property QtObject link

    anchors.fill: parent

    Connections {
        target: root.link
        function onRemoveRequested() { dialog.close("removed") }
    }

    Column {
        anchors.centerIn: parent
        spacing: Sizing.rpx(40)

        Rectangle {
            id: card
            objectName: "dictationCompleteCard"
            // Never narrower than the actions with the card's padding at both sides.
            width: Math.max(Math.min(root.width * 0.8, Sizing.rpx(600)), actions.implicitWidth + 2 * Sizing.rpx(40))
            height: cardColumn.implicitHeight + 2 * Sizing.rpx(40)
            radius: Sizing.rpx(24)
            color: Theme.colors.surface
            MouseArea { anchors.fill: parent }

            Column {
                id: cardColumn
                y: Sizing.rpx(40)
                width: parent.width
                spacing: Sizing.rpx(40)

                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "已完成听写"
                    textFormat: Text.PlainText
                    color: Theme.textStyles.dialogTitle.color
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textStyles.dialogTitle.size
                    font.weight: Font.Bold
                }
                Row {
                    id: actions
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Sizing.rpx(100)
                    Repeater {
                        model: [
                            { key: "replay", label: "重新播报", icon: "qrc:/assets/image/word-book/inverted.png" },
                            { key: "photo", label: "拍照检查", icon: "qrc:/assets/image/word-book/index/select-unit-4.png" }
                        ]
                        Column {
                            required property var modelData
                            objectName: "dictationComplete_" + modelData.key
                            spacing: Sizing.rpx(16)
                            Image {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: Sizing.rpx(110)
                                height: width
                                source: modelData.icon
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: modelData.label
                                textFormat: Text.PlainText
                                color: Theme.colors.textPrimary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textStyles.dialogBody.size
                            }
                            TapHandler {
                                onTapped: {
                                    if (modelData.key === "replay")
                                        dialog.close("replay")
                                    else if (root.link)
                                        root.link.photoCheck()
                                }
                            }
                        }
                    }
                }
            }
        }
        PopupCloseButton {
            objectName: "dictationCompleteClose"
            anchors.horizontalCenter: parent.horizontalCenter
            onTap: dialog.close("close")
        }
    }
}
