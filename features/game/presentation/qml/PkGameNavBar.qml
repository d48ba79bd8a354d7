import QtQuick
import Movra.Router

// A battle's bar (44 high): the title, the back action (the quit question)
// and the music button, "play.png" while the music is on, "play1.png" off.
CommonNavBar {
    id: pkBar
    objectName: "pkGameNavBar"

    property bool musicOn: true
    property var musicAction: null

    barHeight: 44
    backIconColor: "white"
    titleStyle: ({ color: "white" })
    actions: [
        Item {
            objectName: "pkGameNavMusic"
            width: 44
            height: pkBar.barHeight
            Image {
                objectName: pkBar.musicOn ? "pkGameNavMusicOn" : "pkGameNavMusicOff"
                anchors.centerIn: parent
                width: 28
                height: 28
                source: pkBar.musicOn ? "qrc:/assets/image/game/play.png" : "qrc:/assets/image/game/play1.png"
                sourceSize: Qt.size(64, 64)
            }
            TapHandler {
                onTapped: if (typeof pkBar.musicAction === "function") pkBar.musicAction()
            }
        }
    ]
}
