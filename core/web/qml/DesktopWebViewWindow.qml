import QtQuick
import QtQuick.Window
import QtWebEngine

// A separate top-level window with one guarded web view. Its browser data
// lives in the profile "webview_window_WebView2".
Window {
    id: window

    property url address

    width: 1280
    height: 720
    visible: false

    WebEngineProfile {
        id: windowProfile
        storageName: "webview_window_WebView2"
        offTheRecord: false
    }

    GuardedWebView {
        anchors.fill: parent
        profile: windowProfile
        address: window.address
    }
}
