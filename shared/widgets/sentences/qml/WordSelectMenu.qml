import QtQuick
import QtQuick.Controls.Basic as Controls
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// A dropdown over a few labels, opening below its trigger. A pick is only
// kept; when the menu closes, `menuStateChanged(false)` comes first and
// then `changed(index)` (also for the label already selected)
// (MenuPickState). Trigger styles: "capsule" (the selected label and an
// arrow in a cream capsule), "transparent" (the selected label, or the
// page's own `trigger`) and "edit" (the text "编辑"). Menu looks: "picture"
// (the select-bg picture) and "card" (a rounded, shadowed card with a
// divider under every entry); `dropdownShift` moves the menu further left
// and a `windowMargin` of 0 or more keeps it inside the window.
Item {
    id: menu
    objectName: "wordSelectMenu"

    property var items: []
    property int selectedIndex: -1
    property string triggerStyle: "capsule"
    property Component trigger: null
    property real dropdownWidth: Sizing.landscapeRpx(186)
    property real dropdownHeight: Sizing.landscapeRpx(400)
    property real itemHeight: Sizing.landscapeRpx(66)
    property real itemFontSize: Sizing.landscapeRpx(28)
    property real buttonFontSize: Sizing.landscapeRpx(28)
    property real buttonWidth: triggerStyle === "capsule" ? Sizing.landscapeRpx(136) : NaN
    property real borderWidth: Sizing.rpx(1)
    property real buttonPadding: triggerStyle === "transparent" ? Sizing.rpx(16) : Sizing.rpx(22)
    property real arrowGap: triggerStyle === "capsule" ? Sizing.rpx(10) : Sizing.rpx(8)
    property real buttonHeight: NaN
    property real dropdownShift: 0
    property real windowMargin: -1
    property string menuLook: "picture"
    property color itemColor: Theme.colors.textHint
    property color selectedItemColor: Theme.colors.brandOrange

    signal changed(int index)
    signal menuStateChanged(bool open)

    readonly property bool menuOpen: picks.menuOpen
    readonly property string selectedLabel: selectedIndex >= 0 && selectedIndex < items.length ? items[selectedIndex] : ""
    readonly property string arrowAsset: "assets/image/word-book/index/grey-" + (menuOpen ? "top" : "bottom") + "-arrow.png"

    function open() { popup.open() }
    function pickRow(index) {
        picks.pick(index)
        popup.close()
    }

    implicitWidth: triggerBox.width
    implicitHeight: triggerBox.height

    MenuPickState {
        id: picks
        onMenuStateChanged: function(open) { menu.menuStateChanged(open) }
        onChanged: function(index) { menu.changed(index) }
    }

    Rectangle {
        id: triggerBox
        objectName: "menuTrigger"
        width: !isNaN(menu.buttonWidth) ? menu.buttonWidth : triggerRow.implicitWidth + 2 * menu.buttonPadding
        height: !isNaN(menu.buttonHeight) ? menu.buttonHeight
                : menu.triggerStyle === "transparent" ? triggerRow.implicitHeight : Sizing.landscapeRpx(54)
        radius: menu.triggerStyle === "transparent" ? Sizing.rpx(8) : Sizing.rpx(16)
        color: menu.triggerStyle === "transparent" || menu.triggerStyle === "edit" && menu.trigger === null
               ? "transparent" : Theme.colors.menuHighlight
        border.width: menu.triggerStyle === "capsule" && menu.trigger === null ? menu.borderWidth : 0
        border.color: Theme.colors.brandOrange

        Loader {
            anchors.centerIn: parent
            active: menu.trigger !== null
            sourceComponent: menu.trigger
        }

        Row {
            id: triggerRow
            visible: menu.trigger === null
            anchors.verticalCenter: parent.verticalCenter
            x: menu.triggerStyle === "capsule" ? (parent.width - width) / 2 : menu.buttonPadding
            spacing: menu.arrowGap

            Text {
                objectName: "menuTriggerLabel"
                anchors.verticalCenter: parent.verticalCenter
                rightPadding: menu.triggerStyle === "edit" ? 12 : 0
                text: menu.triggerStyle === "edit" ? "编辑" : menu.selectedLabel
                textFormat: Text.PlainText
                color: Theme.colors.brandOrange
                font.family: Theme.fontFamily
                font.pixelSize: menu.buttonFontSize
            }
            AppImage {
                visible: menu.triggerStyle !== "edit"
                anchors.verticalCenter: parent.verticalCenter
                width: menu.triggerStyle === "transparent" ? 12 : Sizing.landscapeRpx(24)
                height: width
                imageWidth: width
                imageHeight: width
                fit: "contain"
                asset: menu.arrowAsset
            }
        }

        TapHandler { onTapped: popup.opened ? popup.close() : popup.open() }
    }

    Controls.Popup {
        id: popup
        objectName: "wordSelectPopup"
        y: triggerBox.height + (menu.triggerStyle === "transparent" ? 4 : 0)
        x: triggerBox.width - width - menu.dropdownShift
        width: menu.dropdownWidth
        height: menu.dropdownHeight
        margins: menu.windowMargin
        padding: 0
        topPadding: menu.menuLook === "card" ? 0 : Sizing.rpx(40)
        leftPadding: menu.menuLook === "card" ? 0 : Sizing.rpx(10)
        rightPadding: menu.menuLook === "card" ? 0 : Sizing.rpx(10)
        bottomPadding: 0
        // A press on the trigger leaves the closing to its tap: closed on the
        // press, the menu would open again on the release.
        closePolicy: Controls.Popup.CloseOnPressOutsideParent | Controls.Popup.CloseOnEscape
        onOpened: picks.setMenuOpen(true)
        onClosed: picks.setMenuOpen(false)

        background: Item {
            AppImage {
                visible: menu.menuLook !== "card"
                asset: visible ? "assets/image/word-book/index/select-bg.png" : ""
                fit: "fill"
                imageWidth: popup.width
                imageHeight: popup.height
            }
            DecoratedBox {
                objectName: "wordSelectCard"
                visible: menu.menuLook === "card"
                anchors.fill: parent
                color: Theme.colors.surface
                radius: Sizing.rpx(10)
                shadows: [{ color: Qt.rgba(0, 0, 0, 26 / 255), offset: Qt.point(0, Sizing.rpx(6)),
                            blur: Sizing.rpx(19), spread: 0 }]
            }
        }

        contentItem: Flickable {
            clip: true
            contentHeight: rows.height
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: rows
                width: parent.width
                Repeater {
                    model: menu.items
                    Item {
                        objectName: "menuRow" + index
                        width: rows.width
                        height: menu.itemHeight
                        Text {
                            anchors.centerIn: parent
                            text: modelData
                            textFormat: Text.PlainText
                            color: index === menu.selectedIndex ? menu.selectedItemColor : menu.itemColor
                            font.family: Theme.fontFamily
                            font.pixelSize: menu.itemFontSize
                        }
                        Rectangle {
                            visible: index < menu.items.length - 1 || menu.menuLook === "card"
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            color: Qt.rgba(0, 0, 0, 26 / 255)
                        }
                        // Grabbed at the press, so nothing under the menu
                        // takes the tap as well.
                        TapHandler {
                            gesturePolicy: TapHandler.ReleaseWithinBounds
                            onTapped: menu.pickRow(index)
                        }
                    }
                }
            }
        }
    }
}
