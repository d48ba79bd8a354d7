import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The header band of the step card: the progress bar with its fill (0..100)
// and one numbered marker per mark at its share of the bar.
Item {
    id: line
    objectName: "deepReviewTopLine"

    property int fill: 0
    // { value, percent } per mark.
    property var marks: []
    property string label

    implicitHeight: Sizing.rpx(90)

    Gradient {
        id: accent
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: Theme.colors.orangeBright }
        GradientStop { position: 1; color: Theme.colors.brandOrangeDeep }
    }

    Rectangle {
        id: track
        objectName: "deepReviewTrack"
        anchors.verticalCenter: parent.verticalCenter
        x: Sizing.rpx(30)
        width: line.width - Sizing.rpx(60)
        height: Sizing.rpx(20)
        radius: height / 2
        // Apart from both card colours, so the track shows on every step.
        color: Theme.colors.trackGrey

        Rectangle {
            objectName: "deepReviewFill"
            width: track.width * Math.max(0, Math.min(100, line.fill)) / 100
            height: track.height
            radius: track.radius
            gradient: accent
            visible: width > 0
        }
        Text {
            anchors.centerIn: parent
            visible: line.label.length > 0
            text: line.label
            textFormat: Text.PlainText
            color: Theme.colors.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(20)
        }
        Repeater {
            model: line.marks
            Rectangle {
                required property var modelData
                objectName: "deepReviewMark"
                width: Sizing.rpx(44)
                height: width
                radius: width / 2
                x: track.width * modelData.percent / 100 - width / 2
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                gradient: accent
                Text {
                    anchors.centerIn: parent
                    text: String(modelData.value)
                    textFormat: Text.PlainText
                    color: Theme.colors.white
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.rpx(20)
                    font.weight: Font.Medium
                }
            }
        }
    }
}
