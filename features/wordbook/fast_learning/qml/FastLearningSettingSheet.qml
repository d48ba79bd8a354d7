import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets

// The fast-learning settings sheet (FastLearningSettingSheet::show): the
// title "设置" and two switches over the sheet's own copies; each flip goes
// at once to the page model (setShowImage, setShowVideo). No buttons.
//   pageModel: FastLearningPageModel; imageOn, videoOn: the starting values
Item {
    id: sheet
    objectName: "fastLearningSettingSheet"

    property QtObject pageModel
    property bool imageOn: true
    property bool videoOn: true
    readonly property alias panel: panel

    anchors.fill: parent

    Item {
        id: panel
        objectName: "fastLearningSettingPanel"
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
                objectName: "fastLearningSettingTitle"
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
                    text: "设置"
                    textFormat: Text.PlainText
                    color: Theme.colors.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.calcWidth(32)
                    font.weight: Font.Bold
                }
            }
            Repeater {
                model: [{ key: "image", label: "显示页面图片" }, { key: "video", label: "是否展示情景视频" }]
                Item {
                    required property var modelData
                    objectName: "fastLearningSetting_" + modelData.key
                    width: column.width
                    height: Math.max(label.implicitHeight, toggle.implicitHeight)
                    Text {
                        id: label
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.label
                        textFormat: Text.PlainText
                        color: Theme.colors.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Sizing.calcWidth(26)
                    }
                    SettingsSwitch {
                        id: toggle
                        objectName: "fastLearningSwitch_" + modelData.key
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        value: modelData.key === "image" ? sheet.imageOn : sheet.videoOn
                        onToggled: function(value) {
                            if (modelData.key === "image") {
                                sheet.imageOn = value
                                if (sheet.pageModel) sheet.pageModel.setShowImage(value)
                            } else {
                                sheet.videoOn = value
                                if (sheet.pageModel) sheet.pageModel.setShowVideo(value)
                            }
                        }
                    }
                }
            }
        }
    }
}
