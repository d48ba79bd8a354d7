import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The reasons as radio rows on a rounded card; a tap on a row chooses it,
// also when it is chosen already.
Rectangle {
    id: list

    property var reasons: []
    property string selectReason
    signal chosen(string reason)

    implicitHeight: rows.height
    radius: Sizing.rpx(20)
    color: Theme.colors.surface

    Column {
        id: rows
        width: parent.width

        Repeater {
            model: list.reasons
            delegate: Item {
                id: row
                required property int index
                required property string modelData
                readonly property bool selected: modelData === list.selectReason
                objectName: "deletionReason" + index
                width: rows.width
                height: Sizing.rpx(96)

                Rectangle {
                    id: circle
                    objectName: "reasonCircle"
                    anchors.left: parent.left
                    anchors.leftMargin: Sizing.rpx(32)
                    anchors.verticalCenter: parent.verticalCenter
                    width: Sizing.rpx(36)
                    height: width
                    radius: width / 2
                    color: row.selected ? Theme.primary : "transparent"
                    border.width: row.selected ? 0 : Sizing.rpx(3)
                    border.color: Theme.colors.checkboxBorder

                    Rectangle {
                        visible: row.selected
                        anchors.centerIn: parent
                        width: parent.width * 0.4
                        height: width
                        radius: width / 2
                        color: Theme.colors.white
                    }
                }

                Text {
                    anchors.left: circle.right
                    anchors.leftMargin: Sizing.rpx(20)
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.modelData
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.rpx(28)
                    color: Theme.colors.textPrimary
                }

                Rectangle {
                    visible: row.index < list.reasons.length - 1
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: Sizing.rpx(32)
                    anchors.rightMargin: Sizing.rpx(32)
                    anchors.bottom: parent.bottom
                    height: 1
                    color: Theme.colors.dialogDivider
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: list.chosen(row.modelData)
                }
            }
        }
    }
}
