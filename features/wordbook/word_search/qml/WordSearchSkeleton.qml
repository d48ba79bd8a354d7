import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The shimmering placeholder of the hits: eight rows. It does not scroll
// and takes no taps.
Item {
    id: skeleton
    objectName: "wordSearchSkeleton"

    clip: true

    ContentSkeleton {
        width: skeleton.width
        enabled: false
        Column {
            width: skeleton.width
            Repeater {
                model: 8
                WordSearchResultItem {
                    width: skeleton.width
                    height: implicitHeight
                    spans: [{ text: "vocabulary", highlighted: false }]
                    meaning: "单词释义占位"
                }
            }
        }
    }
    MouseArea { anchors.fill: parent }
}
