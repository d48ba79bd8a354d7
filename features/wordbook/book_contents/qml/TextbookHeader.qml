import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The header of a catalogue textbook: cover, name, edition line, and one
// wrapping line with the uploader and the upload description.
HeaderShell {
    id: header
    objectName: "textbookHeader"

    property string coverUrl
    property string name
    property string versionName
    property string uploadUser
    property string uploadDesc

    cover: BookCoverView { coverUrl: header.coverUrl }

    BookNameText { name: header.name }
    Item { width: 1; height: Sizing.dw(8, 6); visible: header.versionName !== "" }
    Text {
        objectName: "textbookEdition"
        visible: header.versionName !== ""
        width: parent.width
        text: header.versionName
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.colors.textPrimary
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.dw(14, 13)
    }
    Item { width: 1; height: Sizing.dw(8, 6); visible: uploadFlow.visible }
    Flow {
        id: uploadFlow
        visible: header.uploadUser !== "" || header.uploadDesc !== ""
        width: parent.width
        spacing: Sizing.dw(8, 6)
        UploaderRow { visible: header.uploadUser !== ""; uploader: header.uploadUser }
        Text {
            visible: header.uploadDesc !== ""
            width: Math.min(implicitWidth, parent.width)
            wrapMode: Text.Wrap
            text: header.uploadDesc
            textFormat: Text.PlainText
            color: Theme.colors.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(13, 12)
        }
    }
}
