import QtQuick
import Movra.Core.Sizing

// The result's title picture ("candy/success.png" when won, else
// "candy/error.png"), an "assets/..." path.
Image {
    objectName: "pkResultTitle"

    property string picture

    width: Sizing.landscapeRpx(480)
    height: width / 2.4
    fillMode: Image.PreserveAspectFit
    source: picture.length > 0 ? "qrc:/" + picture : ""
    sourceSize: Qt.size(480, 200)
}
