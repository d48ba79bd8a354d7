import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The lobby's scrolling content: the title with "规则说明", the four game
// cards (two a row, four in the tablet landscape layout), the rank-list
// button; and over it, at the right edge, the props entry.
Item {
    id: content
    objectName: "wordGameLobbyContent"

    property var rulesAction: null
    property var cardAction: null
    property var rankAction: null
    property var propsAction: null

    readonly property bool landscape: Sizing.isPadLandscape
    readonly property int columns: landscape ? 4 : 2

    function call(action, argument) {
        if (typeof action === "function")
            action(argument)
    }

    Flickable {
        id: scroll
        objectName: "wordGameLobbyScroll"
        anchors.fill: parent
        contentHeight: column.height + Sizing.rpx(60)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: scroll.width
            spacing: Sizing.rpx(24)

            Item { width: 1; height: Sizing.rpx(20) }
            Image {
                objectName: "wordGameLobbyTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Sizing.windowWidth * (content.landscape ? 0.5 : 0.7)
                height: width * 220 / 720
                source: "qrc:/assets/image/game/title.png"
                sourceSize: Qt.size(720, 220)
                fillMode: Image.PreserveAspectFit
            }
            Item {
                objectName: "wordGameLobbyRules"
                anchors.horizontalCenter: parent.horizontalCenter
                width: rulesText.implicitWidth + 24
                height: rulesText.implicitHeight + 12
                Text {
                    id: rulesText
                    anchors.centerIn: parent
                    text: "规则说明"
                    textFormat: Text.PlainText
                    color: Theme.colors.white
                    font.family: Theme.fontFamily
                    font.pixelSize: Math.max(13, Sizing.landscapeRpx(28))
                    font.underline: true
                }
                TapHandler {
                    gesturePolicy: TapHandler.WithinBounds
                    onTapped: content.call(content.rulesAction)
                }
            }
            Grid {
                id: grid
                objectName: "wordGameLobbyCardGrid"
                anchors.horizontalCenter: parent.horizontalCenter
                columns: content.columns
                spacing: Sizing.rpx(content.landscape ? 16 : 30)
                // Four in a row in landscape, kept low enough for the title above.
                readonly property real cardWidth: (Math.min(column.width * (content.landscape ? 0.62 : 0.84),
                                                            content.landscape ? 1100 : 900)
                                                   - spacing * (columns - 1)) / columns
                Repeater {
                    model: 4
                    WordGameLobbyCardItem {
                        objectName: "wordGameLobbyCard" + index
                        width: grid.cardWidth
                        picture: "assets/image/game/card" + (index + 1) + ".png"
                        tapAction: function() { content.call(content.cardAction, index) }
                    }
                }
            }
            Image {
                objectName: "wordGameLobbyRankButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(Sizing.windowWidth * 0.45, 320)
                height: width * 130 / 420
                source: "qrc:/assets/image/game/btn.png"
                sourceSize: Qt.size(420, 130)
                TapHandler {
                    gesturePolicy: TapHandler.WithinBounds
                    onTapped: content.call(content.rankAction)
                }
            }
        }
    }

    Rectangle {
        objectName: "wordGameLobbyMyProp"
        anchors.right: parent.right
        y: Sizing.windowHeight * 0.1
        width: propRow.width + Sizing.rpx(40)
        height: Math.max(28, Sizing.landscapeRpx(56))
        radius: height / 2
        color: Qt.rgba(0, 0, 0, 0.25)
        Row {
            id: propRow
            anchors.centerIn: parent
            spacing: 2
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "我的道具"
                textFormat: Text.PlainText
                color: Theme.colors.white
                font.family: Theme.fontFamily
                font.pixelSize: Math.max(12, Sizing.landscapeRpx(24))
            }
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 12
                height: 12
                source: "qrc:/assets/image/game/right.png"
                sourceSize: Qt.size(32, 32)
            }
        }
        TapHandler {
            gesturePolicy: TapHandler.WithinBounds
            onTapped: content.call(content.propsAction)
        }
    }
}
