import QtQuick

// A word-list page's column in portrait: navigation, tab bar, top bar, the
// content filling what is left, bottom bar; absent parts are left out.
Item {
    id: layout
    objectName: "wordListPortraitLayout"

    property Item content: null
    property Item tabBar: null
    property Item topBar: null
    property Item navigation: null
    property Item bottomBar: null

    WordListColumn {
        anchors.fill: parent
        parts: [layout.navigation, layout.tabBar, layout.topBar, layout.content, layout.bottomBar]
        fill: layout.content
    }
}
