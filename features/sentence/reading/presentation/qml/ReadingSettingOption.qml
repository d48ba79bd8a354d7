import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// One choice of the reading settings sheet: its radio picture and label;
// the whole option takes the tap.
Row {
    id: option

    property string label
    property bool checked: false

    signal tapped()

    spacing: Sizing.rpx(10)

    Image {
        objectName: "readingSettingRadio"
        anchors.verticalCenter: parent.verticalCenter
        width: Sizing.rpx(26)
        height: Sizing.rpx(26)
        sourceSize: Qt.size(64, 64)
        source: option.checked ? "qrc:/assets/image/word-book/exercise/checked.png"
                               : "qrc:/assets/image/word-book/exercise/ellipse.png"
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: option.label
        textFormat: Text.PlainText
        color: Theme.colors.textPrimary
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textStyles.dialogBody.size
    }
    TapHandler { onTapped: option.tapped() }
}
