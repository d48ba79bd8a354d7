import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// A pill with its text centred on one line: right (1), wrong (2) or the
// neutral style. A styled box takes the decoration's colour as ground and
// its border's colour for border and text.
DecoratedBox {
    id: box

    property string text
    property int status: 0
    property var tapAction: null
    readonly property var decoration: status === 1 ? Theme.gradients.rightAnswerDecoration
                                    : status === 2 ? Theme.gradients.wrongAnswerDecoration
                                    : Theme.gradients.neutralAnswerDecoration
    readonly property color textColor: status === 1 || status === 2 ? decoration.top.color : Theme.colors.textPrimary

    radius: height / 2
    color: decoration.color
    borderColor: decoration.top.color
    borderWidth: Math.max(1, decoration.top.width)

    EnText {
        objectName: "pkOptionText"
        anchors.fill: parent
        anchors.leftMargin: box.height / 2
        anchors.rightMargin: box.height / 2
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: box.text
        color: box.textColor
        maximumLineCount: 1
        elide: Text.ElideRight
        baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Math.round(Math.max(14, Sizing.landscapeRpx(30))) })
    }
    TapHandler {
        onTapped: if (typeof box.tapAction === "function") box.tapAction()
    }
}
