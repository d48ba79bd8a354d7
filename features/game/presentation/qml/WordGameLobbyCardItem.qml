import QtQuick

// One game card: its picture standing on the shared stand.
Item {
    id: card

    property string picture
    property var tapAction: null

    height: width * 420 / 340

    Image {
        anchors.fill: parent
        source: "qrc:/assets/image/game/bk_show.png"
        sourceSize: Qt.size(340, 420)
    }
    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height * 0.03
        width: parent.width * 300 / 340
        height: parent.height * 360 / 420
        source: card.picture.length > 0 ? "qrc:/" + card.picture : ""
        sourceSize: Qt.size(300, 360)
    }
    TapHandler {
        gesturePolicy: TapHandler.WithinBounds
        onTapped: if (typeof card.tapAction === "function") card.tapAction()
    }
}
