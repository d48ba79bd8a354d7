import QtQuick
import Movra.Core.Sizing

// The bar of the PK lobby and the props page: a GameNavBar whose middle is
// the player's header only when both a grade name and a grade action are
// given. `model` gives the header the player (avatarUrl, nickName).
GameNavBar {
    id: lobbyBar
    objectName: "wordGameLobbyNavBar"

    property string gradeName: ""
    property var gradeAction: null
    property QtObject model: null

    readonly property bool hasHeader: gradeName.length > 0 && typeof gradeAction === "function"

    barHeight: Math.max(44, Sizing.landscapeRpx(76))
    centerView: hasHeader ? header : null

    WordGameLobbyUserHeader {
        id: header
        visible: lobbyBar.hasHeader
        height: lobbyBar.barHeight
        avatarUrl: lobbyBar.model ? lobbyBar.model.avatarUrl : ""
        nickName: lobbyBar.model ? lobbyBar.model.nickName : ""
        gradeName: lobbyBar.gradeName
        foreground: lobbyBar.foreground
        tapAction: lobbyBar.gradeAction
    }
}
