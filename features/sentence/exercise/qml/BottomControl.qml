import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Sentence.Exercise

// The exercise player bar floating over the bottom edge: undo, previous,
// play or pause, next and the speed menu. It keeps no state: `playing` and
// `speed` come from the page's playback session, every tap goes out.
StudyControlBar {
    id: bar
    objectName: "exerciseBottomControl"

    property bool playing: false
    property real speed: 1.0

    signal undoTapped()
    signal previousTapped()
    signal nextTapped()
    signal pauseTapped()
    signal playTapped()
    signal speedChosen(real speed)

    barHeight: Sizing.rpx(120)
    topInset: 30
    bottomInset: 10
    horizontalInset: Sizing.windowWidth * 0.05
    alignment: "spaceBetween"
    height: BottomControlMetrics.collapsedHeight

    UndoIconButton {
        objectName: "exerciseUndo"
        onTap: bar.undoTapped()
    }
    PreviousSentenceButton {
        objectName: "exercisePrevious"
        onTap: bar.previousTapped()
    }
    VideoPlayButton {
        objectName: "exercisePlay"
        size: Sizing.calcWidth(160, { landscapeVue: 100 })
        isPlaying: bar.playing
        onTapped: bar.playing ? bar.pauseTapped() : bar.playTapped()
    }
    NextSentenceButton {
        objectName: "exerciseNext"
        onTap: bar.nextTapped()
    }
    SpeedMenu {
        objectName: "exerciseSpeed"
        speed: bar.speed
        onSpeedChosen: speed => bar.speedChosen(speed)
    }
}
