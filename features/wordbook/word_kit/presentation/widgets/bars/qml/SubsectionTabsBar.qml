import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit

// The pill-shaped sub-section tabs: an accent outline with round ends, the
// selected tab a filled accent pill with a white label.
// Properties: labels (texts), selectedIndex (clamped; the owner's index
// wins whenever it hands labels or the index in again), fontSize (17),
// horizontalMargin, topMargin, bottomMargin, barHeight.
// Signal changed(index): a tap, after the selection moved.
Item {
    id: bar
    objectName: "subsectionTabsBar"

    property var labels: []
    property int selectedIndex: 0
    property real fontSize: 17
    property real horizontalMargin: 0
    property real topMargin: 0
    property real bottomMargin: 0
    property real barHeight: 36

    signal changed(int index)

    readonly property int count: labels ? labels.length : 0
    readonly property alias controller: tabsState.controller
    readonly property alias controllerGeneration: tabsState.generation
    readonly property int currentIndex: controller ? controller.index : -1

    visible: count > 0
    implicitWidth: Sizing.windowWidth
    implicitHeight: count > 0 ? barHeight + topMargin + bottomMargin : 0

    SubsectionTabsState { id: tabsState }
    function rebuild() { tabsState.rebuild(labels ? labels.length : 0, selectedIndex) }
    onLabelsChanged: rebuild()
    onSelectedIndexChanged: rebuild()
    Component.onCompleted: rebuild()

    Rectangle {
        objectName: "subsectionOutline"
        x: bar.horizontalMargin
        y: bar.topMargin
        width: Math.max(0, Sizing.windowWidth - 2 * bar.horizontalMargin)
        height: bar.barHeight
        radius: height / 2
        color: "transparent"
        border.width: 1
        border.color: Theme.colors.brandOrange

        CommonTabBar {
            objectName: "subsectionTabs"
            anchors.fill: parent
            visible: bar.controller !== null
            appearance: "capsule"
            controller: bar.controller
            tabs: bar.labels
            indicatorGradient: null
            indicatorColor: Theme.colors.brandOrange
            selectedColor: Theme.colors.white
            unselectedColor: Theme.colors.brandOrange
            labelInset: 4
            styles: TabLabelStyles {
                selected: Qt.font({ family: Theme.fontFamily, pixelSize: bar.fontSize, weight: Font.Medium })
                unselected: Qt.font({ family: Theme.fontFamily, pixelSize: bar.fontSize, weight: Font.Medium })
            }
            onTabTapped: function(index) { bar.changed(index) }
        }
    }
}
