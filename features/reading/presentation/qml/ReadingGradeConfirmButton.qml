import QtQuick
import Movra.Core.Sizing

// "选择": an orange gradient pill.
Rectangle {
    id: button
    objectName: "readingGradeConfirm"

    property var confirmAction: null

    width: Sizing.dw(88, 76, 88)
    height: Sizing.dw(36, 32, 36)
    radius: height / 2
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: "#FFB35C" }
        GradientStop { position: 1; color: "#FF7A1A" }
    }
    Text {
        anchors.centerIn: parent
        text: "选择"
        color: "white"
        font.pixelSize: Sizing.dw(15, 14, 15)
    }
    TapHandler { onTapped: if (typeof button.confirmAction === "function") button.confirmAction() }
}
