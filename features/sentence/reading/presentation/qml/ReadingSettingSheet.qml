import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets

// The reading settings sheet (ReadingSettingSheet::show): the interval of a
// course text, the word size and the sleep timer, each tap taking effect at
// once; the panel takes the height it needs and scrolls past the window.
//   sheet: ReadingSettingSheet
Item {
    id: root
    objectName: "readingSettingSheet"

    property QtObject sheet
    readonly property alias panel: panel
    // What the panel needs; it takes at most the window.
    readonly property real contentHeight: column.height + topInset + bottomInset + WindowInsets.bottomSafeHeight

    anchors.fill: parent

    readonly property real sideInset: Sizing.rpx(40)
    readonly property real topInset: Sizing.rpx(48)
    readonly property real bottomInset: Sizing.rpx(64)

    component RowLabel: Text {
        textFormat: Text.PlainText
        color: Theme.colors.textSecondary
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textStyles.dialogBody.size
    }
    // A round minus or plus of the interval row; muted and deaf while off.
    component StepButton: Item {
        id: step
        property bool plus: false
        property bool enabledStep: true
        signal pressedStep()
        width: Sizing.rpx(48)
        height: Sizing.rpx(48)
        readonly property color tint: enabledStep ? Theme.colors.brandOrange : Theme.colors.disabledGrey
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: Math.max(Sizing.rpx(2), 1)
            border.color: step.tint
        }
        Rectangle {
            anchors.centerIn: parent
            width: parent.width * 0.45
            height: Math.max(Sizing.rpx(3), 1)
            color: step.tint
        }
        Rectangle {
            visible: step.plus
            anchors.centerIn: parent
            width: Math.max(Sizing.rpx(3), 1)
            height: parent.height * 0.45
            color: step.tint
        }
        TapHandler {
            enabled: step.enabledStep
            onTapped: step.pressedStep()
        }
    }

    Item {
        id: panel
        objectName: "readingSettingPanel"
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.min(root.height, root.contentHeight)

        DecoratedBox {
            anchors.fill: parent
            color: Theme.colors.sheetBackground
            topLeftRadius: Sizing.rpx(28)
            topRightRadius: Sizing.rpx(28)
            bottomLeftRadius: 0
            bottomRightRadius: 0
        }
        MouseArea { anchors.fill: parent }

        Flickable {
            anchors.fill: parent
            anchors.bottomMargin: WindowInsets.bottomSafeHeight
            contentHeight: column.height + root.topInset + root.bottomInset
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: column
                x: root.sideInset
                y: root.topInset
                width: panel.width - 2 * root.sideInset
                spacing: Sizing.rpx(44)

                Item {
                    objectName: "readingSettingTitle"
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
                        text: "阅读设置"
                        textFormat: Text.PlainText
                        color: Theme.colors.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textStyles.dialogTitle.size
                        font.weight: Font.Bold
                    }
                }

                Row {
                    objectName: "readingSettingIntervalRow"
                    visible: root.sheet !== null && root.sheet.showsInterval
                    spacing: Sizing.rpx(20)
                    RowLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Sizing.rpx(150)
                        text: "间隔时间"
                    }
                    StepButton {
                        objectName: "readingSettingDecrease"
                        anchors.verticalCenter: parent.verticalCenter
                        enabledStep: root.sheet !== null && root.sheet.canDecrease
                        onPressedStep: root.sheet.decrease()
                    }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Sizing.rpx(88)
                        height: Sizing.rpx(52)
                        radius: Sizing.rpx(8)
                        color: "transparent"
                        border.width: Math.max(Sizing.rpx(2), 1)
                        border.color: Theme.colors.borderLight
                        Text {
                            objectName: "readingSettingInterval"
                            anchors.centerIn: parent
                            text: root.sheet !== null ? String(root.sheet.interval) : ""
                            textFormat: Text.PlainText
                            color: Theme.colors.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textStyles.dialogBody.size
                        }
                    }
                    StepButton {
                        objectName: "readingSettingIncrease"
                        anchors.verticalCenter: parent.verticalCenter
                        plus: true
                        enabledStep: root.sheet !== null && root.sheet.canIncrease
                        onPressedStep: root.sheet.increase()
                    }
                    RowLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "秒"
                    }
                }

                Row {
                    objectName: "readingSettingSizeRow"
                    spacing: Sizing.rpx(20)
                    RowLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Sizing.rpx(150)
                        text: "字号大小"
                    }
                    Flow {
                        anchors.verticalCenter: parent.verticalCenter
                        width: column.width - Sizing.rpx(170)
                        spacing: Sizing.rpx(36)
                        Repeater {
                            model: root.sheet !== null ? root.sheet.sizeLabels : []
                            ReadingSettingOption {
                                required property int index
                                required property string modelData
                                objectName: "readingSettingSize" + index
                                label: modelData
                                checked: root.sheet !== null && root.sheet.checkedSize === index
                                onTapped: root.sheet.tapSize(index)
                            }
                        }
                    }
                }

                Row {
                    objectName: "readingSettingSleepRow"
                    spacing: Sizing.rpx(20)
                    RowLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Sizing.rpx(150)
                        text: "定时关闭"
                    }
                    Flow {
                        anchors.verticalCenter: parent.verticalCenter
                        width: column.width - Sizing.rpx(170)
                        spacing: Sizing.rpx(36)
                        Repeater {
                            model: root.sheet !== null ? root.sheet.sleepLabels : []
                            ReadingSettingOption {
                                required property int index
                                required property string modelData
                                objectName: "readingSettingSleep" + index
                                label: modelData
                                checked: root.sheet !== null && root.sheet.checkedSleep === index
                                onTapped: root.sheet.tapSleep(index)
                            }
                        }
                    }
                }
            }
        }
    }
}
