import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.Home

// The frame of the home book card: the painted background, the layout's
// content and the "切换教材" tab at the top right, measured from its label.
// In the skeleton form the background is a plain shape, the glyph a block
// and the tab takes no taps.
Item {
    id: frame

    property bool padStyle: false
    // Logical pixels: edgeInset, labelFont, iconSize, iconGap, innerSpacing,
    // minTabHeight, cornerRadius, minTabWidth.
    property var dims: ({ edgeInset: 4, labelFont: 14, iconSize: 14, iconGap: 4, innerSpacing: 10,
                          minTabHeight: 30, cornerRadius: 20, minTabWidth: 112 })
    property bool skeleton: false
    property var switchTextbookAction: null
    default property alias content: contentHost.data

    readonly property color phoneBodyColor: Theme.colors.surface
    readonly property color padBodyColor: Qt.rgba(1, 1, 1, 0.88)
    readonly property var tab: WordbookHomeRules.tabSize(label.advanceWidth, label.height, dims)
    readonly property real tabWidth: tab.width
    readonly property real tabHeight: tab.height

    TextMetrics {
        id: label
        text: "切换教材"
        font.family: Theme.fontFamily
        font.pixelSize: frame.dims.labelFont
        font.weight: Font.DemiBold
    }

    WordbookCardPainter {
        id: painter
        objectName: "wordbookCardPainter"
        anchors.fill: parent
        visible: !frame.skeleton
        padStyle: frame.padStyle
        tabWidth: frame.tab.width
        tabHeight: frame.tab.height
        slope: frame.tab.slope
        cornerRadius: frame.dims.cornerRadius
        bodyColor: frame.padStyle ? frame.padBodyColor : frame.phoneBodyColor
        edgeColor: "white"
        shadowColor: Qt.rgba(0.55, 0.35, 0.05, 0.22)
        highlightColor: "#FFF7AC"
    }
    Rectangle {
        anchors.fill: parent
        visible: frame.skeleton
        radius: frame.dims.cornerRadius
        color: frame.phoneBodyColor
    }

    Item {
        id: contentHost
        anchors.fill: parent
    }

    // The tab is the guide's first target.
    WordbookGuideAnchor {
        target: "textbook"
        anchors.right: parent.right
        anchors.rightMargin: frame.dims.edgeInset
        y: 0
        width: frame.tab.tapWidth
        height: frame.tab.tapHeight

        Item {
            id: tabTarget
            objectName: "wordbookSwitchTextbookTab"

            Item {
                width: parent.width
                height: frame.tab.height
                Row {
                    anchors.right: parent.right
                    anchors.rightMargin: frame.dims.innerSpacing
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: frame.dims.iconGap
                    StudyIcon {
                        visible: !frame.skeleton
                        anchors.verticalCenter: parent.verticalCenter
                        width: frame.dims.iconSize
                        height: frame.dims.iconSize
                        glyph: "switchTextbook"
                        color: "white"
                    }
                    Rectangle {
                        visible: frame.skeleton
                        anchors.verticalCenter: parent.verticalCenter
                        width: frame.dims.iconSize
                        height: frame.dims.iconSize
                        color: Theme.gradients.skeletonBaseColor
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: label.text
                        color: "white"
                        font: label.font
                        lineHeight: 1
                    }
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: !frame.skeleton && typeof frame.switchTextbookAction === "function"
                onClicked: frame.switchTextbookAction()
            }
        }
    }
}
