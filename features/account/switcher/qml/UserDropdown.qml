import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Account.Switcher

// The family's accounts in a bubble hung below the profile picture. The view
// fills the dialog layer; taps outside the bubble reach the barrier.
Item {
    id: root
    objectName: "userDropdown"

    property QtObject dropdown

    readonly property real shadowBlur: Sizing.rpx(40)
    readonly property real shadowOffset: Sizing.rpx(8)

    anchors.fill: parent

    Connections {
        target: root.dropdown
        function onCloseRequested() { dialog.dismiss() }
    }

    UserDropdownBubble {
        objectName: "userDropdownBubble"
        x: body.x - root.shadowBlur
        y: body.y - root.shadowBlur
        width: body.width + 2 * root.shadowBlur
        height: body.height + 2 * root.shadowBlur + root.shadowOffset
        cornerRadius: Sizing.landscapeRpx(20)
        arrowWidth: Sizing.landscapeRpx(40)
        arrowHeight: Sizing.landscapeRpx(20)
        arrowOffset: body.width * 0.09
        color: Theme.colors.surface
        shadowColor: Qt.rgba(0, 0, 0, 38 / 255)
        shadowOffsetY: root.shadowOffset
        shadowBlur: root.shadowBlur
    }

    Item {
        id: body
        objectName: "userDropdownBody"
        x: root.dropdown ? root.dropdown.left : 0
        y: root.dropdown ? root.dropdown.top : 0
        width: root.dropdown ? root.dropdown.width : 0
        height: column.y + column.height

        // Taps on the bubble stay here.
        MouseArea { anchors.fill: parent }

        Column {
            id: column
            y: Sizing.rpx(72)
            width: parent.width

            Repeater {
                id: rows
                model: root.dropdown ? root.dropdown.userList : []
                delegate: UserDropdownAccountItem {
                    required property int index
                    required property var modelData
                    objectName: "userDropdownRow" + index
                    width: column.width
                    account: modelData
                    lastRow: index === rows.count - 1
                    onTapped: root.dropdown.accountClick(index)
                }
            }
        }
    }
}
