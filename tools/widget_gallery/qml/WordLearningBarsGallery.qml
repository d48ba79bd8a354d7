import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordLearning

// The word-learning page's bars: top bar, word tabs on a showing and on a
// covering step, step selector, word card with its pager, score colours
// and stars, bottom actions, bottom navigation and the settings sheet.
Column {
    id: bars

    readonly property bool settled: true
    readonly property var stepLabels: ["学", "读", "练", "拼", "写"]
    readonly property var words: ["banana", "cake", "apple", "elephant", "", "dog"]

    spacing: 14

    QtObject { id: cursor; property int currentIndex: 1 }
    QtObject { id: onRead; property int currentStep: 1 }
    QtObject { id: onSpell; property int currentStep: 3 }

    GallerySection {
        title: "WordLearningTopBar"
        WordLearningTopBar { width: bars.width; title: "Unit 3 Let's go shopping at the supermarket together" }
    }
    GallerySection {
        title: "WordLearningWordTabs: read (shown), spell (covered)"
        WordLearningWordTabs { width: bars.width; labels: bars.words; controller: cursor; stepNotifier: onRead }
        WordLearningWordTabs { width: bars.width; labels: bars.words; controller: cursor; stepNotifier: onSpell }
    }
    GallerySection {
        title: "WordLearningStepSelector: 学, 练, 写"
        Repeater {
            model: [0, 2, 4]
            WordLearningStepSelector { width: bars.width; labels: bars.stepLabels; currentIndex: modelData }
        }
    }
    GallerySection {
        title: "WordLearningStepCard (page 2 of 5, with navigation)"
        Rectangle {
            width: bars.width
            height: Math.max(420, Sizing.windowHeight * 0.7)
            color: Theme.colors.pageBackground
            WordLearningStepCard {
                anchors.fill: parent
                sideMarginPercent: 4
                header: WordLearningStepSelector { labels: bars.stepLabels; currentIndex: 1 }
                pager: ListView {
                    orientation: ListView.Horizontal
                    snapMode: ListView.SnapOneItem
                    highlightRangeMode: ListView.StrictlyEnforceRange
                    highlightMoveDuration: 0
                    currentIndex: 1
                    clip: true
                    model: bars.stepLabels
                    delegate: Item {
                        width: ListView.view.width
                        height: ListView.view.height
                        Text {
                            anchors.centerIn: parent
                            text: "step " + modelData
                            font.family: Theme.fontFamily
                            font.pixelSize: 20
                            color: Theme.colors.textSecondary
                        }
                    }
                }
                bottomActions: WordLearningBottomActions { isCollected: true }
                bottomNav: WordLearningBottomNav { hasPrevious: true; hasNext: true; learnMode: 1; currentStep: 1 }
            }
        }
    }
    GallerySection {
        title: "wordLearningScoreColor 81, 80, 61, 60, 0 and WordLearningStarRow 3.5, 3.49, 5, 0, 4.5"
        Repeater {
            model: [81, 80, 61, 60, 0]
            Rectangle {
                width: 44; height: 28; radius: 6
                color: WordLearningScore.wordLearningScoreColor(modelData)
                Text { anchors.centerIn: parent; text: modelData; color: "white"; font.pixelSize: 13 }
            }
        }
        Column {
            spacing: 6
            WordLearningStarRow { stars: 3.5; score: 70 }
            WordLearningStarRow { stars: 3.49; score: 70 }
            WordLearningStarRow { stars: 5; score: 100 }
            WordLearningStarRow { stars: 0; score: 0 }
            WordLearningStarRow { stars: WordLearningBarRules.starsForScore(90); score: 90 }
        }
    }
    GallerySection {
        title: "WordLearningBottomActions: plain, collected and mastered"
        WordLearningBottomActions { width: bars.width }
        WordLearningBottomActions { width: bars.width; isCollected: true; isMastered: true }
    }
    GallerySection {
        title: "WordLearningBottomNav: immediate first word, after steps on 读, last word on 写"
        WordLearningBottomNav { width: bars.width; hasNext: true }
        WordLearningBottomNav { width: bars.width; hasPrevious: true; hasNext: true; learnMode: 1; currentStep: 1 }
        WordLearningBottomNav { width: bars.width; hasPrevious: true; learnMode: 1; currentStep: 4 }
    }
    GallerySection {
        title: "WordLearningSettingsSheet"
        Rectangle {
            width: bars.width
            height: sheet.panel.height
            color: Theme.colors.mask
            WordLearningSettingsSheet { id: sheet }
        }
    }
}
