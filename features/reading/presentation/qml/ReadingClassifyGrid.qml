import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// The module cards: one of equal width per module in one row; the active
// one shows its selected background. A tap switches to its module.
Row {
    id: grid
    objectName: "readingModules"

    property var modules: []
    property int activeIndex: 0
    property var switchAction: null

    readonly property real cardGap: Sizing.dw(8, 6, 8)
    readonly property real cardWidth: modules.length > 0 ? (width - (modules.length - 1) * cardGap) / modules.length : 0

    spacing: cardGap
    height: Sizing.dw(84, 72, 84)

    Repeater {
        model: grid.modules
        Item {
            id: moduleCard
            objectName: "readingModuleCard"
            required property var modelData
            required property int index
            readonly property bool selected: index === grid.activeIndex
            readonly property string background: (selected ? modelData.selectBackground : modelData.background) || ""
            width: grid.cardWidth
            height: grid.height

            Rectangle {
                anchors.fill: parent
                radius: Sizing.dw(14, 10, 14)
                color: moduleCard.selected ? "#FFE2C4" : "#B3FFFFFF"
                border.color: moduleCard.selected ? Theme.colors.brandOrange : "#FFFFFFFF"
                border.width: moduleCard.selected ? 2 : 1
            }
            AppImage {
                anchors.fill: parent
                visible: moduleCard.background !== ""
                url: moduleCard.background
                imageWidth: moduleCard.width
                imageHeight: moduleCard.height
                fit: "cover"
                borderRadius: Sizing.dw(14, 10, 14)
            }
            AppImage {
                anchors.horizontalCenter: parent.horizontalCenter
                y: parent.height * 0.12
                url: moduleCard.modelData.icon || ""
                imageWidth: parent.height * 0.46
                imageHeight: parent.height * 0.46
                fit: "scaleDown"
            }
            Text {
                objectName: "readingModuleLabel"
                anchors.bottom: parent.bottom
                anchors.bottomMargin: parent.height * 0.08
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: moduleCard.modelData.text || ""
                elide: Text.ElideRight
                maximumLineCount: 1
                color: moduleCard.selected ? Theme.colors.brandOrangeDeep : Theme.colors.textPrimary
                font.pixelSize: Sizing.dw(15, 13, 15)
                font.bold: moduleCard.selected
            }
            TapHandler {
                onTapped: if (typeof grid.switchAction === "function") grid.switchAction(moduleCard.index)
            }
        }
    }
}
