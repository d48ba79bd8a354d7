import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The bar that hides a covered side; takes taps only with an action.
Item {
    id: cover
    objectName: "wordListCover"

    property var tapAction: null
    readonly property bool tappable: typeof tapAction === "function"

    implicitWidth: parent ? parent.width : 0
    implicitHeight: Sizing.rpx(100)

    Rectangle {
        anchors.fill: parent
        radius: Sizing.rpx(10)
        color: Theme.colors.placeholderGrey
    }
    MouseArea {
        anchors.fill: parent
        enabled: cover.tappable
        onClicked: cover.tapAction()
    }
}
