import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordLearning

// The read result when the phones cannot be shown: "/phonetic/" (or the
// word without one) over a strip with the score, in the pass pair from 60
// and the fail pair below.
//   phonetic, wordName: string   score: int   compact: bool
Item {
    id: card
    objectName: "readWordScoreCard"

    property string phonetic
    property string wordName
    property int score: 0
    property bool compact: true

    readonly property bool passes: WordLearningReadRules.passes(score)
    readonly property color mainColor: passes ? Theme.colors.scorePassMain : Theme.colors.scoreFailMain
    readonly property color stripColor: passes ? Theme.colors.scorePassStrip : Theme.colors.scoreFailStrip
    readonly property string heading: phonetic.length > 0 ? "/" + phonetic + "/" : wordName
    readonly property real padding: Sizing.landscapeRpx(compact ? 24 : 32)

    implicitWidth: Math.max(Sizing.landscapeRpx(200), headingText.implicitWidth + 2 * padding)
    implicitHeight: body.height + strip.height
    width: implicitWidth
    height: implicitHeight

    Rectangle {
        id: body
        width: parent.width
        height: headingText.implicitHeight + 2 * card.padding
        radius: Sizing.landscapeRpx(16)
        color: card.mainColor
        Rectangle { width: parent.width; height: parent.radius; anchors.bottom: parent.bottom; color: parent.color }

        Text {
            id: headingText
            objectName: "readCardHeading"
            anchors.centerIn: parent
            text: card.heading
            textFormat: Text.PlainText
            color: Theme.colors.textPrimary
            font: EnTextStyle.englishStyle(Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.landscapeRpx(36),
                                                     weight: 600 }))
        }
    }
    Rectangle {
        id: strip
        anchors.top: body.bottom
        width: parent.width
        height: Sizing.landscapeRpx(56)
        radius: Sizing.landscapeRpx(16)
        color: card.stripColor
        Rectangle { width: parent.width; height: parent.radius; color: parent.color }

        Text {
            objectName: "readCardScore"
            anchors.centerIn: parent
            text: String(card.score)
            textFormat: Text.PlainText
            color: Theme.colors.white
            font.family: Theme.fontFamily
            font.weight: 600
            font.pixelSize: Sizing.landscapeRpx(30)
        }
    }
}
