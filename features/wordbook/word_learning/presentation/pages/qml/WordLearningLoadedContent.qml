import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordLearning

// The loaded page: the word tabs for lists of more than one word, then the
// steps host filling the rest (with the bottom navigation for such lists).
Item {
    id: content
    objectName: "wordLearningLoadedContent"

    // A WordLearningPageModel.
    property var model: null
    readonly property var tabController: model && model.coordinator ? model.coordinator.tabController : null
    readonly property bool showTabs: tabController !== null && model.multiWord

    Loader {
        id: tabsSlot
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        active: content.showTabs
        height: active && item ? item.implicitHeight : 0
        sourceComponent: WordLearningWordTabs {
            controller: content.tabController
            labels: content.model.tabLabels
            stepNotifier: content.model.coordinator
            onTabTapped: function(index) { content.model.selectWord(index) }
        }
    }
    WordLearningStepsHost {
        anchors.top: tabsSlot.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        model: content.model
        showNavigation: content.model.multiWord
    }
}
