import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme
import Movra.Shared.Widgets

// The content of AppVideoDialog: its own barrier at 80 %, then the speed
// row and a 16:9 player that starts at once at 1.0. Taps on the column are
// absorbed; any other tap closes the dialog.
Item {
    id: view

    property string videoUrl

    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.black
        opacity: 0.8
    }
    MouseArea {
        objectName: "videoDialogBarrier"
        anchors.fill: parent
        Accessible.role: Accessible.Button
        Accessible.name: "关闭视频播放"
        onClicked: dialog.close(null)
    }

    Column {
        id: column
        objectName: "videoDialogColumn"
        anchors.centerIn: parent
        width: Sizing.windowWidth * (Sizing.isPadLandscape ? 0.85 : 1)
        spacing: 10

        MouseArea {
            // Absorbs the taps on the column.
            width: column.width
            height: content.height
            Column {
                id: content
                width: parent.width
                spacing: 10
                VideoPlaybackSpeedSelector {
                    objectName: "videoSpeedSelector"
                    anchors.horizontalCenter: parent.horizontalCenter
                    onChanged: factor => { if (playerLoader.item) playerLoader.item.setPlaybackSpeed(factor) }
                }
                Loader {
                    id: playerLoader
                    width: parent.width
                    height: width * 9 / 16
                    sourceComponent: AppVideoPlayer {
                        objectName: "dialogVideoPlayer"
                        videoUrl: view.videoUrl
                        autoPlay: true
                        playbackSpeed: 1.0
                    }
                }
            }
        }
    }
}
