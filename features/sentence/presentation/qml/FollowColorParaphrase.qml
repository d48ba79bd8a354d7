import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The colour legend of an unscored sentence: "色彩释义：" and the three
// score levels.
Rectangle {
    objectName: "followColorParaphrase"
    implicitWidth: row.implicitWidth + Sizing.rpx(40)
    implicitHeight: row.implicitHeight + Sizing.rpx(24)
    radius: Sizing.rpx(16)
    color: Theme.colors.pageBackground

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Sizing.rpx(16)
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "色彩释义："
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(28)
            color: Theme.colors.textSecondary
        }
        Repeater {
            model: [{ color: "#22CC77", label: "很好" }, { color: "#F9843A", label: "一般" },
                    { color: "#EF4148", label: "纠正" }]
            delegate: Row {
                required property var modelData
                spacing: Sizing.rpx(8)
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Sizing.rpx(48)
                    height: width
                    radius: Sizing.rpx(10)
                    color: parent.modelData.color
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: parent.modelData.label
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.rpx(28)
                    color: Theme.colors.textSecondary
                }
            }
        }
    }
}
