import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// A fully rounded button with an optional icon before its text.
//   text, icon (qrc path or ""), color; signal tapped()
Rectangle {
    id: button

    property string text
    property string icon
    signal tapped()

    implicitWidth: Math.max(Sizing.rpx(220), row.implicitWidth + Sizing.rpx(60))
    implicitHeight: Sizing.landscapeRpx(88)
    radius: height / 2

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Sizing.rpx(10)
        Image {
            visible: button.icon.length > 0
            anchors.verticalCenter: parent.verticalCenter
            width: Sizing.rpx(36)
            height: width
            source: button.icon.length > 0 ? "qrc:/" + button.icon : ""
            fillMode: Image.PreserveAspectFit
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            textFormat: Text.PlainText
            color: Theme.colors.white
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.isPadLandscape ? Sizing.calcWidth(15) : Sizing.calcWidth(30)
            font.weight: Font.Bold
        }
    }
    TapHandler { onTapped: button.tapped() }
}
