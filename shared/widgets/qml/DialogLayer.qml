import QtQuick
import Movra.Shared.Widgets

// Where the dialogs of AppDialogs (and Dialogs.open) appear: above the pages,
// below the loading overlay and the toasts. Each open dialog is a frame with
// its own barrier, the newest on top; with none open the layer is empty and
// takes no input.
Item {
    id: layer
    objectName: "dialogLayer"

    Component.onCompleted: Dialogs.attachLayer(layer)
    Component.onDestruction: Dialogs.detachLayer(layer)
}
