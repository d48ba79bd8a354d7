import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit

// Under an expanded row: the phonetic line on the left, the master,
// collect and delete tiles on the right (each only when it applies).
Item {
    id: area
    objectName: "wordListExpandedArea"

    property string phonetic: ""
    property var letterSplits: []
    property real phoneticFontSize: Sizing.rpx(40)
    property int masterStatus: -1
    property int collectStatus: -1
    property bool selected: false
    property real actionIconMargin: 0
    property real actionRowPadding: 0
    property var masterTap: null
    property var collectAction: null
    property var deleteAction: null

    readonly property var tiles: {
        const list = []
        if (masterStatus >= 0)
            list.push({ key: "master", tap: masterTap,
                        picture: masterStatus === 1 ? "assets/image/word-book/bottom-detail/command-select.png"
                                                    : "assets/image/word-book/bottom-detail/command.png" })
        if (collectStatus >= 0 && typeof collectAction === "function")
            list.push({ key: "collect", tap: collectAction,
                        picture: collectStatus === 1 ? "assets/image/word-book/bottom-detail/collect-select.png"
                                                     : "assets/image/word-book/bottom-detail/collect.png" })
        if (typeof deleteAction === "function")
            list.push({ key: "delete", tap: deleteAction, picture: "assets/image/common/delete-1.png" })
        return list
    }

    implicitHeight: Sizing.rpx(80)

    PhoneticSymbolText {
        objectName: "wordListPhonetic"
        anchors.left: parent.left
        anchors.leftMargin: Sizing.rpx(30)
        anchors.right: divider.left
        anchors.verticalCenter: parent.verticalCenter
        pieces: area.letterSplits || []
        phonetic: area.phonetic
        fontSize: area.phoneticFontSize
    }
    Rectangle {
        id: divider
        anchors.right: tileRow.left
        anchors.rightMargin: Sizing.rpx(20)
        anchors.verticalCenter: parent.verticalCenter
        width: Sizing.rpx(2)
        height: parent.height * 0.5
        color: Theme.colors.divider
    }
    Row {
        id: tileRow
        anchors.right: parent.right
        anchors.rightMargin: area.actionRowPadding
        anchors.verticalCenter: parent.verticalCenter
        Repeater {
            model: area.tiles
            WordStudyActionIcon {
                objectName: "wordListTile_" + modelData.key
                picture: modelData.picture
                tapAction: modelData.tap
                first: index === 0
                divider: index < area.tiles.length - 1
                selected: area.selected
                margin: area.actionIconMargin
            }
        }
    }
}
