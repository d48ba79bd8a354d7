import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The picker's scrolling list: the `leading` card (the word books), then
// the units card ("单元学训练", the "单元词汇" header row and one
// ExerciseContentPickerUnitItem per unit of `units`, a list model with the
// roles courseName, mark, expanded, wordsLoading and words). The actions
// are functions of the unit index (and the word index).
ListView {
    id: list
    objectName: "pickerUnitList"

    property var units: null
    property Component leading: null
    property var expandAction: null
    property var markUnitAction: null
    property var markWordAction: null
    // The cards' width and their inset from the list's sides.
    readonly property real inset: Sizing.isPad ? Math.max(Sizing.rpx(30), (width - Sizing.rpx(1100)) / 2)
                                               : Sizing.rpx(30)
    readonly property real cardWidth: width - 2 * inset
    readonly property real radius: Sizing.rpx(24)

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: units
    reuseItems: true

    header: Column {
        width: list.width
        topPadding: Sizing.rpx(20)
        spacing: Sizing.rpx(24)

        Loader {
            x: list.inset
            width: list.cardWidth
            sourceComponent: list.leading
        }
        UnitCardTop { x: list.inset; width: list.cardWidth }
    }

    delegate: ExerciseContentPickerUnitItem {
        required property int index
        required property var model
        x: list.inset
        width: list.cardWidth
        height: implicitHeight
        unitIndex: index
        courseName: model.courseName
        mark: model.mark
        expanded: model.expanded
        wordsLoading: model.wordsLoading
        words: model.words
        expandAction: list.expandAction
        markUnitAction: list.markUnitAction
        markWordAction: list.markWordAction
    }

    footer: Item {
        width: list.width
        height: list.radius + Sizing.rpx(30)

        // The card's rounded bottom.
        Rectangle {
            x: list.inset
            y: -list.radius
            width: list.cardWidth
            height: 2 * list.radius
            radius: list.radius
            color: Theme.colors.white
        }
    }

    component UnitCardTop: Item {
        id: top
        height: column.height + Sizing.rpx(30)

        Rectangle {
            width: parent.width
            height: parent.height + list.radius
            radius: list.radius
            color: Theme.colors.white
        }
        Column {
            id: column
            x: Sizing.rpx(30)
            y: Sizing.rpx(30)
            width: top.width - 2 * Sizing.rpx(30)
            spacing: Sizing.rpx(24)

            ExerciseContentSectionTitle { text: "单元学训练" }
            ExerciseContentPickerUnitHeader { width: column.width }
        }
    }
}
