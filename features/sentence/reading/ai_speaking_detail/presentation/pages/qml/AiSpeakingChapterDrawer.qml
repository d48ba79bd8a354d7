import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets

// The scene books of the kind, one row each by its name (one line, cut);
// the current one (by scene) with an accent bar, a tinted rounded ground
// and the highlight colour. A tap hands its row to `pickAction`. 0.4 of
// the window wide in tablet landscape, else 0.5.
Rectangle {
    id: drawer
    objectName: "aiSpeakingChapterDrawer"

    // [{bookName, sceneId, autoId, selected}]
    property var chapters: []
    property var pickAction: null

    implicitWidth: Math.round(Sizing.windowWidth * (Sizing.isPadLandscape ? 0.4 : 0.5))
    width: implicitWidth
    color: Theme.colors.surface

    ListView {
        id: rows
        objectName: "chapterRows"
        anchors.fill: parent
        anchors.topMargin: Sizing.rpx(40) + WindowInsets.statusBarHeight
        anchors.bottomMargin: Sizing.rpx(20)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: drawer.chapters.length
        spacing: Sizing.rpx(8)

        delegate: Item {
            id: row
            required property int index
            readonly property var chapter: drawer.chapters[index] || ({})
            readonly property bool selected: chapter.selected === true
            objectName: "chapterRow" + index
            width: rows.width
            height: Math.max(Sizing.landscapeRpx(88), 40)

            Rectangle {
                objectName: "chapterRowGround"
                visible: row.selected
                anchors.fill: parent
                anchors.leftMargin: Sizing.rpx(16)
                anchors.rightMargin: Sizing.rpx(16)
                radius: Sizing.rpx(12)
                color: Theme.colors.orangeTintBackground
            }
            Rectangle {
                objectName: "chapterRowAccent"
                visible: row.selected
                x: Sizing.rpx(16)
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(Sizing.rpx(6), 3)
                height: parent.height * 0.5
                radius: width / 2
                color: Theme.colors.brandOrange
            }
            Text {
                objectName: "chapterRowLabel"
                anchors.verticalCenter: parent.verticalCenter
                x: Sizing.rpx(40)
                width: parent.width - x - Sizing.rpx(24)
                text: row.chapter.bookName || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: row.selected ? Theme.colors.brandOrange : Theme.colors.textTitle
                font.family: Theme.fontFamily
                font.pixelSize: Math.max(12, Math.round(Sizing.landscapeRpx(30)))
                font.weight: row.selected ? Font.DemiBold : Font.Normal
            }
            TapHandler { onTapped: if (drawer.pickAction) drawer.pickAction(row.index) }
        }
    }
}
