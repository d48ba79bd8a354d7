import QtQuick
import Movra.Core.Theme

// The page bar: a back arrow at the left, the title centred, optional
// actions at the right; 44 logical pixels high.
Rectangle {
    id: bar

    property string title
    property bool showBack: true
    // Trailing actions, laid out right to left.
    default property alias actions: actionRow.data

    signal back()

    implicitHeight: 44
    color: "transparent"

    Item {
        id: backButton
        objectName: "navBack"
        visible: bar.showBack
        width: 44
        height: 44

        Canvas {
            anchors.centerIn: parent
            width: 12
            height: 20
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.strokeStyle = Theme.textStyles.navInk.color
                ctx.lineWidth = 2
                ctx.lineCap = "round"
                ctx.lineJoin = "round"
                ctx.beginPath()
                ctx.moveTo(width - 2, 2)
                ctx.lineTo(2, height / 2)
                ctx.lineTo(width - 2, height - 2)
                ctx.stroke()
            }
        }
        TapHandler { onTapped: bar.back() }
    }

    Text {
        objectName: "navTitle"
        anchors.centerIn: parent
        width: parent.width - 2 * 56
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: bar.title
        font: Theme.textStyles.navTitle.font
        color: Theme.textStyles.navTitle.color
    }

    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        layoutDirection: Qt.RightToLeft
    }
}
