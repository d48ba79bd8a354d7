import QtQuick
import Movra.Core.Theme

// The page of a feature whose views are not built yet: its title, its
// location and the parameters its route read.
Rectangle {
    id: page

    property string title
    property string location
    property var parameters: ({})

    color: Theme.colors.pageBackground

    CommonNavBar {
        id: bar
        anchors.top: parent.top
        width: parent.width
        title: page.title
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height + 32
        clip: true

        Column {
            id: column
            x: 20
            y: 16
            width: parent.width - 40
            spacing: 8

            Text {
                objectName: "featureLocation"
                width: parent.width
                wrapMode: Text.WrapAnywhere
                text: page.location
                textFormat: Text.PlainText
                font: Theme.textStyles.captionHint.font
                color: Theme.textStyles.captionHint.color
            }
            Repeater {
                model: Object.keys(page.parameters)
                delegate: Text {
                    required property string modelData
                    width: column.width
                    wrapMode: Text.WrapAnywhere
                    text: modelData + "：" + JSON.stringify(page.parameters[modelData])
                    textFormat: Text.PlainText
                    font: Theme.textStyles.body.font
                    color: Theme.textStyles.body.color
                }
            }
        }
    }
}
