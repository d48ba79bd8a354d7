import QtQuick
import Movra.Core.Theme
import Movra.Features.Common
import Movra.Shared.Widgets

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
        sourceComponent: Rectangle {
            color: Theme.colors.surface

            AppErrorState {
                id: errorState
                objectName: "startupError"
                anchors.fill: parent
                message: page.controller !== null ? page.controller.errorMessage : ""
                // The retry lasts until the start it runs is over; a start that
                // fails again leaves the same message.
                property var finishRetry: null
                retryAction: function() {
                    return new Promise(function(resolve) {
                        errorState.finishRetry = resolve
                        page.controller.retry()
                        if (!page.controller.starting)
                            resolve()
                    })
                }
                Connections {
                    target: page.controller
                    function onChanged() {
                        if (!page.controller.starting && errorState.finishRetry) {
                            errorState.finishRetry()
                            errorState.finishRetry = null
                        }
                    }
                }
            }
        }
    }

    Loader {
        anchors.fill: parent
        focus: true
        active: page.dialogs !== null && page.dialogs.dialog !== null
        sourceComponent: PrivacyDialogLayer { host: page.dialogs }
    }
}
