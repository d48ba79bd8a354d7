import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets

// The update offer (AppUpdateDialog::show): the message (or the last
// error), "取消" unless forced, "立即更新" / "更新中…", and a spinner while
// the update runs. Back closes it only when not forced and not running.
Item {
    id: updateDialog
    objectName: "appUpdateDialog"

    // The AppUpdateDialogModel.
    property QtObject model: null
    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null
    readonly property bool running: model !== null && model.running

    anchors.centerIn: parent
    width: popup.width
    height: popup.height + (running ? 16 + 20 : 0)
    focus: true
    Keys.onPressed: function(event) {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
            if (updateDialog.model)
                updateDialog.model.back(updateDialog.dialogHandle, updateDialog)
            event.accepted = true
        }
    }

    ConfirmPopupDialog {
        id: popup
        objectName: "updatePopup"
        dialogHandle: null
        showTitle: false
        message: updateDialog.model ? updateDialog.model.message : ""
        showCancel: updateDialog.model !== null && !updateDialog.model.forced
        cancelLabel: "取消"
        confirmLabel: updateDialog.model ? updateDialog.model.confirmLabel : "立即更新"
        onCancel: if (updateDialog.model) updateDialog.model.cancel(updateDialog.dialogHandle, updateDialog)
        onConfirm: if (updateDialog.model) updateDialog.model.confirm(updateDialog.dialogHandle, updateDialog)
    }

    LoadingSpinner {
        objectName: "updateSpinner"
        visible: updateDialog.running
        anchors.horizontalCenter: parent.horizontalCenter
        y: popup.height + 16
        size: 20
        strokeWidth: 2
        color: Theme.colors.brandOrange
    }
}
