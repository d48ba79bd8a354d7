import QtQuick
import QtQuick.Dialogs

// Opens the file dialog at once and closes its own dialog with the chosen
// file's address, or with nothing when the pupil cancelled.
Item {
    id: chooser
    objectName: "fileChooserDialog"

    property var nameFilters: []

    anchors.fill: parent

    FileDialog {
        id: files
        fileMode: FileDialog.OpenFile
        nameFilters: chooser.nameFilters
        onAccepted: dialog.close(files.selectedFile.toString())
        onRejected: dialog.dismiss()
    }

    Component.onCompleted: files.open()
}
