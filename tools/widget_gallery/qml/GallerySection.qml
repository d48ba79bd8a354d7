import QtQuick
import Movra.Core.Theme

// A titled group of gallery tiles that flow across the width.
Column {
    id: section

    property string title
    default property alias tiles: flow.data

    width: parent ? parent.width : 0
    spacing: 6

    Text {
        text: section.title
        font.family: Theme.fontFamily
        font.pixelSize: 15
        font.weight: Font.DemiBold
        color: Theme.colors.textTitle
    }

    Flow {
        id: flow
        width: section.width
        spacing: 10
    }
}
