import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// One word of a sentence card: the word in the English typeface in a box
// framed in the primary colour while it is spoken, filled with its grammar
// colour otherwise (when given), and framed transparently else, so that it
// does not move when the frame comes.
TapWord {
    id: sentenceWord

    property string text
    property real fontSize: 16
    property int fontWeight: Font.Normal
    property color color: Theme.colors.textInk
    property bool highlighted: false
    property real highlightBorderWidth: Sizing.rpx(4)
    // A colour, or null.
    property var backgroundColor: null
    property real marginLeft: 0
    property real marginTop: 0
    property real marginRight: 0
    property real marginBottom: 0
    property real radius: 0

    readonly property bool filled: !highlighted && backgroundColor !== null && backgroundColor !== undefined

    word: text
    implicitWidth: box.width + marginLeft + marginRight
    implicitHeight: box.height + marginTop + marginBottom

    Rectangle {
        id: box
        objectName: "sentenceWordBox"
        x: sentenceWord.marginLeft
        y: sentenceWord.marginTop
        width: label.implicitWidth + 2 * sentenceWord.highlightBorderWidth
        height: label.implicitHeight + 2 * sentenceWord.highlightBorderWidth
        radius: sentenceWord.radius
        color: sentenceWord.filled ? sentenceWord.backgroundColor : "transparent"
        border.width: sentenceWord.filled ? 0 : sentenceWord.highlightBorderWidth
        border.color: sentenceWord.highlighted ? Theme.colors.brandOrange : "transparent"

        EnText {
            id: label
            objectName: "sentenceWordText"
            anchors.centerIn: parent
            text: sentenceWord.text
            color: sentenceWord.color
            baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: sentenceWord.fontSize,
                                weight: sentenceWord.fontWeight })
        }
    }
}
