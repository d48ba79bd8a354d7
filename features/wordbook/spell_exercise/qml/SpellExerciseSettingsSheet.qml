import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordLearning

// The spelling settings sheet (SpellExerciseSettingsSheet::show): five
// switches and the announcement choice, showing the page model's form; each
// change goes to its setFormValue and acts on the exercise at once.
//   pageModel: SpellExercisePageModel
Item {
    id: sheet
    objectName: "spellExerciseSettingsSheet"

    property QtObject pageModel
    readonly property var form: pageModel ? pageModel.form : ({})
    readonly property alias panel: panel

    anchors.fill: parent

    readonly property var switches: [
        { label: "显示音标", key: "phonetic" },
        { label: "提示音", key: "hint" },
        { label: "显示释义", key: "paraphrase" },
        { label: "自动加入错词本", key: "wrong" },
        { label: "自动下一个", key: "next" }
    ]
    readonly property var names: ["英文", "中文", "不播报"]

    Item {
        id: panel
        objectName: "spellSettingsPanel"
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.min(sheet.height, column.height + Sizing.rpx(56) + Sizing.rpx(70) + WindowInsets.bottomSafeHeight)

        DecoratedBox {
            anchors.fill: parent
            color: Theme.colors.sheetBackground
            topLeftRadius: Sizing.rpx(14)
            topRightRadius: Sizing.rpx(14)
            bottomLeftRadius: 0
            bottomRightRadius: 0
        }
        MouseArea { anchors.fill: parent }

        Flickable {
            anchors.fill: parent
            anchors.bottomMargin: WindowInsets.bottomSafeHeight
            contentHeight: column.height + Sizing.rpx(56) + Sizing.rpx(70)
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: column
                x: Sizing.rpx(44)
                y: Sizing.rpx(56)
                width: panel.width - 2 * Sizing.rpx(44)
                spacing: Sizing.rpx(42)

                Item {
                    objectName: "spellSettingsTitle"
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
                        text: "拼写设置"
                        textFormat: Text.PlainText
                        color: Theme.colors.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textStyles.dialogTitle.size
                        font.weight: Font.Bold
                    }
                }
                Repeater {
                    model: sheet.switches
                    WordLearningSettingSwitch {
                        required property var modelData
                        objectName: "spellSetting_" + modelData.key
                        width: column.width
                        label: modelData.label
                        labelSize: Theme.textStyles.dialogBody.size
                        value: sheet.form[modelData.key] === true
                        onToggled: function(value) { sheet.pageModel.setFormValue(modelData.key, value) }
                    }
                }
                Item {
                    objectName: "spellSettingsName"
                    width: column.width
                    height: Math.max(nameLabel.implicitHeight, choices.implicitHeight)
                    Text {
                        id: nameLabel
                        anchors.verticalCenter: parent.verticalCenter
                        text: "播报模式"
                        textFormat: Text.PlainText
                        color: Theme.colors.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textStyles.dialogBody.size
                    }
                    Row {
                        id: choices
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Sizing.rpx(30)
                        Repeater {
                            model: sheet.names
                            Row {
                                required property string modelData
                                objectName: "spellName_" + modelData
                                spacing: Sizing.rpx(8)
                                Image {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: Sizing.rpx(32)
                                    height: Sizing.rpx(32)
                                    source: sheet.form.name === modelData
                                            ? "qrc:/assets/image/word-book/exercise/checked.png"
                                            : "qrc:/assets/image/word-book/exercise/ellipse.png"
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: modelData
                                    textFormat: Text.PlainText
                                    color: Theme.colors.textPrimary
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.textStyles.dialogBody.size
                                }
                                TapHandler { onTapped: sheet.pageModel.setFormValue("name", modelData) }
                            }
                        }
                    }
                }
            }
        }
    }
}
