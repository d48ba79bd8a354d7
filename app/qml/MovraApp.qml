import QtQuick
// The plug-in of the first screen's pages (the error and empty views'
// shapes), imported with the root view: the pages' QML then loads on the
// loader thread during the first frame, without waiting for the UI thread
// to import a plug-in (PagePreload).
import QtQuick.Shapes
import Movra.Core.Theme
import Movra.Shared.Widgets
import Movra.VantoAudio
import Movra.Core.Toast

// The root view: the start-up page until start-up is ready, then the root
// page. Above every page sit the application-wide layers, outermost (top)
// first: toasts, the develop-only log button, the loading overlay, the
// dialogs. Texts use pixel sizes throughout and never follow a system
// text-scale setting; a desktop window has no status bar to style. After
// start-up the root's AppUpdateHost watches the update state (never an
// offered update on the desktop); the router's pages sit in the audio
// scope of the application runtime.
Item {
    id: root

    // MovraAppController, AppToastHost, LoadingOverlay, AppLogCollector
    // (null in product builds).
    required property QtObject app
    required property QtObject toastHost
    required property QtObject loadingOverlay
    property QtObject logCollector: null
    // AppRoot: puts the router's shell into the page after start-up and
    // opens the log viewer.
    property QtObject shellHost: null

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    // Laid out but not shown until start-up lets the first frame through.
    visible: app.contentShown

    Loader {
        id: page
        objectName: "rootPageLoader"
        anchors.fill: parent
        sourceComponent: root.app.ready ? rootPage : startupPage
    }

    Component {
        id: startupPage
        StartupPage {
            controller: root.app.startup
            dialogs: root.app.privacyDialogs
        }
    }

    // After start-up: the router's root stack above the four-tab shell,
    // in the scope that hands the application runtime down (showShell).
    Component {
        id: rootPage
        AudioScopeHost {
            objectName: "routerHost"
            Component.onCompleted: if (root.shellHost) root.shellHost.showShell(this)
        }
    }

    // Dialogs and overlays of the pages (AppDialogs).
    DialogLayer {
        anchors.fill: parent
    }

    LoadingOverlayLayer {
        anchors.fill: parent
        overlay: root.loadingOverlay
    }

    // Develop builds only, after start-up. It opens the log viewer page on
    // the root navigator.
    LogButton {
        visible: root.logCollector !== null && root.app.ready
        onTapped: if (root.shellHost) root.shellHost.openLogViewer()
    }

    ToastLayer {
        objectName: "toastLayer"
        anchors.fill: parent
        host: root.toastHost
        toastColor: Theme.colors.maskDeep
        errorToastColor: Theme.colors.redDeep
        textColor: Theme.colors.white
    }
}
