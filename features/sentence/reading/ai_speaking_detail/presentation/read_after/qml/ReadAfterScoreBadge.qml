import QtQuick
import Movra.Features.Sentence.AiSpeakingDetail

// A card's score: the upper-right half of a 50 x 50 square in the score's
// colour, the score in white near its top-right corner.
Item {
    id: badge
    objectName: "readAfterScoreBadge"

    property int score: 0

    width: 50
    height: 50

    ReadAfterScoreTriangle {
        id: triangle
        objectName: "readAfterScoreTriangle"
        anchors.fill: parent
        color: triangle.colorOf(badge.score)
    }
    Text {
        objectName: "readAfterScoreText"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.rightMargin: 4
        anchors.topMargin: 3
        text: String(badge.score)
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 14
        font.bold: true
    }
}
