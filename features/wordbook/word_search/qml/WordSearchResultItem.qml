import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// One hit or recent search: the word with the typed text highlighted
// (`spans`: [{ text, highlighted }]) over its meanings. A tap calls `tapAction`.
Item {
    id: row
    objectName: "wordSearchResultItem"

    property var spans: []
    property string meaning: ""
    property var tapAction: null

    implicitHeight: column.implicitHeight + 2 * Sizing.dw(12, 10, 12)

    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }
    readonly property string styledWord: {
        let html = ""
        for (const span of row.spans) {
            const piece = escaped(span.text)
            html += span.highlighted ? "<font color=\"" + Theme.colors.brandOrange + "\">" + piece + "</font>" : piece
        }
        return html
    }

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: Sizing.dw(4, 3, 4)
        EnText {
            objectName: "wordSearchResultWord"
            width: parent.width
            text: row.styledWord
            textFormat: Text.StyledText
            baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.dw(18, 16, 18), bold: true })
            color: Theme.colors.textTitle
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            objectName: "wordSearchResultMeaning"
            width: parent.width
            text: row.meaning
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(14, 12, 14)
            color: Theme.colors.textSecondary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.colors.divider
    }
    TapHandler { onTapped: if (typeof row.tapAction === "function") row.tapAction() }
}
