import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Store

// The daily check-in popup (SignInPopup::show): the title and hint, the
// week with the check-in button, the store's close button below. While the
// check-in runs nothing closes it.
Item {
    id: popup
    objectName: "signInPopup"

    property int signStatus: 0
    property QtObject outcome: null
    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null
    readonly property bool busy: model.busy

    // 56 % of the window (26 % in tablet landscape) between the scaled 1300
    // (800) and 1500, 844/740 as high; then kept inside the window.
    readonly property real areaWidth: parent ? parent.width : Sizing.windowWidth
    readonly property real areaHeight: parent ? parent.height : Sizing.windowHeight
    readonly property real ruleWidth: Math.max(Sizing.calcWidth(Sizing.isPadLandscape ? 800 : 1300),
                                               Math.min(Sizing.calcWidth(1500),
                                                        Sizing.windowWidth * (Sizing.isPadLandscape ? 0.26 : 0.56)))
    readonly property real closeSize: Math.min(Sizing.calcWidth(100), ruleWidth * 0.12)
    readonly property real gap: Sizing.rpx(16)
    // The close button below the card stays inside the window too.
    readonly property real cardWidth: Math.min(ruleWidth, areaWidth * 0.92,
                                               Math.min(areaHeight * 0.88, areaHeight * 0.96 - closeSize - gap) * 740 / 844)
    readonly property real cardHeight: cardWidth * 844 / 740

    function close() {
        if (!busy && dialogHandle)
            dialogHandle.close(model.doneHere)
    }

    anchors.centerIn: parent
    width: cardWidth
    height: column.height

    SignInPopupModel {
        id: model
        signStatus: popup.signStatus
        outcome: popup.outcome
    }
    Binding {
        when: popup.dialogHandle !== null
        target: popup.dialogHandle
        property: "busy"
        value: popup.busy
    }

    Column {
        id: column
        width: parent.width
        spacing: popup.gap

        Item {
            id: card
            objectName: "signInCard"
            width: popup.cardWidth
            height: popup.cardHeight

            AppImage {
                anchors.fill: parent
                asset: "assets/image/store/sign-in/sign-in-bg.png"
                fit: "fill"
                imageWidth: width
                imageHeight: height
            }
            Column {
                objectName: "signInHint"
                x: card.width * 0.06
                y: card.height * 0.045
                spacing: card.height * 0.01
                AppImage {
                    asset: "assets/image/store/sign-in/one.png"
                    width: card.width * 0.42
                    height: width * 96 / 360
                    imageWidth: width
                    imageHeight: height
                }
                Text {
                    text: "连续签到7天 获得更多金币～"
                    color: "#9A4A00"
                    font.family: Theme.fontFamily
                    font.pixelSize: Math.max(10, card.width * 0.038)
                }
            }
            AsyncContent {
                id: week
                objectName: "signInWeek"
                x: card.width * 0.04
                y: card.height * 0.22
                width: card.width * 0.92
                height: card.height * 0.74
                value: model.state
                retryAction: function() { model.retry() }
                isEmpty: function(days) { return !days || days.length === 0 }
                emptyText: "暂无签到奖励"
                dataBuilder: Component {
                    SignInRewards {
                        days: week.shownData || []
                        popupWidth: popup.cardWidth
                        signStatus: model.signStatus
                        busy: popup.busy
                        onSignInTapped: model.signIn()
                        onCloseTapped: popup.close()
                    }
                }
            }
        }
        StoreCloseButton {
            objectName: "signInClose"
            anchors.horizontalCenter: parent.horizontalCenter
            size: popup.closeSize
            opacity: popup.busy ? 0.5 : 1
            onTap: popup.close()
        }
    }
}
