import QtQuick
import Movra.Features.Store

// A page that holds the parental gate over plain content, as the growth
// center will.
Rectangle {
    objectName: "checkInGateTestPage"
    color: "#F4F6FA"

    ParentalControlGate {
        anchors.fill: parent
        Rectangle {
            objectName: "gatedContent"
            anchors.fill: parent
            anchors.margins: 24
            radius: 12
            color: "#DDE8FF"
        }
    }
}
