import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets

// The writing-guide frame: two dashed guide lines (at 31 % and 72 % of its
// height) across the theme's word-frame decoration, with either a painted
// text (`text`, `font`, `textColor`; the frame is the text's size plus the
// padding) or child items laid over the lines, centred inside the padding
// (the frame is their size plus the padding).
// Properties: text, font, textColor, leftPadding, topPadding, rightPadding,
// bottomPadding, backgroundColor (unset: the decoration's), guideLineColor
// (unset: the decoration's top border colour), textScale.
Item {
    id: frame
    objectName: "wordWithBgFrame"

    property string text
    property font font: Qt.font({ family: Theme.fontFamily, pixelSize: 40, weight: Font.Bold })
    property color textColor: Theme.colors.textTitle
    property real leftPadding: 0
    property real topPadding: 0
    property real rightPadding: 0
    property real bottomPadding: 0
    property var backgroundColor: undefined
    property var guideLineColor: undefined
    property real textScale: 1
    default property alias content: overlaySlot.data

    readonly property var decoration: Theme.gradients.wordFrameDecoration
    readonly property bool overlayMode: overlaySlot.children.length > 0
    readonly property bool hasGuideLineColor: guideLineColor !== undefined && guideLineColor !== null
    readonly property color resolvedGuideLineColor: hasGuideLineColor ? guideLineColor
                                                    : !decoration.top.isNone ? decoration.top.color
                                                    : Theme.colors.orangeHighlight

    implicitWidth: overlayMode ? overlaySlot.childrenRect.width + leftPadding + rightPadding : picture.implicitWidth
    implicitHeight: overlayMode ? overlaySlot.childrenRect.height + topPadding + bottomPadding : picture.implicitHeight

    DecoratedBox {
        objectName: "wordFrameDecoration"
        anchors.fill: parent
        color: frame.backgroundColor !== undefined && frame.backgroundColor !== null ? frame.backgroundColor
                                                                                     : frame.decoration.color
        borderColor: frame.decoration.top.isNone ? "transparent" : frame.decoration.top.color
        borderWidth: frame.decoration.top.isNone ? 0 : frame.decoration.top.width
        radius: frame.decoration.radius
        shadows: frame.decoration.shadows
    }
    // A given guide-line colour also draws the top and bottom border.
    Rectangle {
        visible: frame.hasGuideLineColor
        width: parent.width; height: 1
        color: frame.resolvedGuideLineColor
    }
    Rectangle {
        visible: frame.hasGuideLineColor
        y: parent.height - 1
        width: parent.width; height: 1
        color: frame.resolvedGuideLineColor
    }

    WordGuideFramePicture {
        id: picture
        objectName: "wordGuideFramePicture"
        anchors.fill: parent
        guideLineColor: frame.resolvedGuideLineColor
        paintsText: !frame.overlayMode
        text: frame.text
        font: frame.font
        textColor: frame.textColor
        textScale: frame.textScale
        leftPadding: frame.leftPadding
        topPadding: frame.topPadding
        rightPadding: frame.rightPadding
        bottomPadding: frame.bottomPadding
        textDirection: Qt.application.layoutDirection
    }

    Item {
        id: overlaySlot
        objectName: "wordFrameOverlay"
        x: frame.leftPadding + (Math.max(0, frame.width - frame.leftPadding - frame.rightPadding) - childrenRect.width) / 2
        y: frame.topPadding + (Math.max(0, frame.height - frame.topPadding - frame.bottomPadding) - childrenRect.height) / 2
        width: childrenRect.width
        height: childrenRect.height
    }
}
