import QtQuick
import Movra.Shared.Widgets

// A tab of the scene book page whose view is not there yet: it takes the
// tab's arguments (the book id as an integer, 0 when not one; the scene id;
// the title; the chapter menu and next chapter) and says that the tab is
// not available.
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

    AppEmptyState {
        objectName: "sceneTabNotReady"
        anchors.fill: parent
        message: placeholder.label + "暂未开放"
    }
}
