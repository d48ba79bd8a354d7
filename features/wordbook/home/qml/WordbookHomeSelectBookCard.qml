import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme

// The card that asks for a textbook when none is chosen; its button
// "选择教材" calls `selectBookAction`.
Item {
    id: card
    objectName: "wordbookSelectBookCard"

    property var selectBookAction: null

    readonly property real inset: Sizing.rpx(50)
    implicitHeight: Sizing.rpx(66) + inset + button.height + inset

    Rectangle {
        y: Sizing.rpx(66)
        width: parent.width
        height: parent.height - y
        radius: Sizing.rpx(50)
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.colors.warmBackground }
            GradientStop {
                position: 1
                color: Qt.rgba(Theme.colors.warmBackground.r, Theme.colors.warmBackground.g,
                               Theme.colors.warmBackground.b, 0.4)
            }
        }

        Rectangle {
            id: button
            objectName: "wordbookSelectBookButton"
            anchors.horizontalCenter: parent.horizontalCenter
            y: card.inset + Sizing.rpx(10) - Sizing.rpx(10)
            width: (parent.width - 2 * card.inset) * 0.48
            height: Sizing.calcWidth(78)
            radius: Sizing.isPadLandscape ? Sizing.rpx(10) : Sizing.rpx(50)
            color: Theme.colors.orangeButton
            Text {
                anchors.centerIn: parent
                text: "选择教材"
                color: "white"
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.calcWidth(30)
            }
            MouseArea {
                anchors.fill: parent
                enabled: typeof card.selectBookAction === "function"
                onClicked: card.selectBookAction()
            }
        }
    }
}
