import QtQuick
import Movra.Core.Theme

// The avatar's ways (AvatarActionSheet::show), as wide as the window:
// "我兑换的头像", "拍摄" (with a camera), "从相册选择", a bar and "取消". It
// closes its dialog with "exchange", "camera" or "gallery"; "取消" and a tap
// beside it with nothing.
Item {
    id: sheet
    objectName: "avatarActionSheet"

    property bool canCapture: false
    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null

    function choose(value) {
        if (!dialogHandle)
            return
        if (value === "")
            dialogHandle.dismiss()
        else
            dialogHandle.close(value)
    }

    anchors.fill: parent

    Rectangle {
        id: panel
        objectName: "avatarActionPanel"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: column.height
        color: Theme.colors.surface
        radius: 12

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: panel.radius
            color: panel.color
        }
        TapHandler {}

        Column {
            id: column
            width: parent.width

            Repeater {
                model: [
                    { name: "avatarActionExchange", label: "我兑换的头像", value: "exchange", shown: true },
                    { name: "avatarActionCamera", label: "拍摄", value: "camera", shown: sheet.canCapture },
                    { name: "avatarActionGallery", label: "从相册选择", value: "gallery", shown: true }
                ]
                delegate: Item {
                    id: entry
                    required property var modelData
                    required property int index
                    objectName: modelData.name
                    visible: modelData.shown
                    width: column.width
                    height: visible ? 56 : 0
                    Rectangle {
                        visible: entry.index > 0
                        anchors.top: parent.top
                        width: parent.width
                        height: Math.max(0.5, 1 / Screen.devicePixelRatio)
                        color: Theme.colors.dialogDivider
                    }
                    Text {
                        anchors.centerIn: parent
                        text: entry.modelData.label
                        textFormat: Text.PlainText
                        color: Theme.colors.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: 16
                    }
                    TapHandler { onTapped: sheet.choose(entry.modelData.value) }
                }
            }
            Rectangle {
                width: parent.width
                height: 8
                color: Theme.colors.sheetBackground
            }
            Item {
                objectName: "avatarActionCancel"
                width: parent.width
                height: 56
                Text {
                    anchors.centerIn: parent
                    text: "取消"
                    textFormat: Text.PlainText
                    color: Theme.colors.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: 16
                }
                TapHandler { onTapped: sheet.choose("") }
            }
        }
    }
}
