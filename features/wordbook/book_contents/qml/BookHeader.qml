import QtQuick

// Chooses the header form of a book: outside reading, self-created (with
// edit mode and the cover, rename and share actions) or catalogue textbook.
Loader {
    id: header

    property bool outsideReading: false
    property bool selfCreated: false
    property bool editShow: false
    property string coverUrl
    property string name
    property string versionName
    property string uploadUser
    property string uploadDesc
    property var chapterNum: null
    property var editCoverAction: null
    property var renameAction: null
    property var shareAction: null

    width: parent ? parent.width : 0
    sourceComponent: outsideReading ? outsideForm : selfCreated ? selfForm : textbookForm

    Component {
        id: outsideForm
        OutsideReadingHeader {
            width: header.width
            coverUrl: header.coverUrl
            name: header.name
            chapterNum: header.chapterNum
            description: header.uploadDesc
        }
    }
    Component {
        id: selfForm
        ScanThingHeader {
            width: header.width
            coverUrl: header.coverUrl
            name: header.name
            uploadUser: header.uploadUser
            uploadDesc: header.uploadDesc
            editable: header.editShow
            editCoverAction: header.editCoverAction
            renameAction: header.renameAction
            shareAction: header.shareAction
        }
    }
    Component {
        id: textbookForm
        TextbookHeader {
            width: header.width
            coverUrl: header.coverUrl
            name: header.name
            versionName: header.versionName
            uploadUser: header.uploadUser
            uploadDesc: header.uploadDesc
        }
    }
}
