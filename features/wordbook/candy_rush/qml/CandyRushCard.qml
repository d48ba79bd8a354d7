import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// One card of the board: the text (two lines at most) or, in listening
// mode, the speaker (animated while its word plays). Status: 0 normal,
// 1 selected, 2 correct, 3 wrong (shaking), 4 hidden (faint, no taps).
// Signal tapped().
Item {
    id: card
    objectName: "candyRushCard"

    property string value
    property int status: 0
    property bool showText: true
    property bool playing: false

    signal tapped()

    readonly property bool hidden: status === 4
    readonly property bool wrong: status === 3
    // { fill, border, text } of the status.
    readonly property var look: {
        const c = Theme.colors
        switch (status) {
        case 1: return { fill: c.orangeTintBackground, border: c.brandOrange, text: c.brandOrangeDeep }
        case 2: return { fill: Qt.rgba(c.rightGreen.r, c.rightGreen.g, c.rightGreen.b, 0.12), border: c.rightGreen, text: c.rightGreen }
        case 3: return { fill: Qt.rgba(c.wrongRed.r, c.wrongRed.g, c.wrongRed.b, 0.12), border: c.wrongRed, text: c.wrongRed }
        default: return { fill: c.white, border: c.borderLight, text: c.textPrimary }
        }
    }
    // The shake's progress, eased; the card moves sin(4πt)·3·(1 − t) sideways.
    property real shakeT: 0
    readonly property real shakeOffset: wrong ? Math.sin(4 * Math.PI * shakeT) * 3 * (1 - shakeT) : 0
    readonly property alias shaking: shake.running

    implicitHeight: Sizing.dw(84, 58, 68)
    opacity: hidden ? 0.1 : 1
    enabled: !hidden

    onWrongChanged: {
        shakeT = 0
        if (wrong && !AccessibilityHints.reduceMotion)
            shake.restart()
        else
            shake.stop()
    }

    NumberAnimation {
        id: shake
        target: card
        property: "shakeT"
        from: 0
        to: 1
        duration: 300
        easing.type: Easing.InOutQuad
    }

    DecoratedBox {
        id: face
        objectName: "candyRushCardFace"
        x: card.shakeOffset
        width: card.width
        height: card.height
        radius: Sizing.dw(18, 12, 14)
        color: card.look.fill
        borderColor: card.look.border
        borderWidth: 1.5
        shadows: [{ color: Qt.rgba(0, 0, 0, 0.06), offset: Qt.point(0, 2), blur: 6, spread: 0 }]

        Text {
            objectName: "candyRushCardText"
            visible: card.showText
            anchors.fill: parent
            anchors.leftMargin: Sizing.dw(12, 8, 10)
            anchors.rightMargin: Sizing.dw(12, 8, 10)
            text: card.value
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: card.look.text
            font.pixelSize: Sizing.dw(24, 16, 19)
            // A long word shrinks before it breaks.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            font.weight: card.status === 0 ? Font.Normal : Font.Medium
        }
        AppImage {
            objectName: "candyRushCardSpeaker"
            visible: !card.showText && !card.playing
            anchors.centerIn: parent
            asset: "assets/image/word-book/candy-rush/voice1.png"
            imageWidth: Sizing.dw(40, 28, 32)
            imageHeight: imageWidth
        }
        AnimatedImage {
            objectName: "candyRushCardSpeakerPlaying"
            visible: !card.showText && card.playing
            playing: visible && !AccessibilityHints.reduceMotion
            anchors.centerIn: parent
            source: visible ? "qrc:/assets/gif/candy-rush-vioce.gif" : ""
            width: Sizing.dw(40, 28, 32)
            height: width
            fillMode: Image.PreserveAspectFit
        }
    }

    MouseArea {
        objectName: "candyRushCardTap"
        anchors.fill: parent
        enabled: !card.hidden
        onClicked: card.tapped()
    }
}
