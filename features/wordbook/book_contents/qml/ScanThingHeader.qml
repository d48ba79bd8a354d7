import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// The header of a self-created textbook. In edit mode the cover carries a
// "修改封面" strip and runs editCoverAction, and the name shows the edit
// glyph: a tap opens a one-line field of at most 10 characters whose
// submit (enter or losing the focus) hands the text to renameAction.
HeaderShell {
    id: header
    objectName: "scanThingHeader"

    property string coverUrl
    property string name
    property string uploadUser
    property string uploadDesc
    property bool editable: false
    property var editCoverAction: null
    property var renameAction: null
    property var shareAction: null
    property bool editing: false

    // A new name from the state replaces the field's text while not editing.
    onNameChanged: if (!editing) nameField.text = name
    onEditableChanged: if (!editable) editing = false

    cover: BookCoverView {
        id: coverView
        coverUrl: header.coverUrl
        Rectangle {
            objectName: "coverEditStrip"
            visible: header.editable
            anchors.bottom: parent.bottom
            width: parent.width
            height: Sizing.dw(28, 24)
            color: Theme.colors.mask
            Row {
                anchors.centerIn: parent
                spacing: Sizing.dw(4, 3)
                AppImage {
                    anchors.verticalCenter: parent.verticalCenter
                    asset: "assets/image/word-book/cover.png"
                    imageWidth: Sizing.dw(14, 12)
                    imageHeight: Sizing.dw(14, 12)
                    fit: "contain"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "修改封面"
                    color: Theme.colors.white
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.dw(12, 10)
                }
            }
        }
        TapHandler {
            enabled: header.editable
            onTapped: if (typeof header.editCoverAction === "function") header.editCoverAction()
        }
    }

    Item {
        width: parent.width
        height: Sizing.dw(28, 24)

        BookNameText {
            objectName: "selfBookName"
            visible: !header.editable
            anchors.verticalCenter: parent.verticalCenter
            name: header.name
        }
        Row {
            objectName: "selfBookNameEdit"
            visible: header.editable && !header.editing
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: Sizing.dw(6, 4)
            BookNameText {
                width: Math.min(implicitWidth, parent.width - editGlyph.width - parent.spacing)
                name: header.name
            }
            StudyIcon {
                id: editGlyph
                anchors.verticalCenter: parent.verticalCenter
                glyph: "edit"
                width: Sizing.dw(18, 16)
                height: Sizing.dw(18, 16)
            }
            TapHandler { onTapped: header.startEditing() }
        }
        Rectangle {
            visible: header.editing
            anchors.fill: parent
            radius: Sizing.dw(6, 4)
            color: Theme.colors.surface
            border.width: 1
            border.color: Theme.colors.brandOrange
            TextInput {
                id: nameField
                objectName: "selfBookNameField"
                anchors.fill: parent
                anchors.leftMargin: Sizing.dw(8, 6)
                anchors.rightMargin: Sizing.dw(8, 6)
                verticalAlignment: TextInput.AlignVCenter
                maximumLength: 10
                clip: true
                color: Theme.colors.textTitle
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.dw(17, 15)
                font.weight: Font.Bold
                onAccepted: header.submit()
                onActiveFocusChanged: if (!activeFocus) header.submit()
            }
        }
    }

    Item { width: 1; height: Sizing.dw(8, 6); visible: header.uploadDesc !== "" }
    Text {
        objectName: "selfBookDescription"
        visible: header.uploadDesc !== ""
        width: parent.width
        text: header.uploadDesc
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        color: Theme.colors.textSecondary
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.dw(13, 12)
    }
    Item { width: 1; height: Sizing.dw(10, 8) }
    ShareButton {
        objectName: "selfBookShare"
        visible: typeof header.shareAction === "function"
        tapAction: header.shareAction
    }
    Item { width: 1; height: Sizing.dw(10, 8); visible: header.uploadUser !== "" }
    UploaderRow {
        visible: header.uploadUser !== ""
        fill: true
        uploader: header.uploadUser
    }

    function startEditing() {
        if (editing)
            return
        editing = true
        nameField.text = name
        nameField.cursorPosition = nameField.text.length
        nameField.forceActiveFocus()
    }
    function submit() {
        if (!editing)
            return
        editing = false
        if (typeof renameAction === "function")
            renameAction(nameField.text)
    }
}
