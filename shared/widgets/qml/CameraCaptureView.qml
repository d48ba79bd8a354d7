import QtQuick
import QtMultimedia
import Movra.Core.Theme
import Movra.Core.Sizing

// A small capture view: the camera's picture, "拍照" and "取消". A taken
// still is saved to targetFile and the dialog closes with {path}; a camera
// error closes it with {error}; "取消" closes it with nothing.
Rectangle {
    id: view
    objectName: "cameraCaptureView"

    property string targetFile

    anchors.fill: parent
    color: "black"

    CaptureSession {
        camera: Camera {
            id: camera
            active: true
            onErrorOccurred: function(error, errorString) { dialog.close({"error": errorString}) }
        }
        imageCapture: ImageCapture {
            id: still
            onImageSaved: function(requestId, path) { dialog.close({"path": path}) }
            onErrorOccurred: function(requestId, error, message) { dialog.close({"error": message}) }
        }
        videoOutput: output
    }

    VideoOutput {
        id: output
        anchors.fill: parent
        anchors.bottomMargin: bar.height
    }

    Row {
        id: bar
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        height: Sizing.rpx(160)
        spacing: Sizing.rpx(80)

        CaptureButton {
            objectName: "cameraCaptureCancel"
            label: "取消"
            onTapped: dialog.dismiss()
        }
        CaptureButton {
            objectName: "cameraCaptureTake"
            label: "拍照"
            enabled: still.readyForCapture
            onTapped: still.captureToFile(view.targetFile)
        }
    }

    component CaptureButton: Rectangle {
        id: button
        property string label
        signal tapped()

        anchors.verticalCenter: parent.verticalCenter
        width: Sizing.rpx(200)
        height: Sizing.rpx(80)
        radius: height / 2
        color: enabled ? Theme.colors.brandOrange : Theme.colors.textSecondary

        Text {
            anchors.centerIn: parent
            text: button.label
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(30)
            color: "white"
        }
        TapHandler { onTapped: button.tapped() }
    }
}
