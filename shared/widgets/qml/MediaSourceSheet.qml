import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The sheet that asks where a picture or a video comes from: a panel with
// rounded top corners at the bottom of the window, the title with a short
// orange bar, the camera entry (when shown), the library entry and "取消".
// It closes its dialog with "camera", "library" or "cancel"; a tap beside
// the panel closes it with nothing.
Item {
    id: sheet
    objectName: "mediaSourceSheet"

    property string title
    property string cameraLabel
    property url cameraIcon
    property string libraryLabel
    property url libraryIcon
    property bool showCamera: true

    anchors.fill: parent

    function choose(value) {
        if (typeof dialog !== "undefined" && dialog)
            dialog.close(value)
    }

    Rectangle {
        id: panel
        objectName: "mediaSourcePanel"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: column.height
        color: Theme.colors.surface
        radius: 14

        // Square bottom corners.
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
            anchors.left: parent.left
            anchors.right: parent.right

            Item {
                width: parent.width
                height: Sizing.rpx(110)

                Row {
                    anchors.left: parent.left
                    anchors.leftMargin: Sizing.rpx(32)
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Sizing.rpx(14)

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Sizing.rpx(8)
                        height: Sizing.rpx(30)
                        radius: width / 2
                        color: Theme.colors.brandOrange
                    }
                    Text {
                        objectName: "mediaSourceTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        text: sheet.title
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Sizing.rpx(34)
                        font.weight: Font.Bold
                        color: Theme.colors.textTitle
                    }
                }
            }

            SourceOption {
                objectName: "mediaSourceCamera"
                visible: sheet.showCamera
                label: sheet.cameraLabel
                icon: sheet.cameraIcon
                onChosen: sheet.choose("camera")
            }
            SourceOption {
                objectName: "mediaSourceLibrary"
                label: sheet.libraryLabel
                icon: sheet.libraryIcon
                onChosen: sheet.choose("library")
            }

            Item {
                width: parent.width
                height: Sizing.rpx(140)

                Rectangle {
                    id: cancelButton
                    objectName: "mediaSourceCancel"
                    signal chosen()
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: Sizing.rpx(32)
                    anchors.rightMargin: Sizing.rpx(32)
                    anchors.verticalCenter: parent.verticalCenter
                    height: Sizing.rpx(88)
                    radius: height / 2
                    color: Theme.colors.sheetBackground

                    Text {
                        anchors.centerIn: parent
                        text: "取消"
                        font.family: Theme.fontFamily
                        font.pixelSize: Sizing.rpx(30)
                        color: Theme.colors.textSecondary
                    }
                    onChosen: sheet.choose("cancel")
                    TapHandler { onTapped: cancelButton.chosen() }
                }
            }
        }
    }

    component SourceOption: Item {
        id: option
        property string label
        property url icon
        signal chosen()

        width: parent ? parent.width : 0
        height: visible ? Sizing.rpx(110) : 0

        Row {
            anchors.left: parent.left
            anchors.leftMargin: Sizing.rpx(40)
            anchors.verticalCenter: parent.verticalCenter
            spacing: Sizing.rpx(24)

            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: Sizing.rpx(48)
                height: width
                sourceSize: Qt.size(width * 2, height * 2)
                source: option.icon
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: option.label
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(30)
                color: Theme.colors.textTitle
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: Sizing.rpx(40)
            height: 1
            color: Theme.colors.dialogDivider
        }
        TapHandler { onTapped: option.chosen() }
    }
}
