import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// One side: avatar, gap, the progress bar over "count/total题" (the count in
// the side's accent); the opponent's is mirrored and aligned to the end.
Item {
    id: side

    property string avatar
    property bool opponent: false
    property real progress: 0
    property int count: 0
    property int questionCount: 0
    readonly property real avatarSize: Math.min(width * 0.4, Sizing.landscapeRpx(96))
    readonly property color accent: opponent ? Theme.gradients.contestSideColors.right
                                             : Theme.gradients.contestSideColors.left

    implicitHeight: Math.max(avatarSize, info.height)
    height: implicitHeight

    Row {
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: side.opponent ? undefined : parent.left
        anchors.right: side.opponent ? parent.right : undefined
        layoutDirection: side.opponent ? Qt.RightToLeft : Qt.LeftToRight
        spacing: Sizing.rpx(12)

        PkSideAvatar {
            size: side.avatarSize
            avatar: side.avatar
            opponent: side.opponent
        }
        Column {
            id: info
            anchors.verticalCenter: parent.verticalCenter
            width: side.width / 2
            spacing: Sizing.rpx(8)
            PkSideProgress {
                width: parent.width
                opponent: side.opponent
                progress: side.progress
            }
            Row {
                objectName: side.opponent ? "pkSideOpponentCount" : "pkSideSelfCount"
                anchors.left: side.opponent ? undefined : parent.left
                anchors.right: side.opponent ? parent.right : undefined
                readonly property string text: side.count + "/" + side.questionCount + "题"
                Text {
                    text: side.count
                    textFormat: Text.PlainText
                    color: side.accent
                    font.family: Theme.fontFamily
                    font.pixelSize: Math.max(12, Sizing.landscapeRpx(26))
                    font.weight: Font.Bold
                }
                Text {
                    text: "/" + side.questionCount + "题"
                    textFormat: Text.PlainText
                    color: "white"
                    font.family: Theme.fontFamily
                    font.pixelSize: Math.max(12, Sizing.landscapeRpx(26))
                }
            }
        }
    }
}
