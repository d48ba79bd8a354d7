import QtQuick
import Movra.Shared.Widgets

// The bar of the game: the back arrow, the progress "matched/total" right
// after it, and the title "消消乐".
CommonNavBar {
    objectName: "candyRushNavBar"

    property int matched: 0
    property int total: 0

    title: "消消乐"
    leftText: matched + "/" + total
}
