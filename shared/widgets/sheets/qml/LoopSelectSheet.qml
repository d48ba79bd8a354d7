import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The loop-mode sheet: four modes in a row; a tap closes the sheet with the
// mode's loop id (LoopSelectSheet::show). An id not offered marks nothing.
Item {
    id: sheet
    objectName: "loopSelectSheet"

    property int currentLoopId: 1
    property var options: SelectionSheetData.loopOptions
    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null
    readonly property real glyphSize: Sizing.isPadLandscape ? Sizing.calcWidth(30) : Sizing.calcWidth(40)

    signal chosen(int loopId)

    anchors.fill: parent

    function choose(loopId) {
        chosen(loopId)
        if (dialogHandle)
            dialogHandle.close(loopId)
    }

    Item {
        objectName: "loopPanel"
        anchors.bottom: parent.bottom
        width: parent.width
        height: column.height + 28 + 35

        DecoratedBox {
            anchors.fill: parent
            color: Theme.colors.surface
            topLeftRadius: 14
            topRightRadius: 14
            bottomLeftRadius: 0
            bottomRightRadius: 0
        }
        MouseArea { anchors.fill: parent }

        Column {
            id: column
            x: 22
            y: 28
            width: parent.width - 44
            spacing: 20

            SheetTitleRow { title: "播放模式" }

            Item {
                width: parent.width
                height: row.height
                DecoratedBox {
                    anchors.fill: parent
                    color: Theme.gradients.loopItemDecorations[0].color
                    radius: 8
                }
                Row {
                    id: row
                    width: parent.width
                    Repeater {
                        model: sheet.options
                        Item {
                            id: option
                            objectName: "loopOption" + index
                            readonly property bool selected: modelData.loopId === sheet.currentLoopId
                            width: row.width / Math.max(1, sheet.options.length)
                            height: optionColumn.height + 20
                            DecoratedBox {
                                objectName: "loopOptionFill"
                                visible: option.selected
                                anchors.fill: parent
                                color: Theme.gradients.loopItemDecorations[1].color
                                borderColor: Theme.gradients.loopItemDecorations[1].top.color
                                borderWidth: Theme.gradients.loopItemDecorations[1].top.width
                                radius: 8
                            }
                            Column {
                                id: optionColumn
                                y: 10
                                anchors.horizontalCenter: parent.horizontalCenter
                                spacing: 4
                                StudyIcon {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    width: sheet.glyphSize
                                    height: sheet.glyphSize
                                    glyph: modelData.glyph
                                    active: option.selected
                                }
                                Text {
                                    objectName: "loopLabel"
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: modelData.label
                                    textFormat: Text.PlainText
                                    color: option.selected ? Theme.colors.brandOrangeDeep : Theme.colors.textSecondary
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Sizing.calcWidth(25)
                                }
                            }
                            TapHandler { onTapped: sheet.choose(modelData.loopId) }
                        }
                    }
                }
            }
        }
    }
}
