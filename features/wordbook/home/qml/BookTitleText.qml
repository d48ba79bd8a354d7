import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.Home

// The book name on one line with an ellipsis ("-" shown as a blank); the
// whole text is the tap target.
EnText {
    id: title
    objectName: "bookTitleText"

    property var name
    property real fontSize: 16
    property var tapAction: null

    text: WordbookHomeRules.normalizeTitle(name)
    elide: Text.ElideRight
    maximumLineCount: 1
    color: Theme.colors.textTitle
    baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: fontSize, weight: Font.DemiBold })
    lineHeight: 1

    MouseArea {
        anchors.fill: parent
        enabled: typeof title.tapAction === "function"
        onClicked: title.tapAction()
    }
}
