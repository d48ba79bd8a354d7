import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The answer field with its keyboard panel; with the in-app keyboard on,
// the letter keyboard (full, half) and the handwriting pad in each phase.
Column {
    id: keyboards

    readonly property bool settled: true
    property string answer: ""

    spacing: 14

    GallerySection {
        title: "CustomKeyboardTextField, CustomKeyboardPanel, KeyboardSwitchAction"
        Item {
            id: answerTile
            width: Math.min(keyboards.width, 420)
            height: 200
            Rectangle { anchors.fill: parent; color: Theme.colors.surface; radius: 8 }
            CustomKeyboardTextField {
                objectName: "galleryAnswerField"
                x: 20; y: 20
                width: parent.width - 40
                height: 44
                session: galleryKeyboardSession
                value: keyboards.answer
                autofocus: true
                font.family: Theme.fontFamily
                font.pixelSize: 22
                color: Theme.colors.textPrimary
                onChanged: text => keyboards.answer = text
                Rectangle {
                    anchors.fill: parent; z: -1; radius: 6
                    color: "transparent"; border.color: Theme.colors.borderLight
                }
            }
            Item {
                id: answerOverlay
                anchors.fill: parent
            }
            CustomKeyboardPanel {
                objectName: "galleryKeyboardPanel"
                y: parent.height
                width: parent.width
                overlayLayer: answerOverlay
                modeController: galleryKeyboardMode
                reserveSpace: true
                letters: keyboards.answer.toLowerCase().split("")
                onKeyInput: text => keyboards.answer = galleryKeyboardSession.applyKeyInput(text, keyboards.answer)
                barComponent: Rectangle {
                    width: answerOverlay.width
                    height: 56
                    color: Theme.colors.inputBarBackground
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 12
                        spacing: 12
                        KeyboardSwitchAction {
                            label: galleryKeyboardSession.switchLabel
                            onTapped: galleryKeyboardSession.toggle()
                        }
                        Text {
                            text: "答案：" + keyboards.answer
                            font.family: Theme.fontFamily
                            font.pixelSize: 16
                            color: Theme.colors.textSecondary
                        }
                    }
                }
            }
        }
    }

    GallerySection {
        visible: galleryCustomKeyboard
        title: "CustomKeyboard: full, half (c, a, t)"
        CustomKeyboard {
            width: Math.min(keyboards.width, 640)
            isPad: Sizing.isPad
            isPadLandscape: Sizing.isPadLandscape
            showAllLetters: true
        }
        CustomKeyboard {
            width: Math.min(keyboards.width, 640)
            isPad: Sizing.isPad
            isPadLandscape: Sizing.isPadLandscape
            letters: ["c", "a", "t"]
            showAllLetters: false
        }
    }

    GallerySection {
        visible: galleryCustomKeyboard
        title: "HandwritingPanel: checking, downloading, ready, failed"
        Repeater {
            model: galleryCustomKeyboard ? 4 : 0
            HandwritingPanel {
                required property int index
                width: Math.min(keyboards.width, 360)
                height: implicitHeight
                isPad: Sizing.isPad
                isPadLandscape: Sizing.isPadLandscape
                Component.onCompleted: {
                    if (index !== 2)
                        return
                    // A drawn stroke on the ready pad.
                    const c = pad.session.controller
                    c.startStroke(Qt.point(40, 60))
                    for (let i = 1; i <= 24; ++i)
                        c.appendPoint(Qt.point(40 + i * 6, 60 + 30 * Math.sin(i / 4)))
                }
            }
        }
    }
}
