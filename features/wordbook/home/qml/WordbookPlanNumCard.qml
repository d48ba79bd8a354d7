import QtQuick
import QtQuick.Shapes
import Movra.Core.Theme
import Movra.Core.Sizing

// One plan figure: a white rounded box with a thin border holding the line
// value + "/" + total (shrunk to the box's width, never wrapped) over the
// label, and the tag on a badge in the top-left corner (top-left and
// bottom-right corners rounded, filled top to bottom with the two colours).
//
// Properties:
//   valueText, totalText, label, tagText: string
//   tagTopColor, tagBottomColor: color
Rectangle {
    id: numCard
    objectName: "wordbookPlanNumCard"

    property string valueText: "0"
    property string totalText: "0"
    property string label
    property string tagText
    property color tagTopColor: "#FDE569"
    property color tagBottomColor: "#FFBD35"

    readonly property real inset: Sizing.dw(10, 6)
    readonly property bool tagIsNew: tagText === "NEW"

    implicitWidth: Sizing.dw(168, 78)
    implicitHeight: Sizing.dw(96, 56)
    radius: Sizing.dw(14, 8)
    color: Theme.colors.white
    border.width: 1
    border.color: Theme.colors.borderLight

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * numCard.inset
        spacing: Sizing.dw(4, 2)

        Item {
            id: numberBox
            width: parent.width
            height: numberLine.height * numberLine.scale

            Row {
                id: numberLine
                objectName: "planNumberLine"
                readonly property real fit: implicitWidth > 0 ? Math.min(1, numberBox.width / implicitWidth) : 1
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                transformOrigin: Item.Top
                scale: fit

                Text {
                    objectName: "planValue"
                    anchors.baseline: total.baseline
                    text: numCard.valueText
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.weight: Font.DemiBold
                    font.pixelSize: Sizing.dw(34, 20)
                    color: Theme.colors.textTitle
                }
                Text {
                    id: total
                    objectName: "planTotal"
                    text: "/" + numCard.totalText
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.dw(20, 12)
                    color: Theme.colors.textSecondary
                    topPadding: Sizing.dw(14, 8)
                }
            }
        }
        Text {
            objectName: "planLabel"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: numCard.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(16, 10)
            color: Theme.colors.textSecondary
        }
    }

    Shape {
        id: tag
        objectName: "planTag"
        readonly property real r: Sizing.dw(12, 7)
        width: tagLabel.implicitWidth + Sizing.dw(16, 8)
        height: tagLabel.implicitHeight + Sizing.dw(4, 2)

        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: 0; y1: 0; x2: 0; y2: tag.height
                GradientStop { position: 0; color: numCard.tagTopColor }
                GradientStop { position: 1; color: numCard.tagBottomColor }
            }
            startX: tag.r; startY: 0
            PathLine { x: tag.width; y: 0 }
            PathLine { x: tag.width; y: tag.height - tag.r }
            PathArc { x: tag.width - tag.r; y: tag.height; radiusX: tag.r; radiusY: tag.r }
            PathLine { x: 0; y: tag.height }
            PathLine { x: 0; y: tag.r }
            PathArc { x: tag.r; y: 0; radiusX: tag.r; radiusY: tag.r }
        }

        Text {
            id: tagLabel
            objectName: "planTagText"
            anchors.centerIn: parent
            text: numCard.tagText
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.weight: Font.DemiBold
            font.pixelSize: numCard.tagIsNew ? Sizing.dw(13.5, 9) : Sizing.dw(12, 8)
            color: Theme.colors.white
        }
    }
}
