import QtQuick
import Movra.Features.Wordbook.WordElaboration

// The section frame: builds the view of its tab's type from the entry and
// the page's playing item. Its view stays alive while scrolled away.
Loader {
    id: frame

    property var tab: ({})
    property int sectionIndex: -1
    property var entry: ({})
    property var affixLines: []
    property int playingType: 0
    property int playingIndex: -1
    property QtObject page: null

    // The playing item as a section of `types` sees it: none unless of one
    // of them, so that a play elsewhere leaves its rows untouched.
    function shownType(types) { return types.indexOf(playingType) >= 0 ? playingType : 0 }
    function shownIndex(types) { return types.indexOf(playingType) >= 0 ? playingIndex : -1 }

    objectName: "section" + sectionIndex
    height: item ? item.implicitHeight : 0
    sourceComponent: {
        switch (tab.type) {
        case 1: return word
        case 2: return sentences
        case 3: return tenses
        case 4: return affix
        case 5: return story
        case 6: return derivatives
        case 7: return phrases
        case 8: return exam
        }
        console.warn("未知单词精讲标签：" + tab.type)
        return null
    }

    Component {
        id: word
        WordElaborationWordSection {
            width: frame.width
            entry: frame.entry
            playingType: frame.shownType([WordElaborationPageModel.WordBritish, WordElaborationPageModel.WordAmerican])
            page: frame.page
        }
    }
    Component {
        id: sentences
        WordElaborationSentenceSection {
            width: frame.width
            sentences: frame.entry.sentencesData || []
            playingType: frame.shownType([WordElaborationPageModel.SentenceNormal, WordElaborationPageModel.SentenceSlow])
            playingIndex: frame.shownIndex([WordElaborationPageModel.SentenceNormal, WordElaborationPageModel.SentenceSlow])
            page: frame.page
        }
    }
    Component {
        id: tenses
        WordElaborationAnagramSection {
            width: frame.width
            tenses: frame.entry.tensesData || []
            playingType: frame.shownType([WordElaborationPageModel.TenseWord])
            playingIndex: frame.shownIndex([WordElaborationPageModel.TenseWord])
            page: frame.page
        }
    }
    Component {
        id: affix
        WordElaborationAffixSection {
            width: frame.width
            title: "词根助记"
            iconColor: "purple"
            lines: frame.affixLines
        }
    }
    Component {
        id: story
        WordElaborationAffixSection {
            width: frame.width
            title: "词源故事"
            iconColor: "orange"
            lines: [frame.entry.storyData || ""]
        }
    }
    Component {
        id: derivatives
        WordElaborationDerivativesSection {
            width: frame.width
            derivatives: frame.entry.derivativesData || []
            playingType: frame.shownType([WordElaborationPageModel.DerivativeWord])
            playingIndex: frame.shownIndex([WordElaborationPageModel.DerivativeWord])
            page: frame.page
        }
    }
    Component {
        id: phrases
        WordElaborationPhrasesSection {
            width: frame.width
            phrases: frame.entry.phrasesData || []
            playingType: frame.shownType([WordElaborationPageModel.Phrase])
            playingIndex: frame.shownIndex([WordElaborationPageModel.Phrase])
            page: frame.page
        }
    }
    Component {
        id: exam
        WordElaborationExamSection {
            width: frame.width
            wordExam: frame.entry.wordExam || ({})
            playingType: frame.shownType([WordElaborationPageModel.ExamExample])
            playingIndex: frame.shownIndex([WordElaborationPageModel.ExamExample])
            page: frame.page
        }
    }
}
