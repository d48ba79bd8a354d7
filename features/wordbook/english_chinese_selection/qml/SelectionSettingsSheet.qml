import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordLearning

// The selection's settings sheet (SelectionSettingsSheet::show): the title
// "中英互译" and the switch "自动加入错词本", showing the page model's
// optionWrong; a toggle goes to its setWrongOption at once.
//   pageModel: EnglishChineseSelectionPageModel
Item {
    id: sheet
    objectName: "selectionSettingsSheet"

    property QtObject pageModel
    readonly property alias panel: panel

    anchors.fill: parent

    Item {
        id: panel
        objectName: "selectionSettingsPanel"
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.min(sheet.height, column.height + Sizing.rpx(56) + Sizing.rpx(70) + WindowInsets.bottomSafeHeight)

        DecoratedBox {
            anchors.fill: parent
            color: Theme.colors.sheetBackground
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
            width: panel.width - 2 * Sizing.rpx(44)
            spacing: Sizing.rpx(42)

            Item {
                objectName: "selectionSettingsTitle"
                width: parent.width
                height: title.implicitHeight
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Sizing.rpx(6)
                    height: title.implicitHeight * 0.7
                    radius: Sizing.rpx(25)
                    color: Theme.colors.brandOrange
                }
                Text {
                    id: title
                    x: Sizing.rpx(14)
                    text: "中英互译"
                    textFormat: Text.PlainText
                    color: Theme.colors.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textStyles.dialogTitle.size
                    font.weight: Font.Bold
                }
            }
            WordLearningSettingSwitch {
                objectName: "selectionSettingWrong"
                width: column.width
                label: "自动加入错词本"
                labelSize: Theme.textStyles.dialogBody.size
                value: sheet.pageModel ? sheet.pageModel.optionWrong : true
                onToggled: function(value) { if (sheet.pageModel) sheet.pageModel.setWrongOption(value) }
            }
        }
    }
}
