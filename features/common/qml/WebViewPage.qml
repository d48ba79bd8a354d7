import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets

// The web page: the page bar with the title over the embedded web view of
// the address (nothing below the bar when the address is empty). The web
// view is loaded only when shown, so QtWebEngine stays out of the start.
Rectangle {
    id: page

    property string title
    property string webviewUrl
    // WebViewCallbackMode: 0 disabled, 1 customer service.
    property int callback: 0

    signal back()

    color: Theme.colors.surface

    CommonNavBar {
        id: navBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: page.title
        backAction: function() {
            page.back()
            // Shown as a route: the back arrow leaves the page.
            if (typeof router !== "undefined" && router)
                router.pop()
        }
    }

    Loader {
        id: webView
        objectName: "webViewLoader"
        anchors.top: navBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: page.webviewUrl.length > 0
        Component.onCompleted: setSource("qrc:/qt/qml/Movra/Core/Web/qml/GuardedWebView.qml",
                                         { "address": Qt.binding(function() { return page.webviewUrl }) })
    }
}
