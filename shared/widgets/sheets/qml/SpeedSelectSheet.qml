import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// The playback-speed sheet: five speeds on a scale; a tap closes the sheet
// with the speed's index (SpeedSelectSheet::show).
Item {
    id: sheet
    objectName: "speedSelectSheet"

    property int currentIndex: 2
    property var speeds: SelectionSheetData.speeds
    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null
    readonly property real glyphSize: Sizing.isPadLandscape ? Sizing.calcWidth(40) : Sizing.calcWidth(50)

    signal chosen(int index)

    anchors.fill: parent

    function choose(index) {
        chosen(index)
        if (dialogHandle)
            dialogHandle.close(index)
    }

    Item {
        id: panel
        objectName: "speedPanel"
        anchors.bottom: parent.bottom
        width: parent.width
        height: column.height + Sizing.rpx(56) + Sizing.rpx(70)

        DecoratedBox {
            anchors.fill: parent
            color: Theme.colors.surface
            topLeftRadius: Sizing.rpx(28)
            topRightRadius: Sizing.rpx(28)
            bottomLeftRadius: 0
            bottomRightRadius: 0
        }
        MouseArea { anchors.fill: parent }

        Column {
            id: column
            x: Sizing.rpx(44)
            y: Sizing.rpx(56)
            width: parent.width - Sizing.rpx(88)
            spacing: Sizing.rpx(50)

            SheetTitleRow { title: "倍速播放" }

            Item {
                width: parent.width
                height: points.height

                Rectangle {
                    x: Sizing.rpx(28)
                    y: Sizing.rpx(104)
                    width: parent.width - 2 * Sizing.rpx(28)
                    height: 2
                    radius: 1
                    color: Theme.gradients.speedColors.inactive
                }
                Row {
                    id: points
                    width: parent.width
                    Repeater {
                        model: sheet.speeds
                        Item {
                            id: point
                            objectName: "speedPoint" + index
                            readonly property bool selected: index === sheet.currentIndex
                            width: points.width / Math.max(1, sheet.speeds.length)
                            height: pointColumn.height
                            Column {
                                id: pointColumn
                                anchors.horizontalCenter: parent.horizontalCenter
                                leftPadding: 4
                                rightPadding: 4
                                SpeedIcon {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    speed: modelData
                                    size: sheet.glyphSize
                                    color: point.selected ? Theme.colors.orangeStrong : Theme.colors.textSecondary
                                    textColor: point.selected ? Theme.colors.orangeStrong : Theme.colors.textSecondary
                                    font: Qt.font({ family: Theme.fontFamily,
                                                    pixelSize: point.selected ? Sizing.calcWidth(36) : Sizing.calcWidth(28),
                                                    weight: point.selected ? Font.Bold : Font.Medium })
                                }
                                Item { width: 1; height: Sizing.rpx(18) }
                                Rectangle {
                                    objectName: "speedTick"
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    width: 3
                                    height: 20
                                    radius: 1.5
                                    color: point.selected ? Theme.colors.orangeStrong
                                                          : Theme.gradients.speedColors.inactive
                                }
                                Item { width: 1; height: 31 }
                                Item {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    width: sheet.glyphSize
                                    height: sheet.glyphSize
                                    AppImage {
                                        objectName: "speedMarker"
                                        visible: point.selected
                                        anchors.fill: parent
                                        imageWidth: width
                                        imageHeight: height
                                        fit: "cover"
                                        asset: "assets/image/word-book/learn-sentences/block.png"
                                    }
                                }
                            }
                            TapHandler { onTapped: sheet.choose(index) }
                        }
                    }
                }
            }
        }
    }
}
