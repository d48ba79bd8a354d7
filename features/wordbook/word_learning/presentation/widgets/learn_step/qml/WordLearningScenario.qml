import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme
import Movra.VantoImage

// The word's scene: the video's cover with a play mark (a tap calls
// `tapped`) and, outside the phone layout, the word picture beside or under
// it. Without a cover nothing is shown. `standalone` false: the second page
// behind the mode selector, the cover cropped to a fixed height.
// `maxHeight`: the room a standalone scene may take; a cover taller than
// that is cropped to it (to half its own height at the least).
Item {
    id: scene

    property string coverUrl: ""
    property string pictureUrl: ""
    property bool standalone: false
    property real maxHeight: Infinity

    signal tapped()

    readonly property bool shown: coverUrl !== ""
    readonly property bool withPicture: !Sizing.isPhonePortrait && pictureUrl !== ""
    readonly property real fixedHeight: 250 - Sizing.calcWidth(Sizing.isPhonePortrait ? 230 : 130)
    readonly property real share: Sizing.isPadLandscape ? 1 : Sizing.isPad ? 0.6 : 0.8

    implicitWidth: parent ? parent.width : 0
    implicitHeight: !shown ? 0 : standalone ? standaloneBox.height : parent ? parent.height : fixedHeight
    visible: shown

    component PlayMark: Rectangle {
        anchors.centerIn: parent
        width: Sizing.rpx(90)
        height: width
        radius: width / 2
        color: Qt.rgba(1, 1, 1, 0.86)
        Canvas {
            anchors.centerIn: parent
            width: parent.width * 0.4
            height: width
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.fillStyle = Theme.colors.brandOrange
                ctx.beginPath()
                ctx.moveTo(width * 0.2, 0)
                ctx.lineTo(width, height / 2)
                ctx.lineTo(width * 0.2, height)
                ctx.closePath()
                ctx.fill()
            }
        }
    }

    component Cover: Item {
        id: cover
        property real coverWidth: 0
        property real coverHeight: NaN
        width: coverWidth
        height: image.height
        AppImage {
            id: image
            objectName: "sceneCover"
            url: scene.coverUrl
            imageWidth: cover.coverWidth
            imageHeight: cover.coverHeight
            fit: isNaN(cover.coverHeight) ? "fitWidth" : "cover"
            borderRadius: Sizing.rpx(18)
        }
        PlayMark {}
        TapHandler { onTapped: scene.tapped() }
    }

    // Standing alone: full width at natural height, the picture beside it
    // (landscape) or under it (tablet portrait).
    Item {
        id: standaloneBox
        visible: scene.standalone
        anchors.horizontalCenter: parent.horizontalCenter
        width: scene.width * scene.share
        height: Sizing.isPadLandscape || !scene.withPicture ? aloneCover.height
                : aloneCover.height + Sizing.rpx(20) + underPicture.height

        Cover {
            id: aloneCover
            readonly property real room: scene.maxHeight - (Sizing.isPadLandscape || !scene.withPicture ? 0
                                                            : Sizing.rpx(20) + underPicture.height)
            readonly property real naturalHeight: natural.found && natural.pixelWidth > 0
                                                  ? coverWidth * natural.pixelHeight / natural.pixelWidth : NaN
            coverWidth: scene.withPicture && Sizing.isPadLandscape ? (standaloneBox.width - Sizing.rpx(15)) / 2
                                                                    : standaloneBox.width
            coverHeight: naturalHeight > room ? Math.max(room, naturalHeight / 2) : NaN

            NetworkImageSizeLookup {
                id: natural
                url: scene.standalone && isFinite(scene.maxHeight) ? scene.coverUrl : ""
            }
        }
        AppImage {
            objectName: "scenePicture"
            visible: scene.withPicture && Sizing.isPadLandscape
            x: aloneCover.width + Sizing.rpx(15)
            url: visible ? scene.pictureUrl : ""
            imageWidth: aloneCover.width
            imageHeight: 250 - Sizing.calcWidth(130)
            fit: "cover"
            borderRadius: Sizing.rpx(18)
        }
        AppImage {
            id: underPicture
            objectName: "scenePicture"
            visible: scene.withPicture && !Sizing.isPadLandscape
            y: aloneCover.height + Sizing.rpx(20)
            anchors.horizontalCenter: parent.horizontalCenter
            url: visible ? scene.pictureUrl : ""
            imageWidth: standaloneBox.width * 0.8
            fit: "fitWidth"
            borderRadius: Sizing.rpx(18)
        }
    }

    // Behind the mode selector: cropped cover, the picture at the other end.
    Item {
        visible: !scene.standalone
        x: Sizing.calcWidth(30)
        width: scene.width - 2 * x
        height: scene.fixedHeight
        anchors.verticalCenter: parent.verticalCenter

        Cover {
            coverWidth: scene.withPicture ? parent.width * 0.66 - 15 : Math.min(parent.width, scene.fixedHeight * 16 / 9)
            coverHeight: scene.fixedHeight
            x: scene.withPicture ? 0 : (parent.width - width) / 2
        }
        AppImage {
            objectName: "scenePicture"
            visible: scene.withPicture
            x: parent.width - width
            url: visible ? scene.pictureUrl : ""
            imageWidth: parent.width * 0.33 - 15
            imageHeight: scene.fixedHeight
            fit: "cover"
            borderRadius: Sizing.rpx(18)
        }
    }
}
