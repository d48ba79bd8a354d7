import QtQuick
import Movra.Features.Account.Login
import Movra.Features.Common

// The page bar of the login page: a back arrow only. Back goes one step
// back when the router can go back and does nothing otherwise.
CommonNavBar {
    id: bar
    objectName: "loginNavBar"

    property LoginPageLogic logic

    onBack: if (bar.logic) bar.logic.back()
}
