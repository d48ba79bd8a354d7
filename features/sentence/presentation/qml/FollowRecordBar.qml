import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets
import Movra.Features.Sentence

// The read-after bar: standard recording, record, own recording, spread
// evenly. Stateless: the owner passes the session's playback and the
// recorder's state and gets the three taps back.
//   playback: "none" | "standard" | "recording" | ...; recording, preparing, evaluating: bool
//   Signals: standardTapped(), recordTapped(), ownTapped()
Rectangle {
    id: bar
    objectName: "followRecordBar"

    property string playback: "none"
    property bool recording: false
    property bool preparing: false
    property bool evaluating: false

    signal standardTapped()
    signal recordTapped()
    signal ownTapped()

    readonly property real buttonWidth: Sizing.rpx(200)
    readonly property real gap: Math.max(0, (width - 3 * buttonWidth) / 4)

    implicitHeight: row.implicitHeight + Sizing.rpx(40) + WindowInsets.bottomSafeHeight
    color: Theme.gradients.bottomBarDecoration.color

    Row {
        id: row
        y: Sizing.rpx(20)
        leftPadding: bar.gap
        spacing: bar.gap

        PronunciationPlayButton {
            objectName: "followStandardButton"
            anchors.bottom: parent.bottom
            width: bar.buttonWidth
            icon: PronunciationIcons.standardBrand
            isPlaying: bar.playback === "standard"
            onTap: if (FollowReadingRules.standardTaps(bar.recording, bar.preparing)) bar.standardTapped()
        }
        RecordButton {
            objectName: "followRecordButton"
            anchors.bottom: parent.bottom
            width: bar.buttonWidth
            recordState: FollowReadingRules.recordState(bar.recording, bar.preparing, bar.evaluating)
            identifyingLabel: "点击录音"
            rings: [{ size: Sizing.rpx(150), color: Theme.colors.brandOrange, opacity: 0.149 },
                    { size: Sizing.rpx(110), color: Theme.colors.brandOrange, opacity: 0.502 },
                    { size: Sizing.rpx(70), color: Theme.colors.brandOrange, opacity: 1.0 }]
            onTap: if (FollowReadingRules.recordTaps(bar.recording, bar.preparing, bar.evaluating)) bar.recordTapped()
        }
        PronunciationPlayButton {
            objectName: "followOwnButton"
            anchors.bottom: parent.bottom
            width: bar.buttonWidth
            icon: PronunciationIcons.mineBrand
            isPlaying: bar.playback === "recording"
            onTap: if (FollowReadingRules.ownRecordingTaps(bar.recording)) bar.ownTapped()
        }
    }
}
