import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// The master confirmation's content: the message and the "15天内不再提示"
// row, whose tap anywhere toggles `ticked` (starting unticked).
Column {
    id: content
    objectName: "confirmMasterContent"

    property bool ticked: false

    width: parent ? parent.width : implicitWidth
    spacing: Sizing.rpx(50)

    Text {
        width: content.width
        text: "掌握后，单词不再进行计划学习和所有复习，确定该单词已经掌握？"
        wrapMode: Text.Wrap
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.rpx(30)
        lineHeightMode: Text.ProportionalHeight
        lineHeight: 1.7333333333333334
        color: Theme.colors.textPrimary
    }
    Item {
        objectName: "confirmMasterTickRow"
        width: content.width
        height: Math.max(tick.height, label.implicitHeight)
        Row {
            spacing: Sizing.rpx(12)
            anchors.verticalCenter: parent.verticalCenter
            AppImage {
                id: tick
                objectName: "confirmMasterTick"
                width: Sizing.rpx(36)
                height: Sizing.rpx(36)
                imageWidth: width
                imageHeight: height
                fit: "contain"
                asset: content.ticked ? "assets/image/orange/select-1.png" : "assets/image/common/unselect-1.png"
            }
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                text: "15天内不再提示"
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(28)
                color: Theme.colors.textSecondary
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: content.ticked = !content.ticked
        }
    }
}
