import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The selected card's buttons: the standard recording, record and the
// pupil's own recording, spread evenly; "评测中..." above them while a
// recording is evaluated. Stateless: the owner passes the voice state and
// the recorder's phase and gets the three taps back.
Column {
    id: panel
    objectName: "readAfterRecordPanel"

    property bool evaluating: false
    property bool recording: false
    property bool preparing: false
    // "none", "standard", "word", "recording" or "feedback"
    property string playback: "none"
    property var standardAction: null
    property var recordAction: null
    property var mineAction: null

    readonly property real buttonWidth: Sizing.rpx(180)
    readonly property string recordState: recording ? "recording" : preparing ? "preparing"
                                          : evaluating ? "identifying" : "idle"

    spacing: Sizing.rpx(12)

    // Whether a button stands at `point` (in the panel's coordinates).
    function buttonAt(point) {
        const q = row.mapFromItem(panel, point.x, point.y)
        return row.childAt(q.x, q.y) !== null
    }

    Text {
        objectName: "readAfterEvaluating"
        visible: panel.evaluating
        anchors.horizontalCenter: parent.horizontalCenter
        text: "评测中..."
        color: Theme.colors.textSecondary
        font.family: Theme.fontFamily
        font.pixelSize: Math.max(11, Sizing.rpx(26))
    }
    Row {
        id: row
        width: panel.width
        readonly property real gap: Math.max(0, (width - 3 * panel.buttonWidth) / 4)
        leftPadding: gap
        spacing: gap

        PronunciationPlayButton {
            objectName: "readAfterStandardButton"
            anchors.bottom: parent.bottom
            width: panel.buttonWidth
            icon: PronunciationIcons.standardNeutral
            isPlaying: panel.playback === "standard"
            onTap: if (panel.standardAction) panel.standardAction()
        }
        RecordButton {
            objectName: "readAfterRecordButton"
            anchors.bottom: parent.bottom
            width: panel.buttonWidth
            iconSize: 50
            recordState: panel.recordState
            identifyingLabel: "识别中"
            rings: [{ size: 50, color: Theme.colors.brandOrange, opacity: 56 / 255 },
                    { size: 45, color: Theme.colors.brandOrange, opacity: 140 / 255 },
                    { size: 35, color: Theme.colors.brandOrange, opacity: 1.0 }]
            onTap: if (panel.recordAction) panel.recordAction()
        }
        PronunciationPlayButton {
            objectName: "readAfterMineButton"
            anchors.bottom: parent.bottom
            width: panel.buttonWidth
            icon: PronunciationIcons.mineNeutral
            isPlaying: panel.playback === "recording"
            onTap: if (panel.mineAction) panel.mineAction()
        }
    }
}
