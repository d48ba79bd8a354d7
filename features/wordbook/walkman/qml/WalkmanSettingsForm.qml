import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The walkman settings, top to bottom: the title "随身听设置", five
// switches, the pause "间隔时间" (1 to 3 秒) and the speed "语速" (0.5 to
// 2.0), each choice a circle and its label; a stored value that is none of
// the choices ticks no circle. Every change goes out as changed(key, value).
// Property: option ({ follow, syllable, chinese, letter, img, times,
// interval }).
Column {
    id: form
    objectName: "walkmanSettingsForm"

    property var option: ({})

    signal changed(string key, var value)

    padding: Sizing.rpx(44)
    topPadding: Sizing.rpx(56)
    bottomPadding: Sizing.rpx(70)
    spacing: Sizing.rpx(42)

    readonly property real rowWidth: width - leftPadding - rightPadding
    readonly property real labelSize: Theme.textStyles.dialogBody.size
    readonly property var switches: [
        { label: "单词翻译播报", key: "chinese" },
        { label: "例句播报", key: "follow" },
        { label: "音节拆分", key: "syllable" },
        { label: "字母播报", key: "letter" },
        { label: "图片展示", key: "img" }
    ]
    readonly property var choiceRows: [
        { label: "间隔时间", key: "times", values: [1, 2, 3], speed: false },
        { label: "语速", key: "interval", values: [0.5, 0.8, 1.0, 1.2, 1.5, 2.0], speed: true }
    ]

    Item {
        objectName: "walkmanSettingsTitle"
        width: form.rowWidth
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
            text: "随身听设置"
            textFormat: Text.PlainText
            color: Theme.colors.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textStyles.dialogTitle.size
            font.weight: Font.Bold
        }
    }
    Repeater {
        model: form.switches
        Item {
            required property var modelData
            objectName: "walkmanSetting_" + modelData.key
            width: form.rowWidth
            height: Math.max(switchLabel.implicitHeight, toggle.implicitHeight)
            Text {
                id: switchLabel
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.label
                textFormat: Text.PlainText
                color: Theme.colors.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: form.labelSize
            }
            SettingsSwitch {
                id: toggle
                objectName: "walkmanSwitch_" + modelData.key
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                value: form.option[modelData.key] === true
                onToggled: value => form.changed(modelData.key, value)
            }
        }
    }
    Repeater {
        model: form.choiceRows
        Item {
            id: row
            required property var modelData
            objectName: "walkmanSetting_" + modelData.key
            width: form.rowWidth
            height: Math.max(choiceLabel.implicitHeight, choices.implicitHeight)
            Text {
                id: choiceLabel
                anchors.verticalCenter: parent.verticalCenter
                text: row.modelData.label
                textFormat: Text.PlainText
                color: Theme.colors.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: form.labelSize
            }
            Flow {
                id: choices
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                // As wide as its choices in one line, or wrapping in what the label leaves.
                width: Math.min(choicesWidth, row.width - choiceLabel.implicitWidth - Sizing.rpx(30))
                spacing: Sizing.rpx(30)
                readonly property real choicesWidth: {
                    let total = 0
                    for (let i = 0; i < children.length; ++i)
                        total += children[i].implicitWidth || 0
                    return total + spacing * Math.max(0, row.modelData.values.length - 1) + 1
                }
                Repeater {
                    model: row.modelData.values
                    Row {
                        required property var modelData
                        readonly property bool checked: form.option[row.modelData.key] === modelData
                        objectName: "walkmanChoice_" + row.modelData.key + "_" + modelData
                        spacing: Sizing.rpx(8)
                        Image {
                            objectName: checked ? "walkmanChoiceChecked" : "walkmanChoiceFree"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Sizing.rpx(32)
                            height: Sizing.rpx(32)
                            source: parent.checked ? "qrc:/assets/image/word-book/exercise/checked.png"
                                                   : "qrc:/assets/image/word-book/exercise/ellipse.png"
                        }
                        Text {
                            visible: !row.modelData.speed
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData + "秒"
                            textFormat: Text.PlainText
                            color: Theme.colors.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: form.labelSize
                        }
                        SpeedIcon {
                            visible: row.modelData.speed
                            anchors.verticalCenter: parent.verticalCenter
                            speed: modelData
                            size: Sizing.rpx(60)
                        }
                        TapHandler { onTapped: form.changed(row.modelData.key, modelData) }
                    }
                }
            }
        }
    }
}
