import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets

// The video views on the sample videos: the inline player playing a
// landscape video and, paused with its controls, a portrait one; the error
// view of an address that is not served; the speed row and the play glyph
// button.
Column {
    id: videos

    // Worth a screenshot once the players show their videos and the error.
    readonly property bool settled: landscapePlayer.engine !== null
                                    && landscapePlayer.engine.playbackState.positionMs > 1000
                                    && portraitPlayer.engine !== null
                                    && portraitPlayer.engine.playbackState.isInitialized
                                    && missingPlayer.engine !== null && missingPlayer.engine.playbackState.hasError

    spacing: 14

    GallerySection {
        title: "AppVideoPlayer, AppVideoSurface (error)"
        AppVideoPlayer {
            id: landscapePlayer
            width: Math.min(videos.width, 480)
            height: width * 9 / 16
            videoUrl: galleryVideoUrl
            autoPlay: true
        }
        AppVideoPlayer {
            id: portraitPlayer
            width: 240
            height: 426
            videoUrl: galleryPortraitVideoUrl
        }
        AppVideoPlayer {
            id: missingPlayer
            width: Math.min(videos.width, 320)
            height: width * 9 / 16
            videoUrl: galleryMissingVideoUrl
            autoPlay: true
        }
    }

    GallerySection {
        title: "VideoPlaybackSpeedSelector, VideoPlayButton"
        Rectangle {
            width: speedRow.width + 20
            height: speedRow.height + 20
            color: Theme.gradients.videoColors.background
            VideoPlaybackSpeedSelector {
                id: speedRow
                anchors.centerIn: parent
            }
        }
        Row {
            spacing: 12
            VideoPlayButton { size: 48; isPlaying: false }
            VideoPlayButton { size: 48; isPlaying: true }
        }
    }
}
