import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage
import Movra.Shared.Widgets

// The orange capsule of the AI chat bar: microphone, caption and, while
// recording, white loading dots.
Item {
    id: capsule

    property string text
    property bool dots: false

    signal tap()

    height: Sizing.landscapeRpx(80)

    Rectangle {
        anchors.fill: parent
        radius: Sizing.landscapeRpx(48)
        color: Theme.colors.brandOrange

        Row {
            anchors.centerIn: parent
            spacing: Sizing.landscapeRpx(10)
            AppImage {
                anchors.verticalCenter: parent.verticalCenter
                asset: "assets/image/ai/audio.png"
                imageWidth: Sizing.landscapeRpx(28)
                imageHeight: Sizing.landscapeRpx(37)
                fit: "cover"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: capsule.text
                textFormat: Text.PlainText
                color: Theme.colors.white
                font.pixelSize: Sizing.landscapeRpx(30)
                font.weight: Font.Medium
            }
            LoadingDots {
                visible: capsule.dots
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.colors.white
            }
        }

        MouseArea {
            anchors.fill: parent
            onClicked: capsule.tap()
        }
    }
}
