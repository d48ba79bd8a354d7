import QtQuick

// The start-up page: an empty page, the error view after a failed start,
// and the consent dialog on the first start. Both come from files of their
// own, loaded only when needed: the usual start shows neither.
Item {
    id: page

    // AppStartupController and PrivacyDialogHost.
    property QtObject controller: null
    property QtObject dialogs: null

    Loader {
        anchors.fill: parent
        active: page.controller !== null && page.controller.failed
        source: "StartupErrorView.qml"
        onLoaded: item.controller = page.controller
    }

    Loader {
        anchors.fill: parent
        focus: true
        active: page.dialogs !== null && page.dialogs.dialog !== null
        source: "StartupConsentLayer.qml"
        onLoaded: item.host = page.dialogs
    }
}
