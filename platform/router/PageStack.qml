import QtQuick
import Movra.Platform.Router

// One navigator's pages: keeps the stack in step with the router, without
// ever making a page twice. branch -1 is the root navigator. The pages fill
// the stack; the top one shows and those under it are hidden once a slide
// has ended, and a page taken off goes back to no parent, where the
// presenter collects it. A page comes in from the trailing edge and goes
// back out to it. A top page has arrived once its slide has ended and the
// window has shown it in place; until then the stack drops every press (a
// press queued while the page was on its way lands on nothing). Plain
// items: the templates' StackView would bring its plug-in into the first
// screen.
Item {
    id: stack

    required property var presenter
    property int branch: -1
    property bool animated: true
    property var shownKeys: []
    // The slides' length in ms.
    property int slideDuration: 400

    // The pages, bottom first, and those on their way out.
    property var pages: []
    property var leaving: []
    readonly property int depth: pages.length
    readonly property Item currentItem: pages.length > 0 ? pages[pages.length - 1] : null
    readonly property bool busy: slide.running
    // The top page is in place and shown; presses reach it.
    readonly property bool arrived: !busy && !arrival.pending
    // How C++ tells a page stack among a page's ancestors.
    readonly property bool pageStack: true

    function get(index) {
        return index >= 0 && index < pages.length ? pages[index] : null
    }

    function keys() {
        return branch < 0 ? presenter.rootKeys() : presenter.branchKeys(branch)
    }

    function fit(page) {
        page.width = width
        page.height = height
    }

    // Everything a slide left: the top page in place and shown, the others
    // hidden, the removed ones without a parent.
    function settle() {
        for (const page of leaving) {
            if (page && pages.indexOf(page) < 0) {
                page.visible = false
                page.parent = null
            }
        }
        leaving = []
        const top = currentItem
        for (const page of pages) {
            if (!page)
                continue
            page.x = 0
            page.visible = page === top
        }
    }

    // direction: 1 the new top comes in from the trailing edge, -1 the old
    // one goes back out to it, 0 no slide.
    function show(next, direction) {
        // An animator's complete() leaves it running (it has no length on
        // this thread); stop() ends it where it is.
        if (slide.running)
            slide.stop()
        settle()
        const from = currentItem
        leaving = pages.filter(page => page && next.indexOf(page) < 0)
        for (const page of next) {
            if (page.parent !== stack)
                page.parent = stack
            fit(page)
        }
        pages = next
        const to = currentItem
        if (direction === 0 || !from || !to || from === to) {
            settle()
            arriveWhenShown()
            return
        }
        const edge = LayoutMirroring.enabled ? -width : width
        to.visible = true
        from.visible = true
        enter.target = to
        enter.from = direction > 0 ? edge : -edge
        exit.target = from
        exit.to = direction > 0 ? -edge : edge
        slide.start()
        slideLimit.restart()
        // The animators start with the next frame.
        if (Window.window)
            Window.window.update()
    }

    function arriveWhenShown() {
        arrival.request(stack)
    }

    function sync() {
        const next = keys()
        const shown = shownKeys
        let common = 0
        while (common < next.length && common < shown.length && next[common] === shown[common])
            ++common
        if (common === next.length && common === shown.length)
            return
        const items = []
        for (let i = common; i < next.length; ++i) {
            const item = presenter.pageItem(next[i], stack)
            if (item)
                items.push(item)
        }
        let direction = 0
        if (animated && shown.length > 0)
            direction = items.length > 0 ? 1 : (common > 0 ? -1 : 0)
        show(pages.slice(0, common).concat(items), direction)
        shownKeys = next
        presenter.collect()
    }

    function fitAll() {
        for (const page of pages.concat(leaving)) {
            if (page)
                fit(page)
        }
    }
    onWidthChanged: fitAll()
    onHeightChanged: fitAll()

    ParallelAnimation {
        id: slide
        XAnimator {
            id: enter
            to: 0
            duration: stack.slideDuration
            easing.type: Easing.OutCubic
        }
        XAnimator {
            id: exit
            from: 0
            duration: stack.slideDuration
            easing.type: Easing.OutCubic
        }
        onFinished: {
            stack.settle()
            stack.arriveWhenShown()
        }
    }

    // An animator runs with the window's frames, and its end reaches this
    // thread a frame later; a slide that has not ended in twice its length
    // (no frame came) ends here, so the stack never stays busy.
    Timer {
        id: slideLimit
        interval: stack.slideDuration * 2 + 100
        onTriggered: {
            if (slide.running) {
                slide.stop()
                stack.settle()
                stack.arriveWhenShown()
            }
        }
    }

    ShownFrameWatch {
        id: arrival
    }
    onArrivedChanged: arrival.tell(arrived ? "arrived" : "on its way", stack)
    Component.onDestruction: arrival.tell("gone", stack)

    // Above the pages: takes the presses until the top page has arrived.
    MouseArea {
        anchors.fill: parent
        z: 1
        enabled: !stack.arrived
        acceptedButtons: Qt.AllButtons
        // Tap handlers of the pages below still see a press that an item
        // accepted; an exclusive grab keeps them from it.
        TapHandler {
            // Its item being disabled does not stop it.
            enabled: !stack.arrived
            gesturePolicy: TapHandler.WithinBounds
            grabPermissions: PointerHandler.TakeOverForbidden
        }
    }

    Connections {
        target: stack.presenter.router
        function onChanged() { stack.sync() }
    }
    Component.onCompleted: {
        sync()
        if (!arrived)
            arrival.tell("on its way", stack)
    }
    onBusyChanged: if (!busy) presenter.collect()
}
