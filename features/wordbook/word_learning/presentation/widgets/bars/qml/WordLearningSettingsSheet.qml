import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordLearning

// The word-learning settings sheet (WordLearningSheets.showSettings): three
// switches that show the watched settings; each change goes to the settings
// controller's update with its one value and acts on the open page at once.
// Closing needs nothing: every change was saved when it was made.
//   settings: WordLearningSettingsModel   the engine's unless given
Item {
    id: sheet
    objectName: "wordLearningSettingsSheet"

    property WordLearningSettingsModel settings: WordLearningSettingsModel {}
    readonly property alias panel: panel

    anchors.fill: parent

    Item {
        id: panel
        objectName: "settingsPanel"
        anchors.bottom: parent.bottom
        width: parent.width
        height: column.height + Sizing.rpx(56) + Sizing.rpx(70) + WindowInsets.bottomSafeHeight

        DecoratedBox {
            anchors.fill: parent
            color: Theme.colors.surface
            topLeftRadius: Sizing.rpx(28)
            topRightRadius: Sizing.rpx(28)
            bottomLeftRadius: 0
            bottomRightRadius: 0
        }
        MouseArea { anchors.fill: parent }

        Column {
            id: column
            x: Sizing.rpx(44)
            y: Sizing.rpx(56)
            width: parent.width - 2 * Sizing.rpx(44)
            spacing: Sizing.rpx(42)

            Item {
                objectName: "settingsTitle"
                width: parent.width
                height: title.implicitHeight
                Rectangle {
                    objectName: "titleAccent"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Sizing.rpx(6)
                    height: title.implicitHeight * 0.7
                    radius: Sizing.rpx(25)
                    color: Theme.colors.brandOrange
                }
                Text {
                    id: title
                    x: Sizing.rpx(14)
                    text: "设置"
                    color: Theme.colors.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.calcWidth(32)
                    font.weight: Font.Bold
                }
            }
            WordLearningSettingSwitch {
                objectName: "syllableSplittingSwitch"
                width: parent.width
                label: "自动音节拆分"
                value: sheet.settings.syllableSplitting
                onToggled: function(value) { sheet.settings.changeSyllableSplitting(value) }
            }
            WordLearningSettingSwitch {
                objectName: "switchNextWordSwitch"
                width: parent.width
                label: "写正确换下一词"
                value: sheet.settings.switchNextWord
                onToggled: function(value) { sheet.settings.changeSwitchNextWord(value) }
            }
            WordLearningSettingSwitch {
                objectName: "showVideoSwitch"
                width: parent.width
                label: "是否展示情景视频"
                value: sheet.settings.showVideo
                onToggled: function(value) { sheet.settings.changeShowVideo(value) }
            }
        }
    }
}
