import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// One bubble item of the cover, loop and exercise menus: glyph and label.
Row {
    id: option
    property string glyph
    property string label
    property bool selected: false

    spacing: Sizing.rpx(10)

    StudyIcon {
        anchors.verticalCenter: parent.verticalCenter
        width: Sizing.calcWidth(80, { landscapeVue: 30 })
        height: width
        glyph: option.glyph
        active: option.selected
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: option.label
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.calcWidth(50, { landscapeVue: 20 })
        color: option.selected ? "#FF7000" : "#666666"
    }
}
