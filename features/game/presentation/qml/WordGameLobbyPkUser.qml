import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// One side of a match. One-to-one: the avatar (140 landscape rpx) and the
// name, or "匹配中..." without one. Team: the avatars of the members shown
// so far and a band in the team gradient (reversed for the opposing side)
// reading "准备开始" once the whole team is shown, "寻找中" before.
Item {
    id: side

    property bool opponent: false
    property bool team: false
    // {avatar, name}; empty for none.
    property var user: ({})
    property var members: []
    property int shownCount: 0

    readonly property int visibleCount: Math.max(0, Math.min(shownCount, members.length))
    readonly property bool allShown: members.length > 0 && visibleCount === members.length
    readonly property var visibleMembers: members.slice(0, visibleCount)
    readonly property real avatarSize: Sizing.landscapeRpx(140)
    readonly property real memberSize: Math.min(avatarSize * 0.8, side.width / 3.4)

    height: team ? teamColumn.height : soloColumn.height

    Column {
        id: soloColumn
        visible: !side.team
        width: parent.width
        spacing: Sizing.rpx(16)
        AppAvatar {
            anchors.horizontalCenter: parent.horizontalCenter
            size: side.avatarSize
            url: side.user && side.user.avatar ? side.user.avatar : ""
            defaultAsset: "assets/image/my/default-head.png"
            backgroundColor: "white"
        }
        Text {
            objectName: "wordGameLobbyPkUserName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: side.user && side.user.name ? side.user.name : "匹配中..."
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.colors.white
            font.family: Theme.fontFamily
            font.pixelSize: Math.max(14, Sizing.landscapeRpx(30))
            font.weight: Font.Bold
        }
    }
    Column {
        id: teamColumn
        visible: side.team
        width: parent.width
        spacing: Sizing.rpx(16)
        Row {
            objectName: "wordGameLobbyTeamAvatars"
            anchors.horizontalCenter: parent.horizontalCenter
            height: side.memberSize
            spacing: Sizing.rpx(10)
            Repeater {
                model: side.visibleMembers
                AppAvatar {
                    size: side.memberSize
                    url: modelData && modelData.avatar ? modelData.avatar : ""
                    defaultAsset: "assets/image/my/default-head.png"
                    backgroundColor: "white"
                }
            }
        }
        DecoratedBox {
            objectName: "wordGameLobbyTeamBanner"
            width: parent.width
            height: Math.max(30, Sizing.landscapeRpx(60))
            radius: height / 2
            gradient: side.opponent ? Theme.gradients.teamBannerReverse : Theme.gradients.teamBannerGradient
            Text {
                anchors.centerIn: parent
                text: side.allShown ? "准备开始" : "寻找中"
                textFormat: Text.PlainText
                color: Theme.colors.white
                font.family: Theme.fontFamily
                font.pixelSize: Math.max(14, Sizing.landscapeRpx(30))
                font.weight: Font.Bold
            }
        }
    }
}
