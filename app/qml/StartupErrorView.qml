import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets

// The start-up page's error view after a failed start, with its retry.
Rectangle {
    id: view

    // AppStartupController.
    property QtObject controller: null

    color: Theme.colors.surface

    AppErrorState {
        id: errorState
        objectName: "startupError"
        anchors.fill: parent
        message: view.controller !== null ? view.controller.errorMessage : ""
        // The retry lasts until the start it runs is over; a start that
        // fails again leaves the same message.
        property var finishRetry: null
        retryAction: function() {
            return new Promise(function(resolve) {
                errorState.finishRetry = resolve
                view.controller.retry()
                if (!view.controller.starting)
                    resolve()
            })
        }
        Connections {
            target: view.controller
            function onChanged() {
                if (!view.controller.starting && errorState.finishRetry) {
                    errorState.finishRetry()
                    errorState.finishRetry = null
                }
            }
        }
    }
}
