import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// "词数：" with the total, the cover switch and the status filter menu.
TopOperateBar {
    id: toolbar
    objectName: "unitStudyToolbar"

    property int wordsTotal: 0

    title: "词数：" + wordsTotal
    horizontalPadding: Sizing.dw(16, 12, 16)
    verticalPadding: Sizing.dw(8, 6, 8)
}
