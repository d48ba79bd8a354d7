pragma Singleton
import QtQuick
import Movra.Core.Theme
import Movra.Features.Wordbook.WordLearning

// The one way a pronunciation score is coloured, for every view that shows
// one: WordLearningScore.wordLearningScoreColor(score) is green from 81,
// orange from 61 to 80 and red below 61 (WordLearningBarRules.scoreBand).
QtObject {
    function wordLearningScoreColor(score) {
        const band = WordLearningBarRules.scoreBand(score)
        return band === 0 ? Theme.colors.correctGreen : band === 1 ? Theme.colors.brandOrange : Theme.colors.wrongRed
    }
}
