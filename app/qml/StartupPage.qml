import QtQuick
import Movra.Features.Common

// The start-up page: an empty page, the error view after a failed start,
// and the consent dialog on the first start.
Item {
    id: page

    // AppStartupController and PrivacyDialogHost.
    property QtObject controller: null
    property QtObject dialogs: null

    // Both made only when needed: the usual start shows neither.
    Loader {
        anchors.fill: parent
        active: page.controller !== null && page.controller.failed
        sourceComponent: AppErrorState {
            objectName: "startupError"
            message: page.controller !== null ? page.controller.errorMessage : ""
            running: page.controller !== null && page.controller.starting
            onRetry: page.controller.retry()
        }
    }

    Loader {
        anchors.fill: parent
        focus: true
        active: page.dialogs !== null && page.dialogs.dialog !== null
        sourceComponent: PrivacyDialogLayer { host: page.dialogs }
    }
}
