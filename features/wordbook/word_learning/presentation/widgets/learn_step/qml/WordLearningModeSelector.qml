import QtQuick
import Movra.Core.Sizing
import Movra.VantoImage

// The two tabs over the sentences and the scene, drawn by one picture; only
// the tab that is not current reacts, and calls `toggled`.
Item {
    id: selector

    property bool isSentenceMode: true

    signal toggled()

    implicitWidth: parent ? parent.width : 0
    implicitHeight: tabs.height

    AppImage {
        id: tabs
        width: selector.width
        imageWidth: selector.width
        fit: "fitWidth"
        asset: "assets/image/word-book/review/" + (Sizing.isPad ? "pad" : "phone")
               + (selector.isSentenceMode ? "-sentence-select.png" : "-video-select.png")
    }
    Item {
        objectName: "sentenceTab"
        width: selector.width / 2
        height: tabs.height
        TapHandler {
            enabled: !selector.isSentenceMode
            onTapped: selector.toggled()
        }
    }
    Item {
        objectName: "sceneTab"
        x: selector.width / 2
        width: selector.width / 2
        height: tabs.height
        TapHandler {
            enabled: selector.isSentenceMode
            onTapped: selector.toggled()
        }
    }
}
