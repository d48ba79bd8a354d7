import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// What the pupil sees while the server writes an article: the card with the
// turning spinner and "正在深度思考生成中...", a bar filled to
// percentage / 100 (clamped to 0..1) and the note that the article can be
// looked at later. Scrolls vertically when the window is too short.
Flickable {
    id: view
    objectName: "generatingView"

    property int percentage: 0
    readonly property real fill: Math.max(0, Math.min(1, percentage / 100))

    contentWidth: width
    contentHeight: column.height + Sizing.rpx(80)
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        width: view.width

        Item { width: 1; height: Sizing.rpx(200) }
        Item {
            objectName: "generatingAnimation"
            anchors.horizontalCenter: parent.horizontalCenter
            width: view.width * 0.6
            height: card.height
            AppImage {
                id: card
                asset: "assets/image/word-book/series-of-words/gif-bg.png"
                imageWidth: parent.width
                imageHeight: parent.width * 520 / 600
                fit: "fill"
            }
            Column {
                anchors.centerIn: parent
                spacing: Sizing.rpx(10)
                AnimatedImage {
                    objectName: "generatingSpinner"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Sizing.rpx(300)
                    height: Sizing.rpx(300)
                    source: "qrc:/assets/gif/spin.gif"
                    playing: view.visible
                    fillMode: Image.PreserveAspectFit
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "正在深度思考生成中..."
                    textFormat: Text.PlainText
                    color: Theme.colors.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.rpx(28)
                }
            }
        }
        Item { width: 1; height: Sizing.rpx(40) }
        Rectangle {
            objectName: "generatingTrack"
            x: Sizing.rpx(80)
            width: view.width - 2 * x
            height: 16
            radius: 8
            color: Theme.colors.trackGrey
            Rectangle {
                objectName: "generatingBar"
                width: parent.width * view.fill
                height: parent.height
                radius: 8
                color: Theme.primary
            }
        }
        Item { width: 1; height: Sizing.rpx(24) }
        Text {
            x: Sizing.rpx(80)
            width: view.width - 2 * x
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "这个过程需要一点时间，您可以稍后再来查看。"
            textFormat: Text.PlainText
            color: Theme.colors.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(26)
        }
    }
}
