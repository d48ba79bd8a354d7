import QtQuick
import QtQuick.Controls as Controls
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The cover choice of a player: the shown option's glyph (at 60 % while the
// first option is shown) opens a menu to its left of every option, glyph
// and label. A pick is only kept; once the menu has closed it goes to
// `selectAction` (closing without a pick calls nothing). The shown index
// follows `selectedIndex` only: the caller's state moves the button.
Item {
    id: dropdown
    objectName: "coverDropdownButton"

    // CoverOption items.
    property list<QtObject> options
    property int selectedIndex: 0
    // Called with the picked index.
    property var selectAction: null
    property real iconSize: Sizing.calcWidth(44)
    property real menuWidth: Sizing.calcWidth(260)
    property real itemHeight: Sizing.calcWidth(80)
    property real itemIconSize: Sizing.calcWidth(36)
    property real labelSize: Sizing.calcWidth(28)

    readonly property bool menuOpen: picks.menuOpen
    readonly property var shownOption: selectedIndex >= 0 && selectedIndex < options.length ? options[selectedIndex]
                                                                                            : null

    function open() { popup.open() }
    function pickRow(index) {
        picks.pick(index)
        popup.close()
    }

    implicitWidth: iconSize
    implicitHeight: iconSize

    MenuPickState {
        id: picks
        onChanged: function(index) { if (dropdown.selectAction) dropdown.selectAction(index) }
    }

    StudyIcon {
        objectName: "coverDropdownGlyph"
        anchors.fill: parent
        glyph: dropdown.shownOption ? dropdown.shownOption.glyph : ""
        opacity: dropdown.selectedIndex === 0 ? 0.6 : 1
    }

    TapHandler { onTapped: popup.opened ? popup.close() : popup.open() }

    Controls.Popup {
        id: popup
        objectName: "coverDropdownMenu"
        x: dropdown.width - width
        y: dropdown.height + 4
        width: dropdown.menuWidth
        height: dropdown.options.length * dropdown.itemHeight
        padding: 0
        margins: 0
        closePolicy: Controls.Popup.CloseOnPressOutsideParent | Controls.Popup.CloseOnEscape
        onOpened: picks.setMenuOpen(true)
        onClosed: picks.setMenuOpen(false)

        background: DecoratedBox {
            color: Theme.colors.surface
            radius: Sizing.rpx(10)
            shadows: [{ color: Qt.rgba(0, 0, 0, 26 / 255), offset: Qt.point(0, Sizing.rpx(6)),
                        blur: Sizing.rpx(19), spread: 0 }]
        }

        contentItem: Column {
            Repeater {
                model: dropdown.options.length
                Item {
                    id: row
                    objectName: "coverOption" + index
                    required property int index
                    readonly property bool selected: index === dropdown.selectedIndex
                    width: popup.width
                    height: dropdown.itemHeight

                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        x: Sizing.rpx(20)
                        width: parent.width - 2 * x
                        spacing: Sizing.rpx(12)
                        StudyIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: dropdown.itemIconSize
                            height: dropdown.itemIconSize
                            glyph: dropdown.options[row.index].glyph
                            active: row.selected
                        }
                        Text {
                            objectName: "coverOptionLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - dropdown.itemIconSize - parent.spacing
                            text: dropdown.options[row.index].label
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: row.selected ? Theme.colors.brandOrange : Theme.colors.textSecondary
                            font.family: Theme.fontFamily
                            font.pixelSize: Math.max(1, Math.round(dropdown.labelSize))
                        }
                    }
                    TapHandler {
                        gesturePolicy: TapHandler.ReleaseWithinBounds
                        onTapped: dropdown.pickRow(row.index)
                    }
                }
            }
        }
    }
}
