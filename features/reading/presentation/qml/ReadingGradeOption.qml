import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// One option of a sheet: the label on one line in a rounded box, the
// highlighted one on the accent colour. The whole box is the tap target.
Rectangle {
    id: option
    objectName: "readingGradeOption"

    property string label
    property bool highlighted: false
    property bool english: false
    property var tapAction: null

    height: Sizing.dw(44, 40, 44)
    radius: Sizing.dw(10, 8, 10)
    color: highlighted ? Theme.colors.brandOrange : "#FFF4F4F4"

    Text {
        visible: !option.english
        anchors.fill: parent
        anchors.margins: 6
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: option.label
        elide: Text.ElideRight
        maximumLineCount: 1
        color: option.highlighted ? "white" : Theme.colors.textPrimary
        font.pixelSize: Sizing.dw(15, 14, 15)
    }
    EnText {
        visible: option.english
        anchors.fill: parent
        anchors.margins: 6
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: option.label
        elide: Text.ElideRight
        maximumLineCount: 1
        color: option.highlighted ? "white" : Theme.colors.textPrimary
        font.pixelSize: Sizing.dw(15, 14, 15)
    }
    TapHandler { onTapped: if (typeof option.tapAction === "function") option.tapAction() }
}
