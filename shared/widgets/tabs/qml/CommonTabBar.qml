import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets

// The tab bar. `tabs` are texts or { text, rich, english, extraWidth,
// minWidth, trailingWidth }; any other entry (and a rich label) has no
// measure, so the bar scrolls. Looks: "underline" (a 20-wide underline,
// or the tab's width with fullWidthIndicator), "capsule" (a gradient pill
// behind the selected label) and "material" (a full-width line and a
// divider). The bar is fixed, filling its width, while the widest label of
// both styles fits every tab; otherwise it scrolls, aligned to the start.
// With `index` (>= 0) the bar keeps its own controller (ControlledTabs).
// A scrolling bar keeps the selected tab in view.
Item {
    id: bar
    objectName: "commonTabBar"

    property var tabs: []
    property string appearance: "underline"
    property TabController controller: null
    property int index: -1
    property bool forceScrollable: false
    property real barInsetLeft: 0
    property real barInsetRight: 0
    // NaN: 16 each side.
    property real labelInset: NaN
    property var labelLayouts: null
    property TabLabelStyles styles: TabLabelStyles {}
    property var selectedColor: appearance === "capsule" ? Theme.colors.white
                                : appearance === "underline" ? Theme.colors.textTitle : styles.selectedColor
    property var unselectedColor: appearance === "material" ? styles.unselectedColor : Theme.colors.textTitle
    property color indicatorColor: Theme.colors.brandOrange
    property var indicatorGradient: appearance === "capsule" ? Theme.gradients.brandGradient : null
    property bool fullWidthIndicator: false
    property real indicatorHeight: 4
    property real indicatorRadius: appearance === "capsule" ? 100 : 2
    property real indicatorWeight: 2
    property color dividerColor: "transparent"
    // Drawn over every tab when set; its loader has `tabIndex` and `selected`.
    property Component tabOverlay: null

    signal tabTapped(int index)

    readonly property real labelInsets: isNaN(labelInset) ? 32 : 2 * labelInset
    readonly property TabController activeController: index >= 0 ? controlled.controller : controller
    readonly property int currentIndex: activeController ? activeController.index : 0
    readonly property font selectedFont: resolveFont(styles.selected)
    readonly property font unselectedFont: resolveFont(styles.unselected)
    readonly property real requiredWidth: TabBarMetrics.requiredWidth(labelLayouts !== null ? labelLayouts : tabs,
                                                                      selectedFont, unselectedFont, labelInsets,
                                                                      barInsetLeft + barInsetRight)
    readonly property bool scrollable: forceScrollable || requiredWidth > width

    function resolveFont(f) {
        return Qt.font({ family: f.family, pixelSize: f.pixelSize,
                         weight: AccessibilityHints.boldText ? Font.Bold : f.weight })
    }
    function isEnglish(tab) { return tab !== null && typeof tab === "object" && tab.english === true }

    implicitHeight: 44

    ControlledTabs {
        id: controlled
        count: bar.index >= 0 ? bar.tabs.length : 0
        index: bar.index
    }

    Rectangle {
        objectName: "tabBarDivider"
        visible: bar.appearance === "material"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: bar.dividerColor
    }

    ListView {
        id: strip
        objectName: "tabStrip"
        x: bar.barInsetLeft
        width: bar.width - bar.barInsetLeft - bar.barInsetRight
        height: bar.height
        orientation: ListView.Horizontal
        interactive: bar.scrollable
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: bar.tabs.length
        currentIndex: bar.currentIndex
        highlightFollowsCurrentItem: false

        // A scrolling bar centres the selected tab, as far as its ends allow.
        function revealCurrent() {
            if (bar.scrollable && currentIndex >= 0 && currentIndex < count)
                positionViewAtIndex(currentIndex, ListView.Center)
        }
        // Once the strip has laid out the change (it may be gone by then).
        onCurrentIndexChanged: Qt.callLater(() => { if (strip) strip.revealCurrent() })
        onCountChanged: Qt.callLater(() => { if (strip) strip.revealCurrent() })
        onWidthChanged: Qt.callLater(() => { if (strip) strip.revealCurrent() })

        delegate: Item {
            id: tab
            objectName: "tab" + index
            readonly property var entry: bar.tabs[index]
            readonly property bool selected: index === bar.currentIndex
            width: bar.scrollable ? Math.max(label.implicitWidth, otherStyle.implicitWidth) + bar.labelInsets
                                  : strip.width / Math.max(1, bar.tabs.length)
            height: strip.height

            DecoratedBox {
                objectName: "tabCapsule"
                visible: bar.appearance === "capsule" && tab.selected
                anchors.fill: parent
                anchors.margins: 4
                gradient: bar.indicatorGradient
                color: bar.indicatorColor
                radius: Math.min(bar.indicatorRadius, height / 2)
            }

            CommonTabLabel {
                id: label
                objectName: "tabLabel"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, tab.width)
                text: TabBarMetrics.labelText(tab.entry)
                textFormat: tab.entry !== null && typeof tab.entry === "object" && tab.entry.rich ? Text.RichText
                                                                                                  : Text.PlainText
                english: bar.isEnglish(tab.entry)
                baseFont: tab.selected ? bar.selectedFont : bar.unselectedFont
                color: tab.selected ? bar.selectedColor : bar.unselectedColor
            }
            // The other style's size, so that the width does not jump.
            CommonTabLabel {
                id: otherStyle
                visible: false
                text: label.text
                textFormat: label.textFormat
                english: label.english
                baseFont: tab.selected ? bar.unselectedFont : bar.selectedFont
            }

            FixedWidthUnderlineIndicator {
                objectName: "tabUnderline"
                visible: bar.appearance !== "capsule" && tab.selected
                anchors.fill: parent
                color: bar.appearance === "material" ? bar.selectedColor : bar.indicatorColor
                gradient: bar.appearance === "underline" ? bar.indicatorGradient : null
                fixedWidth: bar.appearance === "material" || bar.fullWidthIndicator ? NaN : 20
                lineHeight: bar.appearance === "material" ? bar.indicatorWeight : bar.indicatorHeight
                radius: bar.indicatorRadius
            }

            Loader {
                objectName: "tabOverlay"
                readonly property int tabIndex: index
                readonly property bool selected: tab.selected
                anchors.fill: parent
                active: bar.tabOverlay !== null
                sourceComponent: bar.tabOverlay
            }

            TapHandler {
                onTapped: {
                    if (bar.activeController)
                        bar.activeController.select(index)
                    bar.tabTapped(index)
                }
            }
        }
    }
}
