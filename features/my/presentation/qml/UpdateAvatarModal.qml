import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets
import Movra.VantoImage

// The owned-avatar sheet (UpdateAvatarModal::show) over an
// UpdateAvatarSheetModel: "已有头像" and "已有头像框", each a row of circles
// (the selected one larger and opaque), and "保存". It scrolls when it is
// taller than the window; a tap beside it closes it with nothing.
Item {
    id: sheet
    objectName: "updateAvatarModal"

    // The UpdateAvatarSheetModel.
    property QtObject model: null
    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null

    anchors.fill: parent

    Rectangle {
        id: panel
        objectName: "updateAvatarPanel"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.min(parent.height, content.height)
        color: Theme.colors.surface
        radius: 14

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: panel.radius
            color: panel.color
        }
        TapHandler {}

        Flickable {
            anchors.fill: parent
            contentHeight: content.height
            clip: true
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: content
                width: panel.width
                topPadding: 8
                bottomPadding: 24
                spacing: 4

                AvatarSection {
                    objectName: "updateAvatarAvatars"
                    title: "已有头像"
                    emptyText: "暂无头像"
                    items: sheet.model ? sheet.model.avatars : []
                    selected: sheet.model ? sheet.model.selectedAvatar : -1
                    showLoading: true
                    onPicked: index => sheet.model.select(index)
                }
                AvatarSection {
                    objectName: "updateAvatarFrames"
                    title: "已有头像框"
                    emptyText: "暂无头像框"
                    items: sheet.model ? sheet.model.frames : []
                    selected: sheet.model ? sheet.model.selectedFrame : -1
                    showLoading: false
                    onPicked: index => sheet.model.selectFrame(index)
                }
                Item { width: 1; height: 12 }
                CapsuleButton {
                    objectName: "updateAvatarSave"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width - 64, 320)
                    height: 44
                    text: "保存"
                    variant: "gradient"
                    onTap: if (sheet.model) sheet.model.save(sheet.dialogHandle, sheet)
                }
            }
        }
    }

    component AvatarSection: Column {
        id: section
        property string title
        property string emptyText
        property var items: []
        property int selected: -1
        property bool showLoading: false
        readonly property bool loading: sheet.model === null || sheet.model.loading
        signal picked(int index)

        width: parent ? parent.width : 0

        Row {
            x: 16
            height: 48
            spacing: 8
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 4
                height: 16
                radius: 2
                color: Theme.colors.brandOrange
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: section.title
                textFormat: Text.PlainText
                color: Theme.colors.textTitle
                font.family: Theme.fontFamily
                font.pixelSize: 16
                font.weight: Font.Bold
            }
        }
        Item {
            visible: section.loading && section.showLoading
            width: section.width
            height: visible ? 120 : 0
            PageLoading { anchors.centerIn: parent }
        }
        Item {
            objectName: section.objectName + "Empty"
            visible: !section.loading && section.items.length === 0
            width: section.width
            height: visible ? 80 : 0
            Text {
                anchors.centerIn: parent
                text: section.emptyText
                textFormat: Text.PlainText
                color: Theme.colors.textHint
                font.family: Theme.fontFamily
                font.pixelSize: 14
            }
        }
        ListView {
            objectName: section.objectName + "List"
            visible: !section.loading && section.items.length > 0
            x: 16
            width: section.width - 32
            height: visible ? 96 : 0
            orientation: ListView.Horizontal
            spacing: 20
            clip: true
            model: section.items
            delegate: Item {
                id: item
                required property int index
                required property var modelData
                readonly property bool isSelected: index === section.selected
                objectName: section.objectName + "Item" + index
                width: 72
                height: 96

                Rectangle {
                    anchors.centerIn: parent
                    width: 64
                    height: 64
                    radius: 32
                    color: Theme.colors.cardFillGrey
                    border.width: 2
                    border.color: item.isSelected ? Theme.colors.brandOrange : Theme.colors.borderLight
                    scale: item.isSelected ? 1.2 : 1
                    opacity: item.isSelected ? 1 : 0.5
                    Behavior on scale { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
                    Behavior on opacity { NumberAnimation { duration: 300 } }

                    AppImage {
                        anchors.fill: parent
                        anchors.margins: 2
                        url: item.modelData
                        imageWidth: width
                        imageHeight: height
                        fit: "cover"
                        borderRadius: width / 2
                    }
                }
                TapHandler { onTapped: section.picked(item.index) }
            }
        }
    }
}
