import QtQuick
import Movra.Router

// The PK pages' bar: the common bar with the back action, an optional
// middle view and, at the right, the games badge and the gold badge ("0"
// without a balance).
CommonNavBar {
    id: gameBar
    objectName: "gameNavBar"

    property int gamesCount: 0
    property var goldBalance: null
    property var gamesAction: null
    property var goldAction: null
    property bool badgeStyle: false
    property color foreground: "white"

    backIconColor: foreground
    expandCenter: true
    centerGap: 8
    actions: [
        Row {
            height: gameBar.barHeight
            spacing: 8
            GameNavBadge {
                objectName: "gameNavGamesBadge"
                anchors.verticalCenter: parent.verticalCenter
                icon: "assets/image/game/count.png"
                value: gameBar.gamesCount
                styleFlag: gameBar.badgeStyle
                foreground: gameBar.foreground
                tapAction: gameBar.gamesAction
            }
            GameNavBadge {
                objectName: "gameNavGoldBadge"
                anchors.verticalCenter: parent.verticalCenter
                icon: "assets/image/game/gold.png"
                value: gameBar.goldBalance
                absentText: "0"
                styleFlag: gameBar.badgeStyle
                foreground: gameBar.foreground
                tapAction: gameBar.goldAction
            }
        }
    ]
}
