import QtQuick
import Movra.Core.Sizing

// The match overlay over the whole page; it takes every touch. Two halves
// of the static host slide in from the sides (1500 ms, ease-out) each time
// a match starts; once matched, the player's side stands at the left, 10 %
// of the height from the top, the opposing side at the right, 10 % from
// the bottom, each 40 % of the width.
Item {
    id: overlay
    objectName: "wordGameLobbyMatchOverlay"

    // The WordGameLobbyPageModel.
    property QtObject model: null

    readonly property bool landscape: Sizing.isPadLandscape
    readonly property bool team: model ? model.gameIndex === 2 : false

    MouseArea {
        objectName: "wordGameLobbyMatchBarrier"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        preventStealing: true
        onWheel: function(wheel) { wheel.accepted = true }
    }

    Image {
        id: leftHalf
        objectName: "wordGameLobbyLeftHalf"
        width: overlay.width
        height: overlay.height
        x: -overlay.width
        source: overlay.model ? overlay.model.pkPicture(overlay.landscape ? "l-p.png" : "p.png") : ""
        fillMode: Image.PreserveAspectCrop
    }
    Image {
        id: rightHalf
        objectName: "wordGameLobbyRightHalf"
        width: overlay.width
        height: overlay.height
        x: overlay.width
        source: overlay.model ? overlay.model.pkPicture(overlay.landscape ? "l-k.png" : "k.png") : ""
        fillMode: Image.PreserveAspectCrop
    }
    ParallelAnimation {
        id: slide
        NumberAnimation { target: leftHalf; property: "x"; from: -overlay.width; to: 0; duration: 1500; easing.type: Easing.OutCubic }
        NumberAnimation { target: rightHalf; property: "x"; from: overlay.width; to: 0; duration: 1500; easing.type: Easing.OutCubic }
    }
    Connections {
        target: overlay.model
        function onMatchStarted() { slide.restart() }
    }
    onWidthChanged: if (!slide.running && overlay.visible) { leftHalf.x = 0; rightHalf.x = 0 }

    WordGameLobbyPkUser {
        objectName: "wordGameLobbyOwnSide"
        visible: overlay.model ? overlay.model.matched : false
        x: 0
        y: overlay.height * 0.1
        width: overlay.width * 0.4
        opponent: false
        team: overlay.team
        user: overlay.model ? overlay.model.leftUser : ({})
        members: overlay.model ? overlay.model.ownTeam : []
        shownCount: overlay.model ? overlay.model.ownShown : 0
    }
    WordGameLobbyPkUser {
        objectName: "wordGameLobbyOpponentSide"
        visible: overlay.model ? overlay.model.matched : false
        x: overlay.width - width
        y: overlay.height * 0.9 - height
        width: overlay.width * 0.4
        opponent: true
        team: overlay.team
        user: overlay.model ? overlay.model.rightUser : ({})
        members: overlay.model ? overlay.model.opponentTeam : []
        shownCount: overlay.model ? overlay.model.opponentShown : 0
    }
}
