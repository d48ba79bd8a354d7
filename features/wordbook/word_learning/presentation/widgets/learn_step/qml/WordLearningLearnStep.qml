import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordLearning

// The learn step: the word's study content, the study-type toggle, and the
// example sentences and scene in the layout of the window's mode. Its logic
// is WordLearningLearnStepModel; the page hands it the state's fields and
// takes the two choices back as signals.
//   word              the selected word's bean map (null: nothing to study)
//   sessionKey        the word session's id; a change restarts the study
//   studyMode         StudyMode as int (0 automatic, 1 syllable, 2 phonics)
//   sentencesTypeShow WordSentencesShowType as int (1 none .. 4 both)
//   isSentenceMode, audioType (0 British, 1 American)
//   bookId, learningTypeValue   for the phonics linkage page
//   showVideo, syllableSplitting the page's settings
//   audioSession      the step's AudioSession (QObject); sentenceAudioSession
//                     for the read-after sheet (none: the step's own)
//   followRead        the sentences offer follow-read (the page scores
//                     sentences); a tap leaves as followReadTapped(sentence)
//   portraitTopSpacing (NaN: the default), pictureWidthFactor
Item {
    id: step

    property var word: null
    property string sessionKey: ""
    property int studyMode: 0
    property int sentencesTypeShow: 1
    property bool isSentenceMode: true
    property int audioType: 0
    property int bookId: 0
    property int learningTypeValue: 1
    property bool showVideo: true
    property bool syllableSplitting: true
    property var audioSession: null
    property var sentenceAudioSession: null
    property bool followRead: false
    property real portraitTopSpacing: NaN
    property real pictureWidthFactor: 0.7

    // The controller's selectStudyMode and toggleSentenceMode.
    signal studyModeSelected(int mode)
    signal sentenceModeToggled()
    // The sentence's bean map.
    signal followReadTapped(var sentence)

    readonly property alias model: logic

    WordLearningLearnStepModel {
        id: logic
        word: step.word || ({})
        sessionKey: step.sessionKey
        studyMode: step.studyMode
        sentencesTypeShow: step.sentencesTypeShow
        isSentenceMode: step.isSentenceMode
        audioType: step.audioType
        bookId: step.bookId
        learningTypeValue: step.learningTypeValue
        showVideo: step.showVideo
        syllableSplitting: step.syllableSplitting
        audioSession: step.audioSession
        onStudyModeSelected: (mode) => step.studyModeSelected(mode)
        onSentenceModeToggled: step.sentenceModeToggled()
    }

    readonly property var shownWord: step.word || ({})

    Component {
        id: studySectionView
        LearnStepStudySection {
            model: logic
            word: step.word
            accent: step.audioType
        }
    }

    Component {
        id: studyToggle
        WordLearningStudyTypeToggle {
            visible: !logic.wholeWordStudy
            syllableAvailable: logic.syllableAvailable
            phonicsAvailable: logic.phonicsAvailable
            studyMode: logic.studyMode
            onSelected: (mode) => logic.selectStudyMode(mode)
        }
    }

    Component {
        id: sentenceCard
        LearnStepSentenceCard {
            word: step.shownWord
            audioSession: step.audioSession
            followRead: step.followRead
            onFollowReadTapped: (sentence) => step.followReadTapped(sentence)
        }
    }

    Component {
        id: scenario
        WordLearningScenario {
            standalone: true
            coverUrl: step.shownWord.wordVideoCover || ""
            pictureUrl: step.shownWord.wordsImage || ""
            onTapped: logic.openScenarioVideo()
        }
    }

    Component {
        id: combined
        LearnStepModePager {
            model: logic
            word: step.shownWord
            audioSession: step.audioSession
            followRead: step.followRead
            onFollowReadTapped: (sentence) => step.followReadTapped(sentence)
        }
    }

    Component {
        id: portrait
        WordLearningLearnPortraitLayout {
            topSpacing: isNaN(step.portraitTopSpacing) ? Sizing.rpx(20) : step.portraitTopSpacing
            studyContent: studySectionView
            studyTypeToggle: studyToggle
            section: [null, sentenceCard, scenario, combined][logic.portraitSection]
        }
    }

    Component {
        id: landscape
        WordLearningLearnLandscapeLayout {
            pictureWidthFactor: step.pictureWidthFactor
            // An id of its own: the layout's property of the same name would
            // shadow it and bind to itself.
            studySection: studySectionView
            studyTypeToggle: studyToggle
            pictureUrl: logic.landscapePicture ? step.shownWord.wordsImage : ""
            media: (logic.landscapeScenario ? [scenario] : []).concat(logic.hasSentences ? [sentenceCard] : [])
        }
    }

    AdaptiveStructural {
        objectName: "learnStepStructure"
        anchors.fill: parent
        phone: portrait
        portrait: portrait
        landscape: landscape
    }
}
