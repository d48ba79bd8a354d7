import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// A task's rule picture (TaskRuleDialog::show): at most 90 % of the window
// wide, 60 % of it high; the picture scrolls above "我知道了", which stays
// in view and closes the dialog.
Rectangle {
    id: rules
    objectName: "taskRuleDialog"

    property string operatingUrl
    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null
    readonly property real windowWidth: parent ? parent.width : Sizing.windowWidth
    readonly property real windowHeight: parent ? parent.height : Sizing.windowHeight

    anchors.centerIn: parent
    width: Math.min(windowWidth * 0.9, Sizing.calcWidth(900, { phoneVue: 675 }))
    height: windowHeight * 0.6
    radius: Sizing.calcWidth(24)
    color: Theme.colors.surface

    Flickable {
        id: scroller
        objectName: "taskRuleScroll"
        x: Sizing.calcWidth(24)
        y: Sizing.calcWidth(24)
        width: parent.width - 2 * x
        height: confirm.y - y - Sizing.calcWidth(20)
        clip: true
        contentWidth: width
        contentHeight: picture.height
        boundsBehavior: Flickable.StopAtBounds

        AppImage {
            id: picture
            objectName: "taskRulePicture"
            width: scroller.width
            height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : 0
            url: rules.operatingUrl
            fit: "fitWidth"
            imageWidth: width
        }
    }
    CapsuleButton {
        id: confirm
        objectName: "taskRuleConfirm"
        x: Sizing.calcWidth(24)
        width: parent.width - 2 * x
        height: Sizing.calcWidth(80, { phoneVue: 76 })
        y: parent.height - height - Sizing.calcWidth(24)
        variant: "gradient"
        text: "我知道了"
        fontSize: Sizing.calcWidth(30, { phoneVue: 28 })
        onTap: if (rules.dialogHandle) rules.dialogHandle.dismiss()
    }
}
