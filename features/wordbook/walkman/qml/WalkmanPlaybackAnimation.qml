import QtQuick
import Movra.Core.Sizing

// What shows while the card is hidden: the moving read-out picture while
// the loop runs, the still one otherwise.
// Property: moving.
Item {
    id: animation
    objectName: "walkmanPlaybackAnimation"

    property bool moving: false

    AnimatedImage {
        objectName: "walkmanMovingPicture"
        anchors.centerIn: parent
        visible: animation.moving
        playing: visible
        width: Sizing.rpx(360)
        height: width
        fillMode: Image.PreserveAspectFit
        source: "qrc:/assets/gif/read-sentences.gif"
    }
    Image {
        objectName: "walkmanStillPicture"
        anchors.centerIn: parent
        visible: !animation.moving
        width: Sizing.rpx(360)
        height: width
        fillMode: Image.PreserveAspectFit
        source: "qrc:/assets/image/word-book/walkman/read-sentences.png"
    }
}
