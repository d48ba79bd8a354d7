import QtQuick
import Movra.Core.Video
import Movra.Core.Theme
import Movra.Shared.Widgets

// One network video inside a page, with its own engine. `engine` is the
// engine right after it is made and null just before it is disposed
// (onEngineChanged). While the fullscreen page is open the inline area
// stays empty, so that the frames are drawn in one place only.
Rectangle {
    id: player

    property string videoUrl
    property bool autoPlay: false
    property real playbackSpeed: 1.0
    readonly property VideoEngine engine: host.engine
    readonly property alias host: host

    function setPlaybackSpeed(factor) { host.requestPlaybackSpeed(factor) }

    color: Theme.gradients.videoColors.background

    VideoPlayerHost {
        id: host
        videoUrl: player.videoUrl
        autoPlay: player.autoPlay
        playbackSpeed: player.playbackSpeed
    }

    Component.onDestruction: host.release()

    Loader {
        anchors.fill: parent
        active: !host.fullscreen && host.engine !== null
        sourceComponent: AppVideoSurface {
            objectName: "inlineVideoSurface"
            engine: host.engine
            isFullscreen: false
            onToggleFullscreen: host.requestFullscreen()
            onRetry: host.requestRetry()
        }
    }
}
