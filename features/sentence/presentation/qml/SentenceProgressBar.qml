import QtQuick
import Movra.Features.Sentence

// How far the pupil is in a list of sentences: a track, its orange fill
// and the thumb picture at the fill's end (which may stick out).
//   current, total: int; fraction: undefined or 0..1; barHeight, thumbSize, radius: real; animate: bool
Item {
    id: progress
    objectName: "sentenceProgressBar"

    property int current: 0
    property int total: 0
    property var fraction: undefined
    property real barHeight: 4
    property real thumbSize: 16
    property real radius: 2
    property bool animate: false

    readonly property real target: FollowReadingRules.progressValue(current, total, fraction)
    property real shown: animate ? 0 : target

    implicitHeight: thumbSize
    onTargetChanged: if (!animate) shown = target

    Component.onCompleted: if (animate) shown = target
    Behavior on shown {
        enabled: progress.animate
        NumberAnimation { duration: 1000; easing.type: Easing.OutCubic }
    }
    Binding on shown { when: progress.animate; value: progress.target; restoreMode: Binding.RestoreNone }

    Rectangle {
        objectName: "sentenceProgressTrack"
        width: parent.width
        height: progress.barHeight
        anchors.verticalCenter: parent.verticalCenter
        radius: progress.radius
        color: "#EBEBEB"
    }
    Rectangle {
        objectName: "sentenceProgressFill"
        width: parent.width * progress.shown
        height: progress.barHeight
        anchors.verticalCenter: parent.verticalCenter
        radius: progress.radius
        color: "#FF7000"
    }
    Image {
        objectName: "sentenceProgressThumb"
        x: parent.width * progress.shown - progress.thumbSize / 2
        y: 0
        width: progress.thumbSize
        height: progress.thumbSize
        source: "qrc:/assets/image/sentence-reading/bottom-control/progress.png"
    }
}
