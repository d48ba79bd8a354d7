import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The answer buttons: "不认识" and "认识" on the recognize card; on the
// detail card "记错了" (unless the card is already marked misremembered)
// and "下一个", or "完成" on the last card.
//   detail, isKnow, isLast
//   signals dontKnow(), know(), misremember(), next(), complete()
Item {
    id: actions
    objectName: "fastLearningActionButtons"

    property bool detail: false
    property int isKnow: 1
    property bool isLast: false

    signal dontKnow()
    signal know()
    signal misremember()
    signal next()
    signal complete()

    readonly property color knownColor: Theme.gradients.fastLearningColors.known
    readonly property color unknownColor: Theme.gradients.fastLearningColors.unknown

    implicitHeight: Sizing.landscapeRpx(88)

    Row {
        visible: !actions.detail
        anchors.fill: parent
        readonly property real gap: (width - dontKnowButton.width - knowButton.width) / 3
        spacing: gap
        leftPadding: gap
        FastLearningRoundButton {
            id: dontKnowButton
            objectName: "fastLearningDontKnow"
            anchors.verticalCenter: parent.verticalCenter
            text: "不认识"
            icon: "assets/image/word-book/mistake.png"
            color: actions.unknownColor
            onTapped: actions.dontKnow()
        }
        FastLearningRoundButton {
            id: knowButton
            objectName: "fastLearningKnow"
            anchors.verticalCenter: parent.verticalCenter
            text: "认识"
            icon: "assets/image/word-book/mistakeKnow.png"
            color: actions.knownColor
            onTapped: actions.know()
        }
    }
    Row {
        visible: actions.detail
        anchors.centerIn: parent
        spacing: Sizing.rpx(40)
        FastLearningRoundButton {
            objectName: "fastLearningMisremember"
            visible: actions.isKnow !== 3
            anchors.verticalCenter: parent.verticalCenter
            text: "记错了"
            icon: "assets/image/word-book/mistake.png"
            color: actions.unknownColor
            onTapped: actions.misremember()
        }
        FastLearningRoundButton {
            objectName: actions.isLast ? "fastLearningComplete" : "fastLearningNext"
            anchors.verticalCenter: parent.verticalCenter
            text: actions.isLast ? "完成" : "下一个"
            icon: actions.isLast ? "" : "assets/image/common/next-1.png"
            color: Theme.colors.brandOrange
            onTapped: actions.isLast ? actions.complete() : actions.next()
        }
    }
}
