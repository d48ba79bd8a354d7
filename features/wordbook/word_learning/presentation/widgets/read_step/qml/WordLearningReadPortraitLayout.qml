import QtQuick

// The read step in the phone and tablet-portrait layouts: one scrolling
// column at least as tall as the view, the word panel at the top and the
// evaluation panel at the bottom with the free space between them.
//   wordPanel, evaluationPanel: Component
Flickable {
    id: layout
    objectName: "readPortraitLayout"

    property Component wordPanel
    property Component evaluationPanel
    property real bottomPadding: 0

    readonly property real panelsHeight: wordLoader.height + evaluationLoader.height + bottomPadding

    clip: true
    contentWidth: width
    contentHeight: Math.max(height, panelsHeight)
    boundsBehavior: Flickable.StopAtBounds

    Loader {
        id: wordLoader
        objectName: "readWordPanel"
        width: layout.width
        sourceComponent: layout.wordPanel
    }
    Loader {
        id: evaluationLoader
        objectName: "readEvaluationPanel"
        width: layout.width
        y: layout.contentHeight - height - layout.bottomPadding
        sourceComponent: layout.evaluationPanel
    }
}
