import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// The player in the PK bar: the avatar, the nickname on one line (at most
// 270 rpx) with the small triangle, and under it the grade name when there
// is one. A tap anywhere calls the grade action.
Item {
    id: header
    objectName: "wordGameLobbyUserHeader"

    property string avatarUrl: ""
    property string nickName: ""
    property string gradeName: ""
    property color foreground: "white"
    property var tapAction: null

    readonly property real avatarSize: Math.max(34, Sizing.landscapeRpx(76))

    implicitWidth: row.width
    width: implicitWidth

    Row {
        id: row
        height: parent.height
        spacing: Math.max(6, Sizing.landscapeRpx(12))

        AppAvatar {
            objectName: "wordGameLobbyAvatar"
            anchors.verticalCenter: parent.verticalCenter
            size: header.avatarSize
            url: header.avatarUrl
            defaultAsset: "assets/image/my/default-head.png"
            backgroundColor: "white"
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            Row {
                spacing: 4
                Text {
                    objectName: "wordGameLobbyNickName"
                    width: Math.min(implicitWidth, Sizing.rpx(270))
                    text: header.nickName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: header.foreground
                    font.family: Theme.fontFamily
                    font.pixelSize: Math.max(13, Sizing.landscapeRpx(28))
                    font.weight: Font.Bold
                }
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 10
                    height: 10
                    source: "qrc:/assets/image/game/triangle.png"
                    sourceSize: Qt.size(24, 24)
                }
            }
            Text {
                objectName: "wordGameLobbyGradeName"
                visible: header.gradeName.length > 0
                text: header.gradeName
                textFormat: Text.PlainText
                color: header.foreground
                opacity: 0.9
                font.family: Theme.fontFamily
                font.pixelSize: Math.max(11, Sizing.landscapeRpx(22))
            }
        }
    }
    TapHandler {
        gesturePolicy: TapHandler.WithinBounds
        onTapped: if (typeof header.tapAction === "function") header.tapAction()
    }
}
