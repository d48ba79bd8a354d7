import QtQuick
import Movra.Core.Theme

// The frame of both consent dialogs: a rounded box, at most 300 wide in the
// phone layout and 320 otherwise, only as tall as its content: the centred
// title, the body (scrolling when too tall), a divider and two actions in
// equal halves with a divider between them.
Rectangle {
    id: frame

    property string title
    property alias body: bodyText.text
    property string leftLabel
    property string rightLabel
    property bool phoneLayout: false
    // The tallest the frame may be.
    property real maxHeight: 560

    signal leftTapped()
    signal rightTapped()
    signal linkActivated(string link)

    readonly property real actionHeight: 48
    readonly property real padding: 20

    width: phoneLayout ? 300 : 320
    height: Math.min(maxHeight, titleText.height + bodyFlick.contentHeight + actionHeight + 3 * padding + 1)
    radius: 12
    color: Theme.colors.surface

    Text {
        id: titleText
        anchors.top: parent.top
        anchors.topMargin: frame.padding
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 2 * frame.padding
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: frame.title
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: 17
        font.weight: Font.DemiBold
        color: Theme.colors.textTitle
    }

    Flickable {
        id: bodyFlick
        anchors.top: titleText.bottom
        anchors.topMargin: frame.padding * 0.7
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: frame.padding
        anchors.rightMargin: frame.padding
        anchors.bottom: divider.top
        anchors.bottomMargin: frame.padding
        clip: true
        contentWidth: width
        contentHeight: bodyText.paintedHeight
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height

        Text {
            id: bodyText
            objectName: "privacyBody"
            width: bodyFlick.width
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            lineHeight: 1.4
            font.family: Theme.fontFamily
            font.pixelSize: 14
            color: Theme.colors.textSecondary
            linkColor: Theme.colors.brandOrange
            onLinkActivated: function(link) { frame.linkActivated(link) }
        }
    }

    Rectangle {
        id: divider
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: actions.top
        height: 1
        color: Theme.colors.dialogDivider
    }

    Item {
        id: actions
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: frame.actionHeight

        Text {
            objectName: "privacyLeftAction"
            anchors.left: parent.left
            width: parent.width / 2
            height: parent.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: frame.leftLabel
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 16
            color: Theme.colors.textHint
            TapHandler { onTapped: frame.leftTapped() }
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 1
            height: parent.height
            color: Theme.colors.dialogDivider
        }
        Text {
            objectName: "privacyRightAction"
            anchors.right: parent.right
            width: parent.width / 2
            height: parent.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: frame.rightLabel
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: Theme.colors.brandOrange
            TapHandler { onTapped: frame.rightTapped() }
        }
    }
}
