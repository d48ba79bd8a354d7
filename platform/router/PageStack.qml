import QtQuick
import QtQuick.Templates as T

// One navigator's pages: keeps the stack in step with the router, without
// ever making a page twice. branch -1 is the root navigator. The unstyled
// stack of QtQuick.Templates with its own slides: the styled controls
// module would load its style's plug-ins on the first screen.
T.StackView {
    id: stack

    required property var presenter
    property int branch: -1
    property bool animated: true
    property var shownKeys: []

    function keys() {
        return branch < 0 ? presenter.rootKeys() : presenter.branchKeys(branch)
    }

    function operation(kind) {
        return animated && shownKeys.length > 0 ? kind : T.StackView.Immediate
    }

    function pushAll(items, from) {
        for (let i = from; i < items.length; ++i)
            stack.push(items[i], {}, i === items.length - 1 ? operation(T.StackView.PushTransition) : T.StackView.Immediate)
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
        const removed = shown.length - common
        if (removed === 0) {
            pushAll(items, 0)
        } else if (items.length === 0) {
            if (common === 0)
                stack.clear(T.StackView.Immediate)
            else
                stack.pop(stack.get(common - 1), operation(T.StackView.PopTransition))
        } else {
            if (removed > 1)
                stack.pop(stack.get(common), T.StackView.Immediate)
            stack.replace(items[0], {}, items.length === 1 ? operation(T.StackView.ReplaceTransition) : T.StackView.Immediate)
            pushAll(items, 1)
        }
        shownKeys = next
        presenter.collect()
    }

    // A page comes in from the trailing edge and goes back out to it.
    readonly property real slideWidth: mirrored ? -width : width
    component Slide: Transition {
        id: slide
        property real from
        property real to
        XAnimator { from: slide.from; to: slide.to; duration: 400; easing.type: Easing.OutCubic }
    }
    pushEnter: Slide { from: stack.slideWidth; to: 0 }
    pushExit: Slide { from: 0; to: -stack.slideWidth }
    popEnter: Slide { from: -stack.slideWidth; to: 0 }
    popExit: Slide { from: 0; to: stack.slideWidth }
    replaceEnter: Slide { from: stack.slideWidth; to: 0 }
    replaceExit: Slide { from: 0; to: -stack.slideWidth }

    Connections {
        target: stack.presenter.router
        function onChanged() { stack.sync() }
    }
    Component.onCompleted: sync()
    onBusyChanged: if (!busy) presenter.collect()
}
