import QtQuick
import Movra.Shared.Widgets

// The custom books, then the create cell. Each book cell sits in a
// switcher keyed by the book's `key`: when the key at a place changes, the
// new book fades in while sliding from `slideStart(index, columns)` (in
// cell sizes) over 420 ms (ease-out cubic) and the old one fades out
// (ease-in cubic); immediately when `animate` is false or motion is reduced.
CustomWordbookGrid {
    id: grid
    objectName: "animatedCustomWordbookGrid"

    property var books: []
    property bool editShow: false
    // True while the list's last change moved a book to the front.
    property bool animate: false
    // A function (index, columns) giving a cell's entering slide start.
    property var slideStart: null
    // {tap, pin, rename, remove}: functions of the index; tap(-1) is the create cell.
    property var actions: ({})
    property int duration: 420

    itemCount: books.length + 1

    function call(name, index) {
        const action = grid.actions[name]
        if (typeof action === "function")
            action(index)
    }

    delegate: Component {
        Item {
            id: slot
            required property int index
            readonly property bool isCreate: index >= grid.books.length
            readonly property var book: isCreate ? null : grid.books[index]
            property Item current: null
            property string shownKey: ""

            Component {
                id: bookCell
                CustomWordbookCell {
                    property var book: ({})
                    width: slot.width
                    height: slot.height
                    imageUrl: book.imgUrl || ""
                    name: book.bookName || ""
                    wordsNum: book.wordsNum || 0
                    isCreate: slot.isCreate
                    showEdit: grid.editShow && !slot.isCreate
                    tapAction: function() { grid.call("tap", slot.isCreate ? -1 : slot.index) }
                    pinAction: function() { grid.call("pin", slot.index) }
                    renameAction: function() { grid.call("rename", slot.index) }
                    deleteAction: function() { grid.call("remove", slot.index) }
                }
            }

            function keyOf() { return isCreate || !book ? "create" : String(book.key) }

            function show(animated) {
                const motion = animated && grid.animate && !AccessibilityHints.reduceMotion
                const next = bookCell.createObject(slot, { book: slot.book || ({}) })
                const old = current
                current = next
                shownKey = keyOf()
                if (old) {
                    if (motion) {
                        fadeOut.target = old
                        fadeOut.restart()
                    } else {
                        old.destroy()
                    }
                }
                if (!motion)
                    return
                const start = typeof grid.slideStart === "function" ? grid.slideStart(index, grid.columns)
                                                                     : Qt.point(0, 0)
                next.opacity = 0
                next.x = start.x * slot.width
                next.y = start.y * slot.height
                slideIn.target = next
                slideIn.restart()
            }

            onBookChanged: {
                if (!current)
                    return
                if (keyOf() !== shownKey)
                    show(true)
                else
                    current.book = slot.book || ({})
            }
            onIsCreateChanged: if (current) show(false)
            Component.onCompleted: show(false)

            ParallelAnimation {
                id: slideIn
                property Item target: null
                NumberAnimation { target: slideIn.target; property: "opacity"; to: 1; duration: grid.duration; easing.type: Easing.OutCubic }
                NumberAnimation { target: slideIn.target; property: "x"; to: 0; duration: grid.duration; easing.type: Easing.OutCubic }
                NumberAnimation { target: slideIn.target; property: "y"; to: 0; duration: grid.duration; easing.type: Easing.OutCubic }
            }
            NumberAnimation {
                id: fadeOut
                property: "opacity"
                to: 0
                duration: grid.duration
                easing.type: Easing.InCubic
                onStopped: if (target && target !== slot.current) target.destroy()
            }
        }
    }
}
