import QtQuick
import Movra.Shared.Widgets

// A page that records through the application's recorder control, drawn
// with the kit's record button.
Rectangle {
    id: page
    objectName: "audioProbePage"
    color: "white"

    property string acceptedPath: ""
    property var messages: []
    readonly property QtObject recorderControl: recorder.controller

    AppAudioRecorder {
        id: recorder
        anchors.centerIn: parent
        width: 160
        height: 160
        recordingFilePrefix: "read_after"
        onRecordingAccepted: function(path) { page.acceptedPath = path }
        onRecordingMessage: function(text) { page.messages = page.messages.concat([text]) }
        control: Component {
            RecordButton {
                objectName: "probeRecordButton"
                property var recordingState: ({ phase: "idle" })
                property var toggle: null
                iconSize: 100
                recordState: recordingState.phase === "recording" ? "recording"
                           : recordingState.phase === "idle" ? "idle" : "preparing"
                onTap: if (toggle) toggle()
            }
        }
    }
}
