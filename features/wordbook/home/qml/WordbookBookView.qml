import QtQuick
import Movra.Shared.Widgets

// The home book card in the layout of the window: phone, tablet portrait or
// tablet landscape. A pure view: it keeps no state.
BookViewInputs {
    id: view
    objectName: "wordbookBookView"

    readonly property Item layoutItem: structural.item
    readonly property var forwarded: ["book", "bookInfo", "reviewLabel", "showEstimatedTime", "skeleton",
        "bookNameAction", "switchTextbookAction", "heatmapAction", "learningRecordAction", "clearRecordAction",
        "unitStudyAction", "unitReviewAction", "statisticAction"]

    implicitHeight: structural.item ? structural.item.implicitHeight : 0

    AdaptiveStructural {
        id: structural
        anchors.fill: parent
        phone: Component { WordbookBookViewPhone {} }
        portrait: Component { WordbookBookViewPadPortrait {} }
        landscape: Component { WordbookBookViewPadLandscape {} }
        onItemChanged: {
            if (!item)
                return
            for (const key of view.forwarded) {
                const name = key
                item[name] = Qt.binding(() => view[name])
            }
        }
    }
}
