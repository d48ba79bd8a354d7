import QtQuick
import QtQuick.Controls

// A side drawer of a BackgroundScaffold. In a file of its own, loaded with
// the first drawer a page gives, so that the styled controls and their
// style's plug-ins load then and not with every page.
Drawer {
    // The scaffold it slides over; trailing: the end drawer.
    property Item scaffold: null
    property bool trailing: false

    parent: scaffold
    edge: trailing ? Qt.RightEdge : Qt.LeftEdge
    height: scaffold !== null ? scaffold.height : 0
    interactive: scaffold !== null && (trailing ? scaffold.endDrawer : scaffold.drawer) !== null
    onOpened: if (scaffold !== null) scaffold.drawerToggled(true)
    onClosed: if (scaffold !== null) scaffold.drawerToggled(false)
}
