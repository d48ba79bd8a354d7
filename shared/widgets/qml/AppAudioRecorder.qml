import QtQuick
import Movra.Shared.Widgets

// The recording control of a page: the page draws its own button as
// `control`, a component whose item gets `recordingState` ({phase, error})
// and `toggle` (a function that starts or stops a recording). Accepted
// recordings come as recordingAccepted(path) and stay on disk until this
// item goes away.
Item {
    id: recorder

    property Component control
    property string recordingFilePrefix
    property var telemetryProperties: ({})
    // "mp3" or "wav".
    property string outputFormat: "mp3"
    readonly property var recordingState: controller.recordingState
    readonly property alias controller: controller

    signal recordingAccepted(string path)
    signal recordingMessage(string text)
    signal recorderStateChanged(var state)
    signal recordingInterruption()

    function toggle() { controller.toggle() }

    implicitWidth: loader.implicitWidth
    implicitHeight: loader.implicitHeight

    AppAudioRecorderController {
        id: controller
        item: recorder
        recordingFilePrefix: recorder.recordingFilePrefix
        telemetryProperties: recorder.telemetryProperties
        outputFormat: recorder.outputFormat
        onRecordingAccepted: function(path) { recorder.recordingAccepted(path) }
        onRecordingMessage: function(text) { recorder.recordingMessage(text) }
        onRecorderStateChanged: recorder.recorderStateChanged(controller.recordingState)
        onRecordingInterrupted: recorder.recordingInterruption()
    }

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: recorder.control
        onLoaded: item.toggle = recorder.toggle
        Binding {
            target: loader.item
            property: "recordingState"
            value: controller.recordingState
            when: loader.item !== null
        }
    }

    Component.onDestruction: controller.dispose()
}
