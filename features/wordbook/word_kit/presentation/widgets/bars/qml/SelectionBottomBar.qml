import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit

// The bottom bar of the choice exercises, items spread evenly: the word
// list button, a gap and the previous button (kept in place, invisible and
// inert unless `showPrevious`) at the left; the note "已加入错词本" in the
// middle while both `wrongBookOn` and `inErrorList`, else a 100 rpx space;
// the next button at the right while `showNext`.
// Properties: showPrevious, wrongBookOn, inErrorList, showNext, gapWidth
// (NaN: 30 rpx). Signals: openList, previous, next.
Item {
    id: bar
    objectName: "selectionBottomBar"

    property bool showPrevious: false
    property bool wrongBookOn: false
    property bool inErrorList: false
    property bool showNext: true
    property real gapWidth: NaN

    signal openList()
    signal previous()
    signal next()

    readonly property real bottomInset: WindowInsets.bottomSafeHeight
    readonly property bool noteShown: wrongBookOn && inErrorList

    implicitWidth: Sizing.windowWidth
    implicitHeight: Sizing.rpx(144) + bottomInset

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.surface
    }
    Rectangle {
        objectName: "selectionBottomBarBorder"
        width: parent.width
        height: 1
        color: Theme.colors.divider
    }

    Row {
        id: left
        objectName: "selectionBarLeft"
        readonly property real slot: (bar.width - left.width - middle.width - nextButton.width) / 4
        x: slot
        anchors.verticalCenter: icons.verticalCenter
        spacing: isNaN(bar.gapWidth) ? Sizing.rpx(30) : bar.gapWidth

        AssetIconButton {
            objectName: "selectionListButton"
            anchors.verticalCenter: parent.verticalCenter
            size: Sizing.rpx(48); insets: Sizing.rpx(10)
            asset: "assets/image/word-book/walkman/1.png"
            onTap: bar.openList()
        }
        AssetIconButton {
            objectName: "selectionPreviousButton"
            anchors.verticalCenter: parent.verticalCenter
            opacity: bar.showPrevious ? 1 : 0
            enabled: bar.showPrevious
            implicitWidth: Sizing.rpx(42) + 2 * insets
            implicitHeight: Sizing.rpx(32) + 2 * insets
            size: Sizing.rpx(42); insets: Sizing.rpx(20)
            asset: "assets/image/word-book/walkman/2.png"
            onTap: bar.previous()
        }
    }
    Item {
        id: icons
        width: bar.width
        height: bar.height - bar.bottomInset
    }
    Item {
        id: middle
        objectName: "selectionBarMiddle"
        x: left.x + left.width + left.slot
        anchors.verticalCenter: icons.verticalCenter
        width: bar.noteShown ? note.implicitWidth : Sizing.rpx(100)
        height: note.implicitHeight

        IconTextRow {
            id: note
            objectName: "selectionWrongBookNote"
            visible: bar.noteShown
            icon: "assets/image/common/tips-1.png"
            iconWidth: Sizing.rpx(32)
            iconHeight: Sizing.rpx(32)
            gap: Sizing.rpx(8)
            text: "已加入错词本"
            fontSize: Sizing.rpx(26)
            color: Theme.colors.brandOrange
        }
    }
    AssetIconButton {
        id: nextButton
        objectName: "selectionNextButton"
        x: middle.x + middle.width + left.slot
        anchors.verticalCenter: icons.verticalCenter
        visible: bar.showNext
        implicitWidth: Sizing.rpx(42) + 2 * insets
        implicitHeight: Sizing.rpx(32) + 2 * insets
        size: Sizing.rpx(42); insets: Sizing.rpx(20)
        asset: "assets/image/word-book/walkman/4.png"
        onTap: bar.next()
    }
}
