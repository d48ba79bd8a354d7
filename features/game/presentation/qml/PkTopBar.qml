import QtQuick
import Movra.Core.Sizing
import Movra.Features.Game

// Both sides across the width: the pupil at the left (40 %), "vs" in the
// middle, the opponent at the right (40 %). Missing avatars show the
// default one.
Item {
    id: bar
    objectName: "pkTopBar"

    property var selfAvatar
    property var opponentAvatar
    property real selfProgress: 0
    property real opponentProgress: 0
    property int selfCount: 0
    property int opponentCount: 0
    property int questionCount: 0

    implicitHeight: Math.max(selfSide.height, vs.height)

    PkSide {
        id: selfSide
        objectName: "pkTopBarSelf"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width * 0.4
        avatar: PkViewTexts.avatar(bar.selfAvatar)
        progress: bar.selfProgress
        count: bar.selfCount
        questionCount: bar.questionCount
    }
    Image {
        id: vs
        objectName: "pkTopBarVs"
        anchors.centerIn: parent
        width: Math.min(parent.width * 0.18, Sizing.landscapeRpx(110))
        height: width
        fillMode: Image.PreserveAspectFit
        source: "qrc:/assets/image/game/candy/vs.png"
        sourceSize: Qt.size(160, 160)
    }
    PkSide {
        objectName: "pkTopBarOpponent"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width * 0.4
        opponent: true
        avatar: PkViewTexts.avatar(bar.opponentAvatar)
        progress: bar.opponentProgress
        count: bar.opponentCount
        questionCount: bar.questionCount
    }
}
