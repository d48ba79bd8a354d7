import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Wordbook.WordLearning

// The strip of word tabs over the word card. On practise, spell and write
// the current tab's word is drawn transparent (it keeps its width) under
// the "eyes-hide.png" picture. The tab controller and the step notifier
// belong to the page; the tabs only bind to them.
//   controller: object             the page coordinator's tab controller:
//                                  the selected tab as `currentIndex`
//   labels: list of texts          one per word ("" where it has no name)
//   stepNotifier: object           the coordinator: the current step as
//                                  `currentStep` (an int of learn, read,
//                                  practice, spell, write)
//   signal tabTapped(int index)
Item {
    id: wordTabs
    objectName: "wordLearningWordTabs"

    property QtObject controller: null
    property var labels: []
    property QtObject stepNotifier: null

    signal tabTapped(int index)

    // Follows the notifier it is given, also a new one.
    readonly property bool hideCurrentLabel: stepNotifier !== null
                                             && WordLearningBarRules.hidesCurrentWord(stepNotifier.currentStep)
    readonly property real tabFontSize: Theme.metrics.v(Sizing.calcWidth(32), Sizing.rpx(50))
    readonly property real stripHeight: Sizing.rpx(80) + (Sizing.isPadLandscape ? tabFontSize : 0)

    implicitWidth: labels.length > 0 ? Sizing.windowWidth : 0
    implicitHeight: labels.length > 0 ? stripHeight : 0
    visible: labels.length > 0

    CommonTabBar {
        id: bar
        objectName: "wordLearningTabBar"
        anchors.fill: parent
        index: wordTabs.controller ? Math.max(0, wordTabs.controller.currentIndex) : 0
        tabs: wordTabs.labels.map(function(label) { return { text: label || "", english: true } })
        styles: TabLabelStyles {
            selected: Qt.font({ family: Theme.fontFamily, pixelSize: wordTabs.tabFontSize, weight: Font.Bold })
            unselected: Qt.font({ family: Theme.fontFamily, pixelSize: wordTabs.tabFontSize, weight: Font.Normal })
        }
        selectedColor: wordTabs.hideCurrentLabel ? Theme.colors.transparent : Theme.colors.brandOrange
        unselectedColor: Theme.colors.textPrimary
        indicatorGradient: Theme.gradients.orangeGradientA
        tabOverlay: Component {
            Item {
                id: tabCover
                readonly property bool tabSelected: parent ? parent.selected : false
                AppImage {
                    objectName: "eyesHidePicture"
                    visible: tabCover.tabSelected && wordTabs.hideCurrentLabel
                    anchors.centerIn: parent
                    width: Sizing.rpx(52)
                    height: Sizing.rpx(36)
                    imageWidth: width
                    imageHeight: height
                    fit: "cover"
                    asset: "assets/image/word-book/eyes-hide.png"
                }
            }
        }
        onTabTapped: function(index) { wordTabs.tabTapped(index) }
    }
}
