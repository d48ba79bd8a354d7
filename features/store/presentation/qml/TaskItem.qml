import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// One task row: its picture, TaskInfo and the button by completeStatus:
// "去看看" outlined (also without a status), "待领取" gradient, "已领取"
// muted and inert. Only the button takes taps (signal tap).
Item {
    id: item

    property var task: ({})
    signal tap()

    readonly property int status: task && task.completeStatus != null ? task.completeStatus : 0
    readonly property bool claimed: status === 2

    width: parent ? parent.width : 0
    height: Math.max(picture.height, info.implicitHeight) + Sizing.calcWidth(40)

    AppImage {
        id: picture
        objectName: "taskPicture"
        anchors.verticalCenter: parent.verticalCenter
        width: Sizing.calcWidth(130)
        height: width
        url: item.task && item.task.taskUrl != null ? item.task.taskUrl : ""
        fit: "fill"
        imageWidth: width
        imageHeight: height
        borderRadius: Sizing.calcWidth(16)
        placeholderColor: Theme.colors.placeholderGrey
    }
    TaskInfo {
        id: info
        anchors.left: picture.right
        anchors.leftMargin: Sizing.calcWidth(20)
        anchors.right: button.left
        anchors.rightMargin: Sizing.calcWidth(20)
        anchors.verticalCenter: parent.verticalCenter
        task: item.task
    }
    CapsuleButton {
        id: button
        objectName: "taskButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Sizing.calcWidth(150, { phoneVue: 140 })
        height: Sizing.calcWidth(60, { phoneVue: 56 })
        horizontalInset: 0
        fontSize: Sizing.calcWidth(26, { phoneVue: 24 })
        variant: item.status === 1 ? "gradient" : item.claimed ? "custom" : "outlined"
        backgroundColor: item.claimed ? Theme.colors.placeholderGrey : (variant === "outlined" ? Theme.colors.surface : "transparent")
        borderColor: item.claimed ? Theme.colors.borderLight : (variant === "outlined" ? Theme.colors.orangeButton : "transparent")
        textColor: item.claimed ? Theme.colors.textHint : (variant === "gradient" ? Theme.colors.white : Theme.colors.orangeVivid)
        enabled: !item.claimed
        text: item.status === 1 ? "待领取" : item.claimed ? "已领取" : "去看看"
        onTap: if (!item.claimed) item.tap()
    }
}
