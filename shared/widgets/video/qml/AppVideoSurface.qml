import QtQuick
import Movra.Core.Video
import Movra.Core.Theme
import Movra.Shared.Widgets

// The engine's frames with, on top, the error button or the loading ring,
// all under the video controls.
Item {
    id: surface

    property VideoEngine engine: null
    property bool isFullscreen: false
    property alias controls: controls

    signal toggleFullscreen()
    signal retry()

    readonly property var playback: engine ? engine.playbackState : null

    AppVideoControls {
        id: controls
        anchors.fill: parent
        engine: surface.engine
        isFullscreen: surface.isFullscreen
        onToggleFullscreen: surface.toggleFullscreen()

        VideoFrames {
            objectName: "videoFrames"
            anchors.fill: parent
            engine: surface.engine
        }
        Text {
            objectName: "videoRetryButton"
            visible: surface.playback !== null && surface.playback.hasError
            anchors.centerIn: parent
            text: "视频加载失败，点击重试"
            color: Theme.gradients.videoColors.foreground
            font.family: Theme.fontFamily
            font.pixelSize: 14
            z: 2
            TapHandler { onTapped: surface.retry() }
        }
        LoadingSpinner {
            objectName: "videoLoadingRing"
            visible: surface.playback !== null && !surface.playback.hasError
                     && (!surface.playback.isInitialized || surface.playback.isBuffering)
            anchors.centerIn: parent
            size: 32
            strokeWidth: 2
            color: Theme.gradients.videoColors.foreground
        }
    }
}
