import QtQuick
import Movra.Shared.Widgets

// The underline of a tab: `fixedWidth` wide (NaN: the tab's width),
// centred on the tab's bottom edge, filled with `color` or `gradient`.
Item {
    id: underline

    property color color: "transparent"
    property var gradient: null
    property real fixedWidth: 20
    property real lineHeight: 4
    property real radius: 2

    DecoratedBox {
        objectName: "underlineBar"
        visible: underline.width > 0 && underline.height > 0
        width: isNaN(underline.fixedWidth) ? underline.width : underline.fixedWidth
        height: underline.lineHeight
        x: (underline.width - width) / 2
        y: underline.height - height
        color: underline.color
        gradient: underline.gradient
        radius: underline.radius
    }
}
