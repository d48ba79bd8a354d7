import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// One step of the selector: the circle with its label, a connector to the
// left (not on the first step) and one to the right (not on the last), each
// half the item's width. Reached circles are filled with the orange
// gradient; reached connectors take the reading-course accent.
Item {
    id: item

    property string label
    property bool reached: false
    property bool leftConnectorReached: false
    property bool rightConnectorReached: false
    property int stepIndex: 0
    property int count: 5
    property color stripColor: Theme.colors.orangeWhisper

    signal tapped()

    readonly property real circleSize: Sizing.landscapeRpx(56)
    readonly property real lineHeight: Sizing.rpx(4)

    Rectangle {
        objectName: "leftConnector"
        readonly property bool reached: item.leftConnectorReached
        visible: item.stepIndex > 0
        x: 0
        width: item.width / 2
        height: item.lineHeight
        anchors.verticalCenter: parent.verticalCenter
        color: reached ? Theme.gradients.readingCourseAccent : Theme.colors.trackGrey
    }
    Rectangle {
        objectName: "rightConnector"
        readonly property bool reached: item.rightConnectorReached
        visible: item.stepIndex < item.count - 1
        x: item.width / 2
        width: item.width / 2
        height: item.lineHeight
        anchors.verticalCenter: parent.verticalCenter
        color: reached ? Theme.gradients.readingCourseAccent : Theme.colors.trackGrey
    }

    DecoratedBox {
        objectName: "stepCircle"
        anchors.centerIn: parent
        width: item.circleSize
        height: item.circleSize
        radius: width / 2
        gradient: item.reached ? Theme.gradients.orangeButtonGradient : null
        color: item.stripColor
        borderColor: item.reached ? Theme.colors.transparent : Theme.colors.brandOrange
        borderWidth: item.reached ? 0 : Math.max(1, Sizing.rpx(2))
    }
    Text {
        objectName: "stepLabel"
        anchors.centerIn: parent
        text: item.label
        textFormat: Text.PlainText
        color: item.reached ? Theme.colors.white : Theme.colors.textHint
        font.family: Theme.fontFamily
        font.pixelSize: Theme.metrics.v(Sizing.landscapeRpx(28), Sizing.landscapeRpx(34))
        font.weight: item.reached ? Font.DemiBold : Font.Normal
    }

    TapHandler {
        onTapped: item.tapped()
    }
}
