import QtQuick
import Movra.VantoImage

// The week over its panel: days 0-3, then 4-6, each row centred, and the
// check-in button (its done form once today is done).
Item {
    id: rewards
    objectName: "signInRewards"

    property var days: []
    property real popupWidth: 0
    property int signStatus: 0
    property bool busy: false
    readonly property real rowWidth: popupWidth * 0.84

    signal signInTapped()
    signal closeTapped()

    AppImage {
        anchors.fill: parent
        asset: "assets/image/store/sign-in/sign-in-content-bg.png"
        fit: "fill"
        imageWidth: width
        imageHeight: height
    }
    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: rewards.height * 0.06
        spacing: rewards.height * 0.04

        SignInRewardRow {
            objectName: "signInRowOne"
            anchors.horizontalCenter: parent.horizontalCenter
            days: rewards.days
            rowWidth: rewards.rowWidth
            from: 0
            to: 4
        }
        SignInRewardRow {
            objectName: "signInRowTwo"
            anchors.horizontalCenter: parent.horizontalCenter
            days: rewards.days
            rowWidth: rewards.rowWidth
            from: 4
            to: 7
        }
    }
    AppImage {
        objectName: rewards.signStatus === 0 ? "signInButton" : "signInDoneButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: rewards.height * 0.05
        asset: rewards.signStatus === 0 ? "assets/image/store/sign-in/accept.png"
                                        : "assets/image/store/sign-in/signed.png"
        width: rewards.popupWidth * 0.5
        height: width * 128 / 460
        imageWidth: width
        imageHeight: height
        opacity: rewards.busy ? 0.6 : 1
        TapHandler {
            enabled: !rewards.busy
            onTapped: rewards.signStatus === 0 ? rewards.signInTapped() : rewards.closeTapped()
        }
    }
}
