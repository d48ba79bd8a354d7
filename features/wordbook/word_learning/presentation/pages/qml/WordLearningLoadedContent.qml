import QtQuick
import Movra.Core.Sizing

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
        anchors.leftMargin: Sizing.rpx(24)
        anchors.rightMargin: Sizing.rpx(24)
        active: content.showTabs
        height: active && item ? item.implicitHeight : 0
        sourceComponent: StandInWordTabs {
            labels: content.model.tabLabels
            currentIndex: content.tabController ? content.tabController.currentIndex : 0
            currentStep: content.model.currentStep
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
