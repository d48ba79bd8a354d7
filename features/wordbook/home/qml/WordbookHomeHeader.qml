import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.Home

// The strip at the top of the home tab: the pupil's entry on the left, the
// search entry on the right. Phone and tablet portrait share one layout,
// tablet landscape has its own; the bottom inset makes room for a worn
// frame. The header follows the login and the user record by itself.
Item {
    id: header
    objectName: "wordbookHomeHeader"

    property var userAction: null
    property var searchAction: null
    // The user entry: the account dropdown opens next to it.
    readonly property Item userEntry: user
    readonly property alias model: userModel
    readonly property int layoutMode: Sizing.isPadLandscape ? 2 : Sizing.isPad ? 1 : 0
    readonly property bool landscape: layoutMode === 2

    WordbookHeaderModel { id: userModel; layoutMode: header.layoutMode }

    readonly property real topInset: Sizing.dw(9, 6, 9)
    readonly property real bottomInset: Sizing.dw(userModel.bottomSpacing, userModel.bottomSpacing,
                                                  userModel.bottomSpacing)

    implicitHeight: topInset + Math.max(user.implicitHeight, search.implicitHeight) + bottomInset

    Item {
        id: userBox
        x: 0
        y: header.topInset
        width: Sizing.dw(190.5, 127, 190.5)
        height: user.implicitHeight
        HeaderUserEntry {
            id: user
            profile: userModel
            width: header.landscape ? parent.width : Math.min(implicitWidth, parent.width)
            height: implicitHeight
            tapAction: function() { if (typeof header.userAction === "function") header.userAction(user) }
        }
    }

    HeaderSearchEntry {
        id: search
        readonly property real wanted: header.landscape ? Sizing.dw(739, 739, 739) : Sizing.dw(376.5, 210, 376.5)
        x: userBox.x + userBox.width + Sizing.dw(15, 10, 15)
        anchors.verticalCenter: userBox.verticalCenter
        width: Math.max(0, Math.min(wanted, header.width - x))
        tapAction: header.searchAction
    }
}
