import QtQuick
import Movra.Core.Sizing

// The result's button picture (328 x 86).
Image {
    id: button
    objectName: "pkResultButton"

    property var tapAction: null

    width: Sizing.rpx(328)
    height: Sizing.rpx(86)
    fillMode: Image.Stretch
    source: "qrc:/assets/image/game/candy/btn1.png"
    sourceSize: Qt.size(328, 86)

    TapHandler {
        onTapped: if (typeof button.tapAction === "function") button.tapAction()
    }
}
