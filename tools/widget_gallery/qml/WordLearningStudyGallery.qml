import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordLearning

// The learn step's study views over the stand-in's sample words: banana
// mid-sequence (a syllable piece and a letter group lit), cake's phonics
// with its bracket and the linkage tile, and the whole-word study.
Column {
    id: study

    // Settled while the sounding piece is lit, so that a screenshot shows it.
    readonly property bool settled: litPiece !== null && litPiece.color.a < 0.4
    readonly property Item litPiece: {
        const split = syllables.children.length > 0 ? findNamed(syllables, "studySyllableText" + study.piece) : null
        return split
    }
    property int piece: 1

    function findNamed(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findNamed(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    spacing: 14

    // The automatic study's syllables, one a second.
    Timer {
        interval: 1000
        repeat: true
        running: true
        onTriggered: study.piece = (study.piece + 1) % 3
    }

    GallerySection {
        title: "WordLearningSyllableSplitStudy: banana mid-sequence"
        WordLearningSyllableSplitStudy {
            id: syllables
            width: study.width
            word: studySamples.banana
            split: WordLearningStudyRules.studyContent(studySamples.banana, 1, "en").split
            showTranslations: true
            showDetails: true
            stage: 1
            playingSyllable: study.piece
        }
    }

    GallerySection {
        title: "WordLearningPhonicsStudy: banana, a letter group sounding"
        WordLearningPhonicsStudy {
            width: study.width
            word: studySamples.banana
            split: WordLearningStudyRules.studyContent(studySamples.banana, 2, "en").split
            currentPlay: [study.piece, study.piece === 1 ? 0 : 1]
            playingWord: true
        }
    }

    GallerySection {
        title: "WordLearningPhonicsStudy: cake with brackets and the linkage tile"
        WordLearningPhonicsStudy {
            width: study.width
            word: studySamples.cake
            split: WordLearningStudyRules.studyContent(studySamples.cake, 2, "en").split
            showTranslations: true
            showDetails: true
            selectedTile: 1
        }
    }

    GallerySection {
        title: "WordLearningStudyContent: read (whole word), learn (egg)"
        WordLearningStudyContent {
            width: study.width
            mode: "read"
            word: studySamples.cake
            showTranslations: false
            showDetails: false
        }
        WordLearningStudyContent {
            width: study.width
            mode: "learn"
            word: studySamples.egg
            studyMode: 0
        }
    }
}
