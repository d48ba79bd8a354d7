import QtQuick
import Movra.Shared.Widgets

// The message list of an AI conversation. `messages` is the page state's
// list ([{ role, streamDone, ... }]); a new list whose last message is a
// finished user or assistant message scrolls to the end once the list's
// extent has settled. Rows come from `model` and `delegate` as usual.
ListView {
    id: list

    property var messages: []
    property var _seenMessages: null

    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ChatListScroller {
        id: scroller
        flickable: list
    }

    onMessagesChanged: {
        if (messages === _seenMessages)
            return
        _seenMessages = messages
        scroller.follow(messages)
    }

    // The shared routine, for pages that scroll on their own.
    function scrollToBottom() { scroller.scrollToBottom() }
}
