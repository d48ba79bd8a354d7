import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// One book of the catalogue or the book sheet: its cover and texts in a row,
// a thin border and soft shadow in the primary colour, tinted when the book
// is the current one, with "正在学" over the bottom right corner. The whole
// card is the tap target.
Item {
    id: card
    objectName: "bookCard"

    property var book: ({})
    property bool isCurrent: false
    signal tapped()

    implicitHeight: Sizing.landscapeRpx(190)

    DecoratedBox {
        id: frame
        anchors.fill: parent
        radius: Sizing.landscapeRpx(16)
        color: card.isCurrent ? Theme.colors.orangeTintBackground : Theme.colors.surface
        borderColor: Qt.rgba(Theme.colors.brandOrange.r, Theme.colors.brandOrange.g, Theme.colors.brandOrange.b, 0.35)
        borderWidth: 1
        shadows: [{ color: Qt.rgba(Theme.colors.brandOrange.r, Theme.colors.brandOrange.g,
                                   Theme.colors.brandOrange.b, 0.12),
                    offset: Qt.point(0, 2), blur: 8, spread: 0 }]
    }
    Row {
        anchors.fill: parent
        anchors.margins: Sizing.landscapeRpx(20)
        spacing: Sizing.landscapeRpx(22)

        BookCover {
            id: cover
            height: parent.height
            width: height * 0.75
            book: card.book
        }
        BookInfo {
            width: parent.width - cover.width - parent.spacing
            height: parent.height
            book: card.book
        }
    }
    // Made only for the current book's card.
    Loader {
        active: card.isCurrent
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: Sizing.landscapeRpx(16)
        anchors.bottomMargin: Sizing.landscapeRpx(16)
        sourceComponent: SelectedBadge {}
    }
    TapHandler {
        onTapped: card.tapped()
    }
}
