import QtQuick
import Movra.Core.Sizing

// Shows the consent dialog of a PrivacyDialogHost over everything below: a
// modal barrier that takes every press, wheel and key (a tap outside, Escape
// and the back action do nothing), and the dialog centred, without animation.
// While the dialog is accepting, its content takes no input.
FocusScope {
    id: layer

    // A PrivacyDialogHost.
    property QtObject host: null
    readonly property QtObject dialog: host !== null ? host.dialog : null

    visible: dialog !== null
    focus: visible

    Keys.onPressed: function(event) { event.accepted = true }

    Rectangle {
        anchors.fill: parent
        color: "#66000000"
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: function(wheel) { wheel.accepted = true }
        }
    }

    PrivacyPolicyContent {
        id: content
        objectName: "privacyDialog"
        anchors.centerIn: parent
        visible: layer.dialog !== null
        enabled: layer.dialog !== null && !layer.dialog.accepting
        phoneLayout: !Sizing.isPad
        maxHeight: layer.height - 48
        secondConfirm: layer.dialog !== null && layer.dialog.secondConfirm

        onAccept: layer.dialog.accept()
        onRefuse: layer.dialog.refuse()
        onExitApp: layer.dialog.exitApp()
        onOpenAgreement: function(id) { layer.dialog.openAgreement(id) }
    }
}
