import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The props owned: nothing when there are none, else one row of tiles
// (27 % of the window wide each) spread evenly, each with its picture and
// the owned count.
Item {
    id: list
    objectName: "myPropHaveList"
    property var props: []

    readonly property real tileWidth: 0.9 * 0.3 * Sizing.windowWidth
    readonly property int shown: props ? props.length : 0
    readonly property real gap: shown > 0 ? Math.max(0, (width - shown * tileWidth) / (shown + 1)) : 0

    width: parent ? parent.width : 0
    height: shown > 0 ? tiles.height : 0
    visible: shown > 0

    Row {
        id: tiles
        x: list.gap
        spacing: list.gap
        Repeater {
            model: list.props
            Rectangle {
                objectName: "myPropHaveItem" + index
                width: list.tileWidth
                height: tileColumn.height + 2 * Sizing.rpx(20)
                radius: Sizing.rpx(40)
                color: Theme.colors.surface
                Column {
                    id: tileColumn
                    anchors.centerIn: parent
                    spacing: Sizing.rpx(10)
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.max(40, Sizing.landscapeRpx(128))
                        height: width
                        color: picture.status === Image.Ready ? "transparent" : "#EEEEEE"
                        Image {
                            id: picture
                            anchors.fill: parent
                            source: modelData.image
                            fillMode: Image.PreserveAspectFit
                            asynchronous: true
                        }
                    }
                    Text {
                        objectName: "myPropHaveCount"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: String(modelData.count)
                        textFormat: Text.PlainText
                        color: "#333333"
                        font.family: Theme.fontFamily
                        font.pixelSize: Math.max(14, Sizing.rpx(40))
                        font.weight: Font.Bold
                    }
                }
            }
        }
    }
}
