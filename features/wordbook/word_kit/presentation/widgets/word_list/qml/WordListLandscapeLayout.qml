import QtQuick

// The landscape column: as the portrait one without a tab bar.
Item {
    id: layout
    objectName: "wordListLandscapeLayout"

    property Item content: null
    property Item topBar: null
    property Item navigation: null
    property Item bottomBar: null

    WordListColumn {
        anchors.fill: parent
        parts: [layout.navigation, layout.topBar, layout.content, layout.bottomBar]
        fill: layout.content
    }
}
