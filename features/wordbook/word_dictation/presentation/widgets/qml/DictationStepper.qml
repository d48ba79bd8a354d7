import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// A settings row's stepper: "-", the value, "+" and the unit. "-" works
// while the value is above 1, "+" while it is below `maximum`; a button
// that does not work is drawn in the disabled colour and ignores taps. A
// value outside the range shows as it is and steps back one at a time.
// Properties: value, maximum, unit. Signal: changed(value).
Row {
    id: stepper

    property int value: 1
    property int maximum: 1
    property string unit

    signal changed(int value)

    readonly property bool canDecrease: value > 1
    readonly property bool canIncrease: value < maximum

    spacing: Sizing.rpx(20)

    component StepText: Text {
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        textFormat: Text.PlainText
        color: Theme.colors.textPrimary
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textStyles.dialogBody.size
    }

    StepText {
        objectName: "stepperDecrease"
        width: Sizing.rpx(50)
        horizontalAlignment: Text.AlignHCenter
        text: "-"
        color: stepper.canDecrease ? Theme.colors.textPrimary : Theme.textStyles.disabledText.color
        font.pixelSize: Theme.textStyles.dialogTitle.size
        TapHandler {
            enabled: stepper.canDecrease
            onTapped: stepper.changed(stepper.value - 1)
        }
    }
    StepText {
        objectName: "stepperValue"
        width: Sizing.rpx(60)
        horizontalAlignment: Text.AlignHCenter
        text: String(stepper.value)
    }
    StepText {
        objectName: "stepperIncrease"
        width: Sizing.rpx(50)
        horizontalAlignment: Text.AlignHCenter
        text: "+"
        color: stepper.canIncrease ? Theme.colors.textPrimary : Theme.textStyles.disabledText.color
        font.pixelSize: Theme.textStyles.dialogTitle.size
        TapHandler {
            enabled: stepper.canIncrease
            onTapped: stepper.changed(stepper.value + 1)
        }
    }
    StepText {
        text: stepper.unit
        color: Theme.colors.textSecondary
    }
}
