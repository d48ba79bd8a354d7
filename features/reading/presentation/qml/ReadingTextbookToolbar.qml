import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// Module 0's toolbar: the chosen textbook kind in a gradient capsule at the
// left (opens the kind sheet), the grade at the right (opens the grade
// sheet; the rest of the row right of the capsule is its tap target).
Item {
    id: toolbar
    objectName: "readingTextbookToolbar"

    property string gradeBook
    property string gradeLabel
    property var gradeBookAction: null
    property var gradeAction: null

    height: Sizing.dw(40, 34, 40)

    MouseArea {
        anchors.left: kindButton.right
        anchors.right: parent.right
        height: parent.height
        onClicked: if (typeof toolbar.gradeAction === "function") toolbar.gradeAction()
    }

    CapsuleButton {
        id: kindButton
        objectName: "readingGradeBookButton"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        height: toolbar.height
        width: Math.min(implicitWidth, toolbar.width * 0.6)
        variant: "gradient"
        text: toolbar.gradeBook + " ▼"
        onTap: if (typeof toolbar.gradeBookAction === "function") toolbar.gradeBookAction()
    }

    Text {
        objectName: "readingGradeButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: toolbar.gradeLabel + " ▼"
        color: Theme.colors.textPrimary
        font.pixelSize: Sizing.dw(15, 14, 15)
    }
}
