import QtQuick

// The read step in the tablet-landscape layout: the word panel and the
// evaluation panel side by side in equal halves, each scrolling by itself.
//   wordPanel, evaluationPanel: Component
Row {
    id: layout
    objectName: "readLandscapeLayout"

    property Component wordPanel
    property Component evaluationPanel

    Repeater {
        model: [layout.wordPanel, layout.evaluationPanel]
        Flickable {
            id: half
            required property var modelData
            required property int index
            objectName: index === 0 ? "readWordHalf" : "readEvaluationHalf"
            width: layout.width / 2
            height: layout.height
            clip: true
            contentWidth: width
            contentHeight: Math.max(height, panel.height)
            boundsBehavior: Flickable.StopAtBounds
            Loader {
                id: panel
                objectName: half.index === 0 ? "readWordPanel" : "readEvaluationPanel"
                width: half.width
                // Centred in its half while it fits.
                y: Math.max(0, (half.height - height) / 2)
                sourceComponent: half.modelData
            }
        }
    }
}
