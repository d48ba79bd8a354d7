import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// One message row: the pupil's on the right, the other side's on the left,
// with an optional avatar beside the bubble and a footer under it. The
// bubble is at most `maxBubbleWidth` wide; a `gradient` fills it instead of
// any colour.
Item {
    id: shell

    // The bubble's content.
    default property alias content: contentBox.data
    property Component avatar: null
    property real avatarSize: Sizing.landscapeRpx(100)
    property Component footer: null
    property bool isUser: false
    // A colour, or null for the side's default.
    property var color: null
    // A theme gradient, or null.
    property var gradient: null
    property real borderRadius: Sizing.rpx(20)
    property real leftPadding: Sizing.rpx(22)
    property real rightPadding: Sizing.rpx(22)
    property real topPadding: Sizing.rpx(20)
    property real bottomPadding: Sizing.rpx(20)

    readonly property real maxBubbleWidth: Math.max(0, Sizing.windowWidth - Sizing.rpx(60) - Sizing.landscapeRpx(100)
        - Sizing.rpx(15) - (avatar ? avatarSize + Sizing.rpx(20) : 0))
    // The widest the content may be: bind wrapping text to it.
    readonly property real contentMaxWidth: Math.max(0, bubbleColumn.room - leftPadding - rightPadding)
    readonly property bool hasGradient: shell.gradient !== null && shell.gradient !== undefined
    readonly property color fillColor: hasGradient ? "transparent"
                                       : shell.color !== null && shell.color !== undefined ? shell.color
                                       : isUser ? Theme.colors.orangePale : Theme.colors.surface

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + 2 * Sizing.rpx(30)

    Row {
        id: row
        y: Sizing.rpx(30)
        anchors.left: shell.isUser ? undefined : parent.left
        anchors.right: shell.isUser ? parent.right : undefined
        layoutDirection: shell.isUser ? Qt.RightToLeft : Qt.LeftToRight
        spacing: Sizing.rpx(20)

        Loader {
            active: shell.avatar !== null
            visible: active
            sourceComponent: shell.avatar
        }

        Column {
            id: bubbleColumn
            spacing: Sizing.rpx(20)

            // The room left in the row beside the avatar, never more than the maximum.
            readonly property real room: Math.max(0, Math.min(shell.maxBubbleWidth,
                shell.width - (shell.avatar ? shell.avatarSize + row.spacing : 0)))

            DecoratedBox {
                id: bubble
                objectName: "chatBubble"
                width: Math.min(bubbleColumn.room,
                                contentBox.childrenRect.width + shell.leftPadding + shell.rightPadding)
                height: contentBox.childrenRect.height + shell.topPadding + shell.bottomPadding
                radius: shell.borderRadius
                color: shell.fillColor
                gradient: shell.hasGradient ? shell.gradient : null

                Item {
                    id: contentBox
                    x: shell.leftPadding
                    y: shell.topPadding
                    width: Math.max(0, bubble.width - shell.leftPadding - shell.rightPadding)
                    height: childrenRect.height
                }
            }

            Loader {
                active: shell.footer !== null
                visible: active
                sourceComponent: shell.footer
            }
        }
    }
}
