import QtQuick
import Movra.Core.Sizing
import Movra.Features.Game

// The battle's result in its dialog: the title, the centre piece (the prop
// card for its first two seconds when one took effect, then the level logo,
// the rays turning behind it when won), the level line and the button,
// which closes the dialog (the dialog's caller then runs its close action).
Item {
    id: result
    objectName: "pkResultOverlay"

    property alias win: model.win
    property alias star: model.star
    property alias rank: model.rank
    property alias rankNum: model.rankNum
    property alias goodsStatus: model.goodsStatus
    readonly property alias propShowing: model.propShowing
    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null
    readonly property bool phone: Sizing.units.isPhonePortrait
    readonly property real boxWidth: Sizing.calcWidth(348)
    readonly property real logoSize: Sizing.landscapeRpx(phone ? 260 : 320)

    anchors.fill: parent

    PkResultModel {
        id: model
    }
    // The backdrop's taps stop here.
    MouseArea {
        anchors.fill: parent
    }
    Column {
        anchors.centerIn: parent
        spacing: 0

        PkResultTitle {
            anchors.horizontalCenter: parent.horizontalCenter
            picture: model.title
        }
        Item { width: 1; height: Sizing.rpx(30) }
        Item {
            objectName: model.propShowing ? "pkResultProp" : "pkResultLevel"
            anchors.horizontalCenter: parent.horizontalCenter
            width: result.boxWidth
            height: model.propShowing ? result.boxWidth : result.logoSize

            Image {
                objectName: "pkResultRays"
                anchors.centerIn: parent
                visible: model.rays.length > 0
                width: parent.width
                height: width
                fillMode: Image.PreserveAspectFit
                source: model.rays.length > 0 ? "qrc:/" + model.rays : ""
                sourceSize: Qt.size(512, 512)
                RotationAnimator on rotation {
                    from: 0
                    to: 360
                    duration: 8000
                    loops: Animation.Infinite
                    running: result.visible
                }
            }
            Image {
                objectName: "pkResultPropCard"
                anchors.centerIn: parent
                visible: model.propShowing
                width: Sizing.calcWidth(220)
                height: width
                fillMode: Image.PreserveAspectFit
                source: "qrc:/" + model.prop
                sourceSize: Qt.size(320, 320)
            }
            PkResultLevelLogo {
                anchors.centerIn: parent
                visible: !model.propShowing
                size: result.logoSize
                sign: model.sign
                stars: model.stars
                badge: model.badge
            }
        }
        Item { width: 1; height: Sizing.rpx(30) }
        PkResultLevelText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: model.levelText
            gold: model.levelGold
        }
        Item { width: 1; height: Sizing.rpx(34) }
        PkResultButton {
            anchors.horizontalCenter: parent.horizontalCenter
            tapAction: function() {
                if (result.dialogHandle)
                    result.dialogHandle.close(true)
            }
        }
    }
}
