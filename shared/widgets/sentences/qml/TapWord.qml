import QtQuick
import Movra.Shared.Widgets

// Wraps a view of one English word. A tap opens the word's meaning through
// the scope's word tap handler, unless `tapAction` (a function) is given;
// taps within 300 ms of the last accepted one are ignored (TapWordGate).
// `beforeLookup` (a function, may return a promise) runs first; a view gone
// meanwhile looks nothing up.
TintTapFeedback {
    id: tapWord

    property string word
    property var tapAction: null
    property var beforeLookup: null
    property bool tapHighlight: false

    tintEnabled: tapHighlight

    TapWordGate { id: gate }

    function handleTap() {
        if (!gate.accept())
            return
        if (typeof tapAction === "function") {
            tapAction()
            return
        }
        gate.lookup(tapWord, word, typeof beforeLookup === "function" ? beforeLookup : undefined)
    }

    onTap: handleTap()
}
