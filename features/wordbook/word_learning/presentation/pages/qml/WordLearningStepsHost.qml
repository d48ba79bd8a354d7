import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordLearning

// The card of the five step screens of the current word: the step
// selector, the pager of the steps (each in its own audio scope, active
// only while its step is current, with its own session), the bottom
// actions and, for lists, the bottom navigation. The card is made anew for
// every session id, so a new word or revision gives every step a fresh
// start; the six sessions live as long as the host. A new card builds the
// current step's screen at once and the others after its first frame.
Item {
    id: host
    objectName: "wordLearningStepsHost"

    // A WordLearningPageModel.
    property var model: null
    property bool showNavigation: false
    // The card's left and right margin, % of the window width.
    property real sideMarginPercent: 3
    readonly property var coordinator: model ? model.coordinator : null
    readonly property var stepLabels: ["学", "读", "练", "拼", "写"]
    readonly property alias sessions: stepSessions

    WordLearningStepSessions {
        id: stepSessions
        item: host
        coordinator: host.coordinator
    }

    Repeater {
        // One card per session id.
        model: host.model && host.model.sessionId !== "" ? [host.model.sessionId] : []
        delegate: WordLearningStepCard {
            id: card
            property string sessionId: modelData
            readonly property alias allStepsBuilt: builds.allBuilt
            width: host.width
            height: host.height
            sideMarginPercent: host.sideMarginPercent
            hidePages: host.model.isSwitchingWord
            WordLearningStepBuilds {
                id: builds
                currentStep: host.model.currentStep
            }
            header: WordLearningStepSelector {
                labels: host.stepLabels
                currentIndex: host.model.currentStep
                onStepSelected: function(index) { host.model.selectStep(index) }
            }
            pager: WordLearningStepPager {
                id: pager
                Component.onCompleted: {
                    host.coordinator.pager = pager
                    pager.jumpTo(host.model.currentStep)
                }
                Component.onDestruction: if (host.coordinator && host.coordinator.pager === pager)
                                             host.coordinator.pager = null
                onPageSwiped: function(index) { host.model.onStepPageChanged(index) }
                delegate: WordLearningStepScopeHost {
                    id: stepScope
                    objectName: "wordLearningStepScope" + index
                    coordinator: host.coordinator
                    step: index
                    active: host.model.currentStep === index
                    width: pager.width
                    height: pager.height
                    readonly property var slotSession: [stepSessions.learn, stepSessions.read, stepSessions.practice,
                                                        stepSessions.spell, stepSessions.write][index]

                    // Each slot gets its inputs as it is made, so that its step
                    // is built once, for this word.
                    Component {
                        id: learnSlot
                        WordLearningLearnSlot { model: host.model; coordinator: host.coordinator; sessions: stepSessions
                            session: stepScope.slotSession; sessionId: card.sessionId; isCurrent: stepScope.active }
                    }
                    Component {
                        id: readSlot
                        WordLearningReadSlot { model: host.model; coordinator: host.coordinator; sessions: stepSessions
                            session: stepScope.slotSession; sessionId: card.sessionId; isCurrent: stepScope.active }
                    }
                    Component {
                        id: practiceSlot
                        WordLearningPracticeSlot { model: host.model; coordinator: host.coordinator; sessions: stepSessions
                            session: stepScope.slotSession; sessionId: card.sessionId; isCurrent: stepScope.active }
                    }
                    Component {
                        id: spellSlot
                        WordLearningSpellSlot { model: host.model; coordinator: host.coordinator; sessions: stepSessions
                            session: stepScope.slotSession; sessionId: card.sessionId; isCurrent: stepScope.active }
                    }
                    Component {
                        id: writeSlot
                        WordLearningWriteSlot { model: host.model; coordinator: host.coordinator; sessions: stepSessions
                            session: stepScope.slotSession; sessionId: card.sessionId; isCurrent: stepScope.active }
                    }
                    Loader {
                        objectName: "wordLearningStepLoader" + index
                        anchors.fill: parent
                        active: (builds.built & (1 << index)) !== 0
                        sourceComponent: [learnSlot, readSlot, practiceSlot, spellSlot, writeSlot][index]
                    }
                }
            }
            bottomActions: WordLearningBottomActions {
                isCollected: host.model.isCollected
                isMastered: host.model.isMastered
                onCollectTapped: host.model.toggleCollect()
                onMasterTapped: host.model.toggleMaster()
                onDetailTapped: host.model.openDetail()
            }
            bottomNav: WordLearningBottomNav {
                visible: host.showNavigation
                hasPrevious: host.model.hasPreviousWord
                hasNext: host.model.hasNextWord
                learnMode: host.model.learnMode
                currentStep: host.model.currentStep
                stepCount: host.stepLabels.length
                onPreviousWordTapped: host.model.previousWord()
                onNextWordTapped: host.model.nextWord()
                onPreviousStepTapped: host.model.selectStep(host.model.currentStep - 1)
                onNextStepTapped: host.model.selectStep(host.model.currentStep + 1)
            }
        }
    }
}
