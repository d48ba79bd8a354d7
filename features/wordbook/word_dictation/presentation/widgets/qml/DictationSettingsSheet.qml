import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordLearning

// The dictation settings, top to bottom: the title "听写设置", the switches
// "音节拆分" and "自动播放", and the steppers "间隔时间" (1 to 60 秒) and
// "播放次数" (1 to 10 次). Every change goes out as changed(key, value).
// Property: form ({ syllable, automatic, interval, times }).
Column {
    id: sheet
    objectName: "dictationSettingsSheet"

    property var form: ({})

    signal changed(string key, var value)

    padding: Sizing.rpx(44)
    topPadding: Sizing.rpx(56)
    bottomPadding: Sizing.rpx(70)
    spacing: Sizing.rpx(42)

    readonly property real rowWidth: width - leftPadding - rightPadding
    readonly property var switches: [
        { label: "音节拆分", key: "syllable" },
        { label: "自动播放", key: "automatic" }
    ]
    readonly property var steppers: [
        { label: "间隔时间", key: "interval", maximum: 60, unit: "秒" },
        { label: "播放次数", key: "times", maximum: 10, unit: "次" }
    ]

    Item {
        objectName: "dictationSettingsTitle"
        width: sheet.rowWidth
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
            text: "听写设置"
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
            objectName: "dictationSetting_" + modelData.key
            width: sheet.rowWidth
            label: modelData.label
            labelSize: Theme.textStyles.dialogBody.size
            value: sheet.form[modelData.key] === true
            onToggled: function(value) { sheet.changed(modelData.key, value) }
        }
    }
    Repeater {
        model: sheet.steppers
        Item {
            required property var modelData
            objectName: "dictationSetting_" + modelData.key
            width: sheet.rowWidth
            height: Math.max(label.implicitHeight, stepper.implicitHeight)
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.label
                textFormat: Text.PlainText
                color: Theme.colors.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textStyles.dialogBody.size
            }
            DictationStepper {
                id: stepper
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                value: sheet.form[modelData.key] !== undefined ? sheet.form[modelData.key] : 1
                maximum: modelData.maximum
                unit: modelData.unit
                onChanged: value => sheet.changed(modelData.key, value)
            }
        }
    }
}
