import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning
import "study_lists.js" as Lists

// The study word, large, on the writing-guide frame, in one of three forms:
// whole, split into its syllable pieces with dots between them, or letter
// group by letter group in the phonics colours. The sounding piece or group
// flickers once (1 s) whenever a new `playingPosition` list names one; a
// word tap flickers the whole word, then reports it.
// Properties: parts (syllable pieces, each { wordsLetter, wordsSymbolColor,
// phonicsSplitDataList }), wordName, plain (false: letter groups),
// syllableForm (with plain: the pieces, else the whole word),
// playingPosition ([piece, group]; -1 or absent for none / the whole piece),
// fontSize (NaN: wordLearningStudyWordFontSize), outline (letter groups),
// syllableTapEnabled, wordTapEnabled, sidePadding (room between the frame's
// sides and the first and last letters).
// Signals: syllableTapped(index) from a piece or the dot after it,
// wordTapped().
Item {
    id: root
    objectName: "studyWord"

    property var parts: []
    property string wordName
    property bool plain: true
    property bool syllableForm: false
    property var playingPosition: [-1, -1]
    property real fontSize: NaN
    property bool outline: false
    property bool syllableTapEnabled: false
    property bool wordTapEnabled: false
    property real sidePadding: 0

    signal syllableTapped(int index)
    signal wordTapped()

    readonly property var pieces: Lists.listOf(parts)
    readonly property string form: WordLearningStudyRules.studyWordForm(plain, syllableForm, pieces.length)
    readonly property var position: Lists.listOf(playingPosition)
    readonly property int playingPiece: position.length > 0 && typeof position[0] === "number" ? position[0] : -1
    readonly property int playingLetter: position.length > 1 && typeof position[1] === "number" ? position[1] : -1
    readonly property real shownFontSize: !isNaN(fontSize) ? fontSize
        : Sizing.rpx(WordLearningStudyRules.studyWordFontRpx(wordName, Sizing.isPhonePortrait, Theme.metrics.bigWords))
    readonly property real partOpacity: AccessibilityHints.reduceMotion ? 1 : partFlicker.opacity
    readonly property real wordOpacity: AccessibilityHints.reduceMotion ? 1 : wordFlicker.opacity
    readonly property font wordFont: Qt.font({ family: Theme.fontFamily, pixelSize: Math.max(1, shownFontSize),
                                               weight: Font.Bold })
    readonly property color letterColor: Theme.colors.textTitle

    implicitWidth: frame.implicitWidth
    implicitHeight: frame.implicitHeight

    function colorOf(text) { return Theme.letterSymbolColor(text, root.letterColor) }
    function faded(c, alpha) { return Qt.rgba(c.r, c.g, c.b, c.a * alpha) }

    StudyFlicker { id: partFlicker }
    StudyFlicker { id: wordFlicker }
    Component.onCompleted: if (playingPiece >= 0) partFlicker.restart()
    onPlayingPositionChanged: if (playingPiece >= 0) partFlicker.restart()

    WordWithBgFrame {
        id: frame
        anchors.horizontalCenter: parent.horizontalCenter
        bottomPadding: Sizing.rpx(14)
        leftPadding: root.sidePadding
        rightPadding: root.sidePadding

        Row {
            objectName: "studyWordText"
            opacity: root.wordOpacity

            // Whole form.
            EnText {
                objectName: "studyWordWhole"
                visible: root.form === "whole"
                text: root.wordName
                baseFont: root.wordFont
                color: Theme.colors.textTitle
            }

            // Syllable form: one delegate per piece, each with its own tap
            // handler (kept while the number of pieces stays).
            Repeater {
                model: root.form === "syllables" ? root.pieces.length : 0
                Row {
                    id: syllable
                    required property int index
                    readonly property var piece: root.pieces[index] || ({})
                    readonly property bool playing: index === root.playingPiece && root.playingLetter === -1
                    readonly property color pieceColor: root.colorOf(piece.wordsSymbolColor)
                    objectName: "studySyllable" + index

                    EnText {
                        objectName: "studySyllableText" + syllable.index
                        text: syllable.piece.wordsLetter || ""
                        baseFont: root.wordFont
                        color: syllable.playing ? root.faded(syllable.pieceColor, root.partOpacity) : syllable.pieceColor
                    }
                    Item {
                        objectName: "studySyllableDot" + syllable.index
                        visible: syllable.index < root.pieces.length - 1
                        width: Sizing.rpx(20)
                        height: parent.height
                        Rectangle {
                            width: Sizing.rpx(10); height: width; radius: width / 2
                            anchors.centerIn: parent
                            anchors.verticalCenterOffset: -Sizing.rpx(6)
                            color: Theme.colors.brandOrange
                        }
                    }
                    HoverHandler {
                        enabled: root.syllableTapEnabled
                        cursorShape: Qt.PointingHandCursor
                    }
                    TapHandler {
                        objectName: "studySyllableTap" + syllable.index
                        enabled: root.syllableTapEnabled
                        onTapped: root.syllableTapped(syllable.index)
                    }
                }
            }

            // Letter-group form.
            Repeater {
                model: root.form === "letterGroups" ? root.pieces.length : 0
                Row {
                    id: groupPiece
                    required property int index
                    readonly property var piece: root.pieces[index] || ({})
                    readonly property var groups: Lists.listOf(piece.phonicsSplitDataList)
                    objectName: "studyPiece" + index

                    EnText {
                        objectName: "studyPieceText" + groupPiece.index
                        visible: groupPiece.groups.length === 0
                        text: groupPiece.piece.wordsLetter || ""
                        baseFont: root.wordFont
                        color: root.colorOf(groupPiece.piece.wordsSymbolColor)
                        style: root.outline ? Text.Outline : Text.Normal
                        styleColor: Theme.colors.white
                    }
                    Repeater {
                        model: groupPiece.groups.length
                        EnText {
                            required property int index
                            readonly property var group: groupPiece.groups[index] || ({})
                            readonly property bool playing: groupPiece.index === root.playingPiece
                                                            && index === root.playingLetter
                            readonly property color groupColor: root.colorOf(group.wordsSymbolColor)
                            readonly property real outlineAlpha: playing
                                ? Math.min(Math.max(root.partOpacity - 0.5, 0), 0.5) * 2 : 1
                            objectName: "studyGroup" + groupPiece.index + "_" + index
                            text: group.wordsLetter || ""
                            baseFont: root.wordFont
                            color: playing ? root.faded(groupColor, root.partOpacity) : groupColor
                            style: root.outline ? Text.Outline : Text.Normal
                            styleColor: root.faded(Theme.colors.white, outlineAlpha)
                        }
                    }
                }
            }
        }
    }

    TapHandler {
        objectName: "studyWordTap"
        enabled: root.wordTapEnabled
        onTapped: {
            wordFlicker.restart()
            root.wordTapped()
        }
    }
}
