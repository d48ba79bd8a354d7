import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme
import Movra.Core.Layout
import Movra.Shared.Widgets

// The in-app English keyboard: three letter rows, a row with the full/half
// key, seven punctuation keys and delete, and a row with space and confirm.
// In half mode only the characters of `letters` type.
Item {
    id: keyboard

    property var letters: []
    property bool isPadLandscape: false
    property bool isPad: false
    property bool showAllLetters: false
    // NaN: unbounded.
    property real maxHeight: NaN

    signal showAllLettersToggled(bool showAll)
    signal keyInput(string text)
    signal confirm()

    // The pupil's flip, until `letters` changes.
    property var override: null
    property var lastLetters: []
    onLettersChanged: {
        const next = letters || []
        const same = next.length === lastLetters.length && next.every((c, i) => c === lastLetters[i])
        if (!same)
            override = null
        lastLetters = next.slice()
    }

    readonly property bool allLetters: (letters || []).length === 0 ? true
                                       : (override !== null ? override : showAllLetters)
    function isLetterActive(c) { return allLetters || (letters || []).indexOf(c) >= 0 }
    function addLetter(text) {
        if (text !== " " && !isLetterActive(text))
            return
        sounds.tap()
        keyInput(text)
    }
    function deleteLetter() {
        sounds.deleteKey()
        keyInput("")
    }
    function toggleShowAllLetters() {
        const next = !allLetters
        override = next
        showAllLettersToggled(next)
    }

    readonly property real bottomInset: WindowInsets.bottomSafeHeight
    readonly property real margin: KeyboardMetrics.keyMargin(Sizing.units, isPad)
    readonly property real designHeight: KeyboardMetrics.keyHeight(Sizing.units, isPadLandscape, isPad)
    readonly property real buttonHeight: KeyboardMetrics.buttonHeight(Sizing.units, isPadLandscape, isPad,
                                                                      isNaN(maxHeight) ? Infinity : maxHeight, bottomInset)
    readonly property real fontSize: KeyboardMetrics.keyFontSize(Sizing.units, isPadLandscape, buttonHeight, designHeight)
    readonly property real keyWidth: KeyboardMetrics.keyWidth(Sizing.units, isPadLandscape, isPad, width - 2 * margin)
    readonly property real paddingTop: Sizing.rpx(20)
    readonly property real paddingBottom: Sizing.rpx(22)

    implicitHeight: column.implicitHeight + paddingTop + paddingBottom + bottomInset

    KeyboardKeyFeedback { id: sounds }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.keyboardBackground
    }

    component CharacterKey: KeyboardKey {
        id: charKey
        required property string character
        readonly property bool active: keyboard.isLetterActive(character)
        objectName: "key_" + character
        width: keyboard.keyWidth
        height: keyboard.buttonHeight
        radius: Sizing.rpx(24)
        faceColor: active ? Theme.colors.white : Theme.colors.keyboardGrey
        pressedFaceColor: Theme.colors.keyboardKeyDark
        hasTap: active
        onTapped: keyboard.addLetter(character)
        face: Component {
            EnText {
                text: charKey.character
                color: charKey.active ? Theme.colors.textPrimary : Theme.colors.textHint
                baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Math.max(1, keyboard.fontSize) })
            }
        }
        pressedFace: Component {
            EnText {
                text: charKey.character
                color: Theme.colors.textSecondary
                baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Math.max(1, keyboard.fontSize) })
            }
        }
    }

    Column {
        id: column
        anchors.top: parent.top
        anchors.topMargin: keyboard.paddingTop
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width
        spacing: 0

        Repeater {
            model: ["qwertyuiop", "asdfghjkl", "!zxcvbnm?"]
            Row {
                required property string modelData
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: keyboard.margin
                bottomPadding: keyboard.margin
                spacing: 2 * keyboard.margin
                Repeater {
                    model: modelData.split("")
                    CharacterKey { required property string modelData; character: modelData }
                }
            }
        }

        // Full/half (rpx 20 after it), the punctuation keys (a margin on
        // every side) and delete (rpx 20 before it).
        Row {
            objectName: "keyboardPunctuationRow"
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: keyboard.margin
            bottomPadding: keyboard.margin

            KeyboardKey {
                id: halfKey
                objectName: "key_fullHalf"
                width: 1.5 * keyboard.keyWidth
                height: keyboard.buttonHeight
                radius: Sizing.rpx(20)
                faceColor: Theme.colors.keyboardKeyDark
                pressedFaceColor: Theme.colors.white
                hasTap: true
                onTapped: keyboard.toggleShowAllLetters()
                face: Component {
                    Row {
                        Text {
                            text: keyboard.allLetters ? "全/" : "全"
                            color: keyboard.allLetters ? Theme.colors.textPrimary : Theme.colors.textSecondary
                            font.pixelSize: Math.max(1, keyboard.allLetters ? keyboard.fontSize : keyboard.fontSize * 30 / 36)
                        }
                        Text {
                            text: keyboard.allLetters ? "半" : "/半"
                            color: keyboard.allLetters ? Theme.colors.textSecondary : Theme.colors.textPrimary
                            font.pixelSize: Math.max(1, keyboard.allLetters ? keyboard.fontSize * 30 / 36 : keyboard.fontSize)
                        }
                    }
                }
            }
            Item { width: Sizing.rpx(20); height: 1 }
            Repeater {
                model: ["-", "'", "\"", ",", ":", ";", "."]
                Item {
                    required property string modelData
                    width: keyboard.keyWidth + 2 * keyboard.margin
                    height: keyboard.buttonHeight
                    CharacterKey { x: keyboard.margin; character: parent.modelData }
                }
            }
            Item { width: Sizing.rpx(20); height: 1 }
            KeyboardKey {
                objectName: "key_delete"
                width: 1.5 * keyboard.keyWidth
                height: keyboard.buttonHeight
                radius: Sizing.rpx(20)
                faceColor: Theme.colors.keyboardKeyDark
                pressedFaceColor: Theme.colors.white
                hasPressDown: true
                hasRepeat: true
                onPressedDown: keyboard.deleteLetter()
                onRepeated: keyboard.deleteLetter()
                face: Component {
                    Image {
                        width: Sizing.rpx(45)
                        height: Sizing.rpx(45)
                        source: "qrc:/assets/image/keyboard/delete-one.png"
                        fillMode: Image.PreserveAspectCrop
                    }
                }
            }
        }

        Item {
            id: lastRow
            width: parent.width
            height: keyboard.buttonHeight + 2 * Sizing.rpx(20)
            readonly property real inner: width - 2 * Sizing.rpx(20)
            readonly property real gap: (width - Sizing.rpx(40)) * 0.02

            KeyboardKey {
                objectName: "key_space"
                x: Sizing.rpx(20)
                y: Sizing.rpx(20)
                width: (lastRow.inner - lastRow.gap) * 0.61
                height: keyboard.buttonHeight
                radius: Sizing.rpx(20)
                faceColor: Theme.colors.white
                pressedFaceColor: Theme.colors.keyboardKeyDark
                hasTap: true
                onTapped: keyboard.addLetter(" ")
                face: Component {
                    EnText {
                        text: "space"
                        color: Theme.colors.textPrimary
                        baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Math.max(1, keyboard.fontSize) })
                    }
                }
            }
            KeyboardKey {
                objectName: "key_confirm"
                x: Sizing.rpx(20) + (lastRow.inner - lastRow.gap) * 0.61 + lastRow.gap
                y: Sizing.rpx(20)
                width: (lastRow.inner - lastRow.gap) * 0.39
                height: keyboard.buttonHeight
                radius: Sizing.rpx(20)
                faceColor: Theme.colors.keyboardKeyDark
                pressedFaceColor: Theme.colors.white
                hasTap: true
                onTapped: keyboard.confirm()
                face: Component {
                    Text {
                        text: "确定"
                        color: Theme.colors.textPrimary
                        font.pixelSize: Math.max(1, keyboard.fontSize)
                    }
                }
            }
        }
    }
}
