import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordLearning

// The read step's score: "识别中..." while evaluating, nothing without a
// score (-1), else the score in digits with "分" in its band's colour and
// the star row under it.
//   evaluating: bool   score: int (-1: none)   rate: real (stars out of 5)
Item {
    id: area
    objectName: "readScoreArea"

    property bool evaluating: false
    property int score: -1
    property real rate: 0

    readonly property bool showsScore: !evaluating && score >= 0

    implicitWidth: evaluating ? identifying.implicitWidth : showsScore ? scoreColumn.implicitWidth : 0
    implicitHeight: evaluating ? identifying.implicitHeight : showsScore ? scoreColumn.implicitHeight : 0

    Text {
        id: identifying
        objectName: "readIdentifying"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: area.evaluating
        text: "识别中..."
        color: Theme.colors.brandOrange
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.landscapeRpx(32)
    }

    Column {
        id: scoreColumn
        anchors.horizontalCenter: parent.horizontalCenter
        visible: area.showsScore
        spacing: Sizing.landscapeRpx(10)

        Text {
            objectName: "readScoreText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: area.score + "分"
            textFormat: Text.PlainText
            color: WordLearningScore.wordLearningScoreColor(area.score)
            font.family: Theme.fontFamily
            font.weight: 600
            font.pixelSize: Sizing.landscapeRpx(44)
        }
        WordLearningStarRow {
            anchors.horizontalCenter: parent.horizontalCenter
            stars: area.rate
            score: area.score
            starSize: Sizing.landscapeRpx(36)
        }
    }
}
