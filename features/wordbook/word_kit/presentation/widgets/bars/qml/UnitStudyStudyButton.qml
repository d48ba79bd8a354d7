import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// One half of the study button pair: a gradient box 78 landscape rpx high,
// rounded on its outer side only, with a white label.
// Properties: label, colors (two, left to right), rightHalf, action.
Item {
    id: button
    objectName: "unitStudyStudyButton"

    property string label
    property var colors: ["#FF8D00", "#FFC700"]
    property bool rightHalf: false
    property var action: null

    readonly property real corner: Sizing.rpx(20)

    implicitHeight: Sizing.landscapeRpx(78)

    // Rounded on both sides, the inner side's corners clipped away.
    Item {
        anchors.fill: parent
        clip: true
        Rectangle {
            objectName: "studyButtonFill"
            x: button.rightHalf ? -button.corner : 0
            width: parent.width + button.corner
            height: parent.height
            radius: button.corner
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: button.colors[0] }
                GradientStop { position: 1; color: button.colors[1] }
            }
        }
    }
    Text {
        objectName: "studyButtonLabel"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width)
        elide: Text.ElideRight
        text: button.label
        textFormat: Text.PlainText
        color: Theme.colors.white
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.landscapeRpx(30)
        font.weight: Font.Medium
    }
    TapHandler {
        enabled: typeof button.action === "function"
        onTapped: button.action()
    }
}
