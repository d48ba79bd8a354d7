import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordLearning

// "AI学" on the orange button gradient; a tap opens the AI study companion
// for `word`.
Item {
    id: button

    property string word: ""

    readonly property real textSize: Sizing.rpx(Theme.metrics.v(30, 40))

    implicitWidth: label.implicitWidth + 2 * Sizing.rpx(30)
    implicitHeight: label.implicitHeight + 2 * Sizing.rpx(10)

    DecoratedBox {
        anchors.fill: parent
        radius: button.textSize
        gradient: Theme.gradients.orangeButtonGradient
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: "AI学"
        color: Theme.colors.white
        font.family: Theme.fontFamily
        font.pixelSize: button.textSize
        lineHeight: 1.2
    }
    TapHandler {
        onTapped: WordLearningLearnStepNavigation.openAiStudy(button, button.word)
    }
}
