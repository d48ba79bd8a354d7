import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// A tab of the scene book page whose view is not there yet: it takes the
// tab's arguments (the book id as an integer, 0 when not one; the scene id;
// the title; the dialogue's chapter menu and next chapter) and says that the
// tab is not available.
Item {
    id: placeholder
    objectName: "sceneTabPlaceholder" + tabId

    property int tabId: 0
    property string label
    property var bookId: 0
    property string sceneId
    property string title
    property int catalogueId: 0
    property bool chapterMenuShown: false
    property var chapterMenuAction: null
    property var nextChapterAction: null

    readonly property bool dialogue: tabId === 1

    Row {
        objectName: "sceneTabTitleBar"
        z: 1
        visible: placeholder.dialogue
        x: Sizing.rpx(30)
        width: parent.width - 2 * x
        height: Sizing.calcWidth(100)
        spacing: Sizing.rpx(16)
        Text {
            objectName: "sceneTabTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - (menu.visible ? menu.width + parent.spacing : 0)
            text: placeholder.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.colors.textTitle
            font.family: Theme.fontFamily
            font.pixelSize: Math.max(12, Math.round(Sizing.landscapeRpx(32)))
            font.weight: Font.DemiBold
        }
        ChapterMenuButton {
            id: menu
            objectName: "sceneChapterMenu"
            visible: placeholder.chapterMenuShown
            anchors.verticalCenter: parent.verticalCenter
            onTap: if (placeholder.chapterMenuAction) placeholder.chapterMenuAction()
        }
    }

    AppEmptyState {
        objectName: "sceneTabNotReady"
        anchors.fill: parent
        message: placeholder.label + "暂未开放"
    }
}
