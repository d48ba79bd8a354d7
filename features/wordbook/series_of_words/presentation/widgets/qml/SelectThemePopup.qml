import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets

// The theme and word-count sheet (SelectThemePopup::show): a bottom sheet
// with top corners of 20, rising above the on-screen keyboard. "开始生成"
// hands the field's text and the selected index to the flow, which checks
// them; a choice it gives back closes the sheet with it. The close mark
// closes it with none.
Item {
    id: sheet
    objectName: "selectThemePopup"

    property QtObject flow: null
    property int largest: 0
    property int selectedIndex: 0
    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null
    readonly property var themes: flow ? flow.themeRows() : []

    anchors.fill: parent

    function confirm() {
        if (!flow)
            return
        const choice = flow.confirm(limit.text, selectedIndex)
        if (choice && dialogHandle)
            dialogHandle.close(choice)
    }

    Connections {
        target: sheet.flow
        function onCloseRequested() { if (sheet.dialogHandle) sheet.dialogHandle.dismiss() }
    }

    Item {
        id: panel
        objectName: "selectThemePanel"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: WindowInsets.keyboardInset
        width: parent.width
        height: Math.min(parent.height - anchors.bottomMargin, body.contentHeight)

        DecoratedBox {
            anchors.fill: parent
            color: Theme.colors.surface
            topLeftRadius: 20
            topRightRadius: 20
            bottomLeftRadius: 0
            bottomRightRadius: 0
        }
        MouseArea { anchors.fill: parent }

        Flickable {
            id: body
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.height + Sizing.rpx(50) + WindowInsets.bottomSafeHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: column
                width: body.width

                Item { width: 1; height: Sizing.rpx(50) }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "请对文章进行设置"
                    textFormat: Text.PlainText
                    color: Theme.colors.textTitle
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.rpx(34)
                    font.bold: true
                }
                Item { width: 1; height: Sizing.rpx(50) }
                Text {
                    x: Sizing.windowWidth * 0.05 + Sizing.rpx(10)
                    text: "选择主题"
                    textFormat: Text.PlainText
                    color: Theme.colors.textTitle
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.rpx(30)
                }
                Item { width: 1; height: Sizing.rpx(40) }
                ThemeSelectGrid {
                    width: parent.width
                    themes: sheet.themes
                    selectedIndex: sheet.selectedIndex
                    selectAction: function(index) { sheet.selectedIndex = index }
                }
                Item { width: 1; height: Sizing.rpx(64) }
                WordLimitInput {
                    id: limit
                    x: Sizing.windowWidth * 0.05 + Sizing.rpx(10)
                    width: parent.width - 2 * x
                    largest: sheet.largest
                }
                Item { width: 1; height: Sizing.rpx(30) }
                Rectangle { width: parent.width; height: 0.5; color: Theme.dividerColor }
                Item { width: 1; height: Sizing.rpx(50) }
                CapsuleButton {
                    objectName: "selectThemeConfirm"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Sizing.windowWidth * 0.6
                    text: "开始生成"
                    backgroundColor: Theme.primary
                    textColor: Theme.onPrimary
                    onTap: sheet.confirm()
                }
            }
        }

        Item {
            objectName: "selectThemeClose"
            anchors.top: parent.top
            anchors.topMargin: 15
            anchors.right: parent.right
            anchors.rightMargin: 15
            width: 18
            height: 18
            Repeater {
                model: [45, -45]
                Rectangle {
                    required property var modelData
                    anchors.centerIn: parent
                    width: 22
                    height: 2
                    radius: 1
                    rotation: modelData
                    color: Theme.colors.textHint
                }
            }
            TapHandler {
                margin: 10
                onTapped: if (sheet.dialogHandle) sheet.dialogHandle.dismiss()
            }
        }
    }
}
