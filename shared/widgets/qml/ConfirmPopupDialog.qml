import QtQuick
import Movra.Core.Theme

// The confirmation card: an optional title, the centred message, a divider
// and one or two buttons of equal width. Opened as a dialog
// (ConfirmPopupDialog::show, Dialogs.confirm) it centres itself and closes
// its dialog with true (confirm) or false (cancel). Placed inside another
// view (dialogHandle null) it only signals cancel and confirm, and is as
// wide as cardWidth, or 300, unless its user sizes it.
Rectangle {
    id: card
    objectName: "confirmPopupDialog"

    property string title
    property bool showTitle: true
    property bool showCancel: true
    property string message
    property string cancelLabel: "关闭"
    property string confirmLabel: "确定"
    property color cancelColor: Theme.colors.textTitle
    property color confirmColor: Theme.colors.brandOrange
    property color titleColor: Theme.textStyles.dialogTitle.color
    // Above 0: the card's fixed width; otherwise at most 300.
    property real cardWidth: -1
    property real messageFontSize: Theme.textStyles.dialogBody.size

    // The dialog the buttons close: the one this card was opened in, when it
    // was; null leaves closing to the card's user.
    property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null
    readonly property bool centred: dialogHandle !== null

    signal cancel()
    signal confirm()

    readonly property real buttonRowHeight: 45

    anchors.centerIn: centred ? parent : undefined
    implicitWidth: cardWidth > 0 ? cardWidth : 300
    implicitHeight: content.height + 1 + buttonRowHeight
    width: cardWidth > 0 || !centred ? implicitWidth : Math.min(300, parent ? parent.width - 80 : 300)
    height: implicitHeight
    radius: 11
    color: Theme.colors.surface
    clip: true

    Column {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        topPadding: 25
        bottomPadding: 20

        Text {
            objectName: "confirmPopupTitle"
            visible: card.showTitle
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: card.title
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textStyles.dialogTitle.size
            font.weight: Theme.textStyles.dialogTitle.weight
            color: card.titleColor
        }
        Item {
            visible: card.showTitle
            width: 1
            height: 20
        }
        Text {
            objectName: "confirmPopupMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: card.message
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: card.messageFontSize
            color: Theme.textStyles.dialogBody.color
        }
    }

    Rectangle {
        anchors.top: content.bottom
        width: parent.width
        height: 1
        color: Theme.colors.sheetBackground
    }

    Row {
        anchors.bottom: parent.bottom
        width: parent.width
        height: card.buttonRowHeight

        PopupButton {
            objectName: "confirmPopupCancel"
            visible: card.showCancel
            width: (parent.width - 1) / 2
            label: card.cancelLabel
            labelColor: card.cancelColor
            onTapped: {
                card.cancel()
                if (card.dialogHandle)
                    card.dialogHandle.close(false)
            }
        }
        Rectangle {
            visible: card.showCancel
            width: 1
            height: parent.height
            color: Theme.colors.dialogDivider
        }
        PopupButton {
            objectName: "confirmPopupConfirm"
            width: card.showCancel ? (parent.width - 1) / 2 : parent.width
            label: card.confirmLabel
            labelColor: card.confirmColor
            onTapped: {
                card.confirm()
                if (card.dialogHandle)
                    card.dialogHandle.close(true)
            }
        }
    }

    // A button of the row: the whole area takes the tap.
    component PopupButton: Item {
        id: button
        property string label
        property color labelColor
        signal tapped()

        height: parent.height

        Text {
            anchors.centerIn: parent
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: button.label
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 16
            color: button.labelColor
        }
        TapHandler { onTapped: button.tapped() }
    }
}
