import QtQuick
import Movra.Core.Theme

// The page of a tab whose views are not built yet.
Rectangle {
    id: page

    property string title

    color: Theme.colors.tabPageBackground

    Text {
        anchors.centerIn: parent
        text: page.title
        font.family: Theme.fontFamily
        font.pixelSize: 28
        font.weight: Font.Medium
        color: Theme.colors.textTitle
    }
}
