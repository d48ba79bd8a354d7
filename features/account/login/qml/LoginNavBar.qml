import QtQuick
import Movra.Features.Account.Login
import Movra.Shared.Widgets

// The page bar of the login page: a back arrow only. Back goes one step
// back when the router can go back and does nothing otherwise.
CommonNavBar {
    id: bar
    objectName: "loginNavBar"

    property LoginPageLogic logic

    backAction: function() { if (bar.logic) bar.logic.back() }
}
