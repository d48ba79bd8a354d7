import QtQuick
import QtWebEngine
import Movra.Core.Web

// The one web view of the application. It shows https pages and the
// application's own pages only (every other navigation, also a link or a
// redirect, is refused), opens links that ask for a new window in itself
// under the same rule, and denies every device permission a page asks for
// (camera, microphone, screen capture, location, notifications).
WebEngineView {
    id: view

    // The address to show; refused unless the policy allows it.
    property url address

    url: WebPolicy.allowsWebView(address) ? address : "about:blank"

    onNavigationRequested: function(request) {
        if (request.url.toString() === "about:blank" || WebPolicy.allowsWebView(request.url))
            request.accept()
        else
            request.reject()
    }
    onNewWindowRequested: function(request) {
        if (WebPolicy.allowsWebView(request.requestedUrl))
            view.url = request.requestedUrl
    }
    onFeaturePermissionRequested: function(securityOrigin, feature) {
        view.grantFeaturePermission(securityOrigin, feature, false)
    }
}
