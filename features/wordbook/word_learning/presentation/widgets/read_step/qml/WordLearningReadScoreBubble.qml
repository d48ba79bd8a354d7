import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordLearning

// One phone of the read result, top to bottom: a bar whose height grows
// with the phone's score, the phone's letters (in its wordsColor), its
// phonetic symbol and its score, in the pass pair from 60 and the fail pair
// below. Drawn at 0.8 opacity, at full opacity while pressed; a tap reports
// the phone's ipaId.
//   phone: map (ipaId, phone, phoneScore, phoneSymbol, wordsColor)
//   compact: bool
Item {
    id: bubble
    objectName: "readScoreBubble"

    property var phone: ({})
    property bool compact: true

    signal tapped(string ipaId)

    readonly property var phoneMap: phone || ({})
    readonly property int phoneScore: typeof phoneMap.phoneScore === "number" ? phoneMap.phoneScore : 0
    readonly property bool passes: WordLearningReadRules.passes(phoneMap.phoneScore)
    readonly property color mainColor: passes ? Theme.colors.scorePassMain : Theme.colors.scoreFailMain
    readonly property color stripColor: passes ? Theme.colors.scorePassStrip : Theme.colors.scoreFailStrip
    readonly property real barHeight: Sizing.rpx(WordLearningReadRules.barHeightRpx(phoneMap.phoneScore,
                                                                                     Sizing.isPhonePortrait,
                                                                                     Sizing.isPadLandscape,
                                                                                     compact))
    readonly property var lettersColor: Theme.parseHexColor(phoneMap.wordsColor)
    readonly property real cellWidth: Math.max(Sizing.landscapeRpx(76), letters.implicitWidth + Sizing.landscapeRpx(20),
                                               symbol.implicitWidth + Sizing.landscapeRpx(20))
    readonly property real stripHeight: Sizing.landscapeRpx(44)
    property bool pressed: false

    implicitWidth: cellWidth
    implicitHeight: column.implicitHeight
    opacity: pressed ? 1 : 0.8

    Column {
        id: column
        width: bubble.cellWidth

        // Rounded top corners: a rounded box with its lower part squared off.
        Item {
            objectName: "readScoreBar"
            readonly property real corner: Math.min(Sizing.landscapeRpx(12), height / 2)
            width: parent.width
            height: bubble.barHeight
            Rectangle {
                anchors.fill: parent
                radius: parent.corner
                color: bubble.mainColor
            }
            Rectangle {
                width: parent.width
                y: parent.corner
                height: parent.height - parent.corner
                color: bubble.mainColor
            }
        }
        Rectangle {
            width: parent.width
            height: bubble.stripHeight
            color: bubble.mainColor
            Text {
                id: letters
                objectName: "readPhoneLetters"
                anchors.centerIn: parent
                text: typeof bubble.phoneMap.phone === "string" ? bubble.phoneMap.phone : ""
                textFormat: Text.PlainText
                color: bubble.lettersColor !== null && bubble.lettersColor !== undefined ? bubble.lettersColor
                                                                                         : Theme.colors.textPrimary
                font: EnTextStyle.englishStyle(Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.landscapeRpx(30),
                                                         weight: 600 }))
            }
        }
        Rectangle {
            width: parent.width
            height: bubble.stripHeight
            color: bubble.mainColor
            Text {
                id: symbol
                objectName: "readPhoneSymbol"
                anchors.centerIn: parent
                text: "/" + (typeof bubble.phoneMap.phoneSymbol === "string" ? bubble.phoneMap.phoneSymbol : "") + "/"
                color: Theme.colors.textPrimary
                font: EnTextStyle.englishStyle(Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.landscapeRpx(26) }))
            }
        }
        Rectangle {
            width: parent.width
            height: bubble.stripHeight
            color: bubble.stripColor
            Text {
                objectName: "readPhoneScore"
                anchors.centerIn: parent
                text: String(bubble.phoneScore)
                textFormat: Text.PlainText
                color: Theme.colors.white
                font.family: Theme.fontFamily
                font.weight: 600
                font.pixelSize: Sizing.landscapeRpx(26)
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onPressed: bubble.pressed = true
        onReleased: bubble.pressed = false
        onCanceled: bubble.pressed = false
        onClicked: bubble.tapped(typeof bubble.phoneMap.ipaId === "string" ? bubble.phoneMap.ipaId : "")
    }
}
