import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The current question's options top to bottom with even gaps; the loading
// view while there are none. An option's text is its meanings joined; its
// status the one at its index (0 past the list's end); only untouched
// options take a tap, which calls `selectAction(index)`.
Item {
    id: list
    objectName: "pkOptionsList"

    property var options: []
    property var statuses: []
    property var selectAction: null
    property real spacing: Sizing.rpx(24)
    property real boxHeight: Sizing.landscapeRpx(96)

    function statusAt(index) {
        const s = statuses && index < statuses.length ? statuses[index] : 0
        return s === undefined || s === null ? 0 : s
    }

    implicitHeight: options && options.length > 0 ? column.height : Sizing.rpx(220)

    PageLoading {
        anchors.fill: parent
        visible: !list.options || list.options.length === 0
        size: Math.min(Sizing.rpx(220), list.height)
    }
    Column {
        id: column
        width: parent.width
        spacing: list.spacing
        Repeater {
            model: list.options || []
            PkOptionBox {
                objectName: "pkOption" + index
                width: column.width
                height: list.boxHeight
                text: modelData && modelData.chinese ? modelData.chinese.join("") : ""
                status: list.statusAt(index)
                tapAction: function() {
                    if (list.statusAt(index) === 0 && typeof list.selectAction === "function")
                        list.selectAction(index)
                }
            }
        }
    }
}
