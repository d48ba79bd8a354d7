import QtQuick
import QtQuick.Controls
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Sentence

// The five menu cells (speed, cover, loop, exercises, font size), each with
// its bubble opening upward over the page. A pick is handed to the bar's
// model, which applies it when the bubble closes.
Item {
    id: view
    objectName: "lectureMenuView"
    property BottomControlBarModel barModel

    readonly property real inset: Sizing.windowWidth * 0.05
    readonly property real cellWidth: Sizing.windowWidth * 0.9 / 5
    readonly property var bubbleWidths: [Sizing.calcWidth(280), Sizing.calcWidth(360, { landscapeVue: 140 }),
        Sizing.calcWidth(400, { landscapeVue: 160 }), Sizing.calcWidth(400, { landscapeVue: 160 }),
        Sizing.calcWidth(320, { landscapeVue: 140 })]
    readonly property real rowHeight: Sizing.calcWidth(130, { landscapeVue: 45 })

    function bubble(index) { return cells.itemAt(index) ? cells.itemAt(index).popup : null }

    implicitHeight: row.implicitHeight

    Row {
        id: row
        x: view.inset
        width: parent.width - 2 * view.inset
        spacing: (width - 5 * view.cellWidth) / 4

        Repeater {
            id: cells
            model: 5
            delegate: Item {
                id: slot
                objectName: "lectureMenuCell" + index
                required property int index
                readonly property alias popup: popup
                readonly property var cell: view.barModel ? view.barModel.cells[index] : ({ options: [] })
                readonly property var options: cell.options
                width: view.cellWidth
                implicitHeight: face.implicitHeight
                height: implicitHeight

                LectureMenuCell {
                    id: face
                    anchors.fill: parent
                    menu: slot.index
                    hint: slot.cell.hint || ""
                    glyph: slot.cell.glyph || ""
                    highlighted: slot.cell.highlighted === true
                    speed: view.barModel ? view.barModel.speedRate(view.barModel.speedIndex) : 1
                }
                TapHandler {
                    onTapped: popup.opened ? popup.close() : popup.open()
                }

                Popup {
                    id: popup
                    objectName: "lectureMenuBubble" + slot.index
                    readonly property real itemHeight: slot.index === 0 ? Sizing.calcWidth(100, { landscapeVue: 35 }) : view.rowHeight
                    width: view.bubbleWidths[slot.index]
                    height: slot.options.length * itemHeight + Sizing.rpx(40)
                    x: (view.cellWidth - width) / 2
                    y: -height - Sizing.rpx(12)
                    padding: 0
                    modal: false
                    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
                    onOpened: view.barModel.bubbleOpened(slot.index)
                    onClosed: view.barModel.bubbleClosed(slot.index)
                    background: Rectangle { radius: Sizing.rpx(24); color: Theme.colors.white; border.color: "#EEEEEE" }

                    Column {
                        anchors.centerIn: parent
                        Repeater {
                            model: slot.options
                            delegate: Item {
                                id: item
                                objectName: "lectureMenuOption" + slot.index + "_" + modelData.value
                                required property var modelData
                                readonly property bool selected: modelData.selected === true
                                width: popup.width
                                height: popup.itemHeight

                                SpeedIcon {
                                    visible: slot.index === 0
                                    anchors.centerIn: parent
                                    size: Sizing.calcWidth(80, { landscapeVue: 30 })
                                    speed: view.barModel ? view.barModel.speedRate(item.modelData.value) : 1
                                    active: item.selected
                                    textColor: item.selected ? "#FF7000" : "#666666"
                                }
                                LectureMenuIconOption {
                                    visible: slot.index >= 1 && slot.index <= 3
                                    anchors.centerIn: parent
                                    glyph: item.modelData.glyph
                                    label: item.modelData.label
                                    selected: item.selected
                                }
                                Text {
                                    visible: slot.index === 4
                                    anchors.centerIn: parent
                                    text: item.modelData.label
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Sizing.calcWidth(50, { landscapeVue: 20 })
                                    color: item.selected ? "#FF7000" : "#666666"
                                }
                                TapHandler {
                                    onTapped: {
                                        view.barModel.pick(slot.index, item.modelData.value)
                                        popup.close()
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
