import QtQuick
import Movra.Shared.Widgets

// One cell of the library's grid: its book shown through a cross-fade keyed
// by the book's `key`. When the key changes the new book fades in over 420 ms
// (ease-out cubic) while sliding from `startOffset()` (in cell sizes) to
// its place; the old one fades out (ease-in cubic) and goes.
Item {
    id: cell
    objectName: "libraryBookCell"

    required property int index
    property var book: ({})
    property bool editMode: false
    property var actions: ({})
    // A function giving the entering slide's start as a point.
    property var startOffset: null
    property int duration: 420

    property Item current: null
    property string shownKey: ""
    readonly property bool switching: fadeOut.running

    implicitHeight: current ? current.implicitHeight : 0

    Component {
        id: bookView
        TextbookListItem {
            width: cell.width
            height: cell.height
            index: cell.index
            editMode: cell.editMode
            startStudyAction: function() { cell.call("startStudy") }
            moveUpAction: function() { cell.call("moveUp") }
            renameAction: function() { cell.call("rename") }
            deleteAction: function() { cell.call("remove") }
        }
    }

    function call(name) {
        const action = cell.actions[name]
        if (typeof action === "function")
            action(cell.index)
    }

    function show(animate) {
        const next = bookView.createObject(cell, { book: cell.book })
        const old = current
        current = next
        shownKey = String(book.key)
        if (old) {
            if (animate && !AccessibilityHints.reduceMotion) {
                fadeOut.target = old
                fadeOut.restart()
            } else {
                old.destroy()
            }
        }
        if (!animate || AccessibilityHints.reduceMotion)
            return
        const start = typeof startOffset === "function" ? startOffset() : Qt.point(0, 0)
        next.opacity = 0
        next.x = start.x * cell.width
        next.y = start.y * cell.height
        slideIn.target = next
        slideIn.restart()
    }

    onBookChanged: {
        if (!current)
            return
        if (String(book.key) !== shownKey)
            show(true)
        else
            current.book = book
    }
    Component.onCompleted: show(false)

    ParallelAnimation {
        id: slideIn
        property Item target: null
        NumberAnimation { target: slideIn.target; property: "opacity"; to: 1; duration: cell.duration; easing.type: Easing.OutCubic }
        NumberAnimation { target: slideIn.target; property: "x"; to: 0; duration: cell.duration; easing.type: Easing.OutCubic }
        NumberAnimation { target: slideIn.target; property: "y"; to: 0; duration: cell.duration; easing.type: Easing.OutCubic }
    }
    NumberAnimation {
        id: fadeOut
        property: "opacity"
        to: 0
        duration: cell.duration
        easing.type: Easing.InCubic
        onStopped: if (target && target !== cell.current) target.destroy()
    }
}
