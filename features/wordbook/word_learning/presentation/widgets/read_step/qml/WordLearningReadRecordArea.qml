import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The read step's row of the recorder between the two play buttons. The
// recorder (key "read_step_record_recorder") records with the file prefix
// and telemetry it is given under the standard quality policy; its button is
// recording, preparing, identifying (while evaluating) or idle. The play
// buttons show only once a recording exists (spacers of their width keep
// the recorder centred) and take taps only while nothing is recorded or
// evaluated.
//   playbackMark: int (-1 none, 2 standard, 3 mine)   evaluating, hasRecording: bool
//   filePrefix: string   telemetryContext: map   rings: list of {size, opacity}
// Signals: playStandardTapped(), playMineTapped(), recordingCompleted(path),
// recordingError(message), recordingChanged(isRecording), interrupted()
Item {
    id: area
    objectName: "readRecordArea"

    property int playbackMark: -1
    property bool evaluating: false
    property bool hasRecording: false
    property string filePrefix: "word_pronunciation"
    property var telemetryContext: ({})
    property var rings: []
    property real buttonWidth: Sizing.landscapeRpx(140)
    property real iconSize: Sizing.landscapeRpx(75)
    property real recorderIconSize: 50
    property real recorderLabelFontSize: 12
    // The recorder is starting or recording.
    property bool running: false

    signal playStandardTapped()
    signal playMineTapped()
    signal recordingCompleted(string path)
    signal recordingError(string message)
    signal recordingChanged(bool isRecording)
    signal interrupted()

    readonly property bool playEnabled: !running && !evaluating
    readonly property string phase: recorder.recordingState ? recorder.recordingState.phase : "idle"

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    function setRunning(next) {
        if (next === running)
            return
        running = next
        recordingChanged(next)
    }

    Row {
        id: row
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Sizing.landscapeRpx(40)

        Item {
            width: area.buttonWidth
            height: recorder.height
            PronunciationPlayButton {
                objectName: "readPlayStandard"
                // On the recorder's caption line.
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                visible: area.hasRecording
                enabled: area.playEnabled
                icon: PronunciationIcons.standardBrand
                iconSize: area.iconSize
                isPlaying: area.playbackMark === 2
                onTap: area.playStandardTapped()
            }
        }

        AppAudioRecorder {
            id: recorder
            objectName: "read_step_record_recorder"
            recordingFilePrefix: area.filePrefix
            telemetryProperties: area.telemetryContext
            control: Component {
                RecordButton {
                    objectName: "readRecordButton"
                    property var recordingState: ({ phase: "idle" })
                    property var toggle: null
                    iconSize: area.recorderIconSize
                    labelFontSize: area.recorderLabelFontSize
                    rings: area.rings
                    recordState: recordingState.phase === "recording" ? "recording"
                                 : recordingState.phase === "starting" ? "preparing"
                                 : area.evaluating ? "identifying" : "idle"
                    onTap: if (toggle) toggle()
                }
            }
            onRecorderStateChanged: function(state) {
                area.setRunning(state.phase === "starting" || state.phase === "recording")
            }
            onRecordingAccepted: function(path) { area.recordingCompleted(path) }
            onRecordingMessage: function(text) {
                area.running = false
                area.recordingError(text)
            }
            onRecordingInterruption: {
                area.running = false
                area.interrupted()
            }
        }

        Item {
            width: area.buttonWidth
            height: recorder.height
            PronunciationPlayButton {
                objectName: "readPlayMine"
                // On the recorder's caption line.
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                visible: area.hasRecording
                enabled: area.playEnabled
                icon: PronunciationIcons.mineBrand
                iconSize: area.iconSize
                isPlaying: area.playbackMark === 3
                onTap: area.playMineTapped()
            }
        }
    }
}
