import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit

// A capsule that fades in (120 ms), shows the word (960 ms) and fades out
// (120 ms) once, from its creation; it stays invisible until removed.
// Properties: word, minimumWidth, maximumWidth (Infinity: unbounded),
// fontWeight, fadePlaying (false holds the bubble at `elapsed`, for
// previews). The bubble is centred in the item.
Item {
    id: root
    objectName: "wordTipBubble"

    property string word
    property real minimumWidth: 0
    property real maximumWidth: Infinity
    property int fontWeight: Font.Normal
    property bool fadePlaying: true

    // Time since creation, in ms, driven by the fade.
    property real elapsed: 0
    readonly property real bubbleOpacity: WordTextMetrics.tipBubbleOpacityAt(elapsed)
    readonly property real horizontalPadding: Sizing.rpx(90)
    readonly property real verticalPadding: Sizing.rpx(20)

    implicitWidth: bubble.width
    implicitHeight: bubble.height

    NumberAnimation on elapsed {
        from: 0
        to: WordTextMetrics.tipBubbleShowMs
        duration: WordTextMetrics.tipBubbleShowMs
        running: root.fadePlaying
    }

    DecoratedBox {
        id: bubble
        objectName: "tipBubble"
        anchors.centerIn: parent
        opacity: root.bubbleOpacity
        width: Math.max(root.minimumWidth, Math.min(root.maximumWidth, label.implicitWidth + 2 * root.horizontalPadding))
        height: label.implicitHeight + 2 * root.verticalPadding
        color: Theme.gradients.tipBubbleColors.background
        radius: Math.min(Sizing.rpx(100), height / 2)
        shadows: [{ color: Theme.gradients.tipBubbleColors.background, offset: Qt.point(0, 2), blur: 4, spread: 0 }]

        EnText {
            id: label
            objectName: "tipBubbleWord"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 2 * root.horizontalPadding)
            text: root.word
            elide: Text.ElideRight
            color: Theme.gradients.tipBubbleColors.text
            baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.rpx(55), weight: root.fontWeight })
        }
    }
}
