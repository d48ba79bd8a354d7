import QtQml
import QtWebEngine

// Loads only when QtWebEngine's QML module is installed.
QtObject {
    readonly property string userAgent: WebEngine.defaultProfile.httpUserAgent
}
