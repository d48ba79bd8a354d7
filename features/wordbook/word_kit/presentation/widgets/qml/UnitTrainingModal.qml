import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// The exercise picker: a rounded card inset by 5 % of the width on each
// side, the items four per row (icon above label). A tap closes the dialog
// with the item's id.
Item {
    id: root
    objectName: "unitTrainingModal"

    // [{itemId, label, icon}], in display order.
    property var items: []

    anchors.fill: parent

    Rectangle {
        id: card
        objectName: "unitTrainingCard"

        readonly property real inset: root.width * 0.05
        readonly property real padding: Sizing.dw(24, 16)
        readonly property real itemWidth: (width - 2 * padding) / 4
        readonly property real iconSize: Math.min(itemWidth * 0.5, Sizing.dw(64, 48))

        x: inset
        width: root.width - 2 * inset
        height: grid.height + 2 * padding
        anchors.verticalCenter: parent.verticalCenter
        radius: Sizing.dw(20, 16)
        color: Theme.colors.surface

        Flow {
            id: grid
            x: card.padding
            y: card.padding
            width: card.width - 2 * card.padding
            spacing: 0

            Repeater {
                model: root.items

                Item {
                    objectName: "unitTrainingItem" + modelData.itemId
                    width: card.itemWidth
                    height: column.height + Sizing.dw(20, 14)

                    Column {
                        id: column
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: Sizing.dw(10, 7)
                        spacing: Sizing.dw(8, 6)

                        AppImage {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: card.iconSize
                            height: card.iconSize
                            imageWidth: card.iconSize
                            imageHeight: card.iconSize
                            fit: "contain"
                            asset: modelData.icon
                        }
                        Text {
                            objectName: "unitTrainingLabel"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: modelData.label
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: Sizing.dw(16, 13)
                            color: Theme.colors.textTitle
                        }
                    }

                    TapHandler {
                        onTapped: dialog.close(modelData.itemId)
                    }
                }
            }
        }
    }
}
