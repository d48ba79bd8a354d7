import QtQuick
import Movra.Core.Theme

// The page of a tab whose views are not built yet.
Rectangle {
    id: page

    property string title
    // A feature's view laid over the placeholder (FeaturePages for the tab's path).
    property url accessory

    color: Theme.colors.tabPageBackground

    Text {
        anchors.centerIn: parent
        text: page.title
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: 28
        font.weight: Font.Medium
        color: Theme.colors.textTitle
    }

    Loader {
        objectName: "tabRootAccessory"
        anchors.fill: parent
        active: page.accessory.toString() !== ""
        source: page.accessory
    }
}
