import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordLearning

// The sentence read-after sheet (SentencePronunciationSheet::show): the
// sentence and its translation, the score with stars, the three sub-scores,
// and the standard, record and own-recording buttons. It keeps no state of
// its own: everything comes from `controller`
// (SentencePronunciationSheetController) and every tap goes back to it.
// No feedback sound follows a score.
Item {
    id: sheet
    objectName: "sentencePronunciationSheet"

    property QtObject controller: null
    readonly property var voice: controller ? controller.state : ({})
    readonly property var sentence: controller ? controller.sentence : ({})
    readonly property var words: sentence.textList || []
    readonly property bool scored: voice.score !== undefined && voice.score >= 0
    readonly property bool hasRecording: (voice.recordedPath || "") !== ""
    readonly property real buttonWidth: Sizing.rpx(150)
    readonly property alias panel: panel
    // The panel's height when nothing limits it.
    readonly property real contentHeight: column.height + Sizing.rpx(80) + WindowInsets.bottomSafeHeight

    anchors.fill: parent

    Item {
        id: panel
        objectName: "sentenceSheetPanel"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: WindowInsets.keyboardInset
        width: parent.width
        height: Math.min(sheet.height - anchors.bottomMargin, sheet.contentHeight)

        DecoratedBox {
            anchors.fill: parent
            color: Theme.colors.surface
            topLeftRadius: 10
            topRightRadius: 10
            bottomLeftRadius: 0
            bottomRightRadius: 0
        }
        MouseArea { anchors.fill: parent }

        Flickable {
            anchors.fill: parent
            anchors.bottomMargin: WindowInsets.bottomSafeHeight
            contentHeight: column.height + Sizing.rpx(80)
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: column
                x: Sizing.rpx(40)
                y: Sizing.rpx(30)
                width: parent.width - 2 * Sizing.rpx(40)

                Row {
                    objectName: "sentenceSheetHeader"
                    anchors.right: parent.right
                    spacing: Sizing.rpx(24)
                    AssetIconButton {
                        objectName: "translationSwitch"
                        anchors.verticalCenter: parent.verticalCenter
                        size: Sizing.rpx(52)
                        asset: sheet.voice.showTranslation ? "assets/image/word-book/eyes-show.png"
                                                           : "assets/image/word-book/eyes-hide.png"
                        onTap: sheet.controller.toggleTranslate()
                    }
                    PanelCloseButton {
                        objectName: "sentenceSheetClose"
                        anchors.verticalCenter: parent.verticalCenter
                        onTap: dialog.dismiss()
                    }
                }

                Item { width: 1; height: Sizing.rpx(30) }

                // The words of the textList, else the text.
                Flow {
                    objectName: "sentenceWords"
                    visible: sheet.words.length > 0
                    width: parent.width
                    Repeater {
                        model: sheet.words
                        EnText {
                            required property var modelData
                            objectName: "sentenceWord"
                            rightPadding: Sizing.rpx(15)
                            text: modelData.words || ""
                            color: Theme.colors.textPrimary
                            baseFont: Qt.font({ family: Theme.fontFamily,
                                                pixelSize: Sizing.rpx(sheet.controller ? sheet.controller.sentenceFontSizeRpx : 60),
                                                weight: Font.Bold,
                                                underline: !!modelData.underLine })
                        }
                    }
                }
                EnText {
                    objectName: "sentenceText"
                    visible: sheet.words.length === 0
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: sheet.sentence.text || ""
                    color: Theme.colors.textPrimary
                    baseFont: Qt.font({ family: Theme.fontFamily,
                                        pixelSize: Sizing.rpx(sheet.controller ? sheet.controller.sentenceFontSizeRpx : 60),
                                        weight: Font.Bold })
                }

                Item { width: 1; height: Sizing.rpx(30) }

                // Hidden by transparency, so its space stays.
                Text {
                    objectName: "sentenceTranslation"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: sheet.sentence.textCh || ""
                    textFormat: Text.PlainText
                    opacity: sheet.voice.showTranslation ? 1 : 0
                    color: Theme.colors.textHint
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.rpx(42)
                }

                Item { width: 1; height: Sizing.rpx(36) }

                Item {
                    objectName: "sentenceScoreLine"
                    width: parent.width
                    height: sheet.voice.evaluating ? identifying.implicitHeight
                            : sheet.scored ? scoreRow.height : 0
                    Text {
                        id: identifying
                        objectName: "sentenceIdentifying"
                        visible: !!sheet.voice.evaluating
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "识别中..."
                        color: Theme.colors.brandOrange
                        font.family: Theme.fontFamily
                        font.pixelSize: Sizing.rpx(36)
                    }
                    Row {
                        id: scoreRow
                        objectName: "sentenceScore"
                        visible: !sheet.voice.evaluating && sheet.scored
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: Sizing.rpx(20)
                        WordLearningStarRow {
                            objectName: "sentenceStars"
                            anchors.verticalCenter: parent.verticalCenter
                            starSize: Sizing.rpx(40)
                            stars: sheet.voice.rate || 0
                            score: sheet.scored ? sheet.voice.score : 0
                        }
                        Text {
                            objectName: "sentenceScoreText"
                            anchors.verticalCenter: parent.verticalCenter
                            text: sheet.voice.score + "分"
                            textFormat: Text.PlainText
                            color: WordLearningScore.wordLearningScoreColor(sheet.scored ? sheet.voice.score : 0)
                            font.family: Theme.fontFamily
                            font.pixelSize: Sizing.rpx(48)
                            font.weight: Font.DemiBold
                        }
                    }
                }

                Item { width: 1; height: Sizing.rpx(30) }

                Item {
                    objectName: "sentenceSubScores"
                    width: parent.width
                    height: Sizing.rpx(184)
                    Rectangle {
                        anchors.fill: parent
                        radius: Sizing.rpx(20)
                        gradient: Gradient {
                            GradientStop { position: 0; color: Qt.rgba(Theme.colors.brandOrange.r, Theme.colors.brandOrange.g,
                                                                       Theme.colors.brandOrange.b, 0.12) }
                            GradientStop { position: 1; color: Qt.rgba(Theme.colors.brandOrange.r, Theme.colors.brandOrange.g,
                                                                       Theme.colors.brandOrange.b, 0) }
                        }
                    }
                    Item {
                        objectName: "sentenceScoreHint"
                        visible: !sheet.scored
                        anchors.centerIn: parent
                        width: hint.implicitWidth
                        height: hint.implicitHeight
                        Text {
                            id: hint
                            text: "跟读后显示评分"
                            color: Theme.colors.textHint
                            font.family: Theme.fontFamily
                            font.pixelSize: Sizing.rpx(30)
                        }
                        WordLearningStarShape {
                            x: parent.width + Sizing.rpx(4)
                            y: -Sizing.rpx(14)
                            size: Sizing.rpx(24)
                            filled: true
                            color: Theme.colors.iconGrey
                        }
                    }
                    Row {
                        id: subScoreRow
                        objectName: "sentenceSubScoreItems"
                        visible: sheet.scored
                        anchors.verticalCenter: parent.verticalCenter
                        readonly property real cell: parent.width / 3
                        Repeater {
                            model: [{ label: "完整度", key: "completion" }, { label: "准确度", key: "accuracy" },
                                    { label: "流利度", key: "fluency" }]
                            Item {
                                required property var modelData
                                // The parent is cleared first when the sheet is torn down.
                                width: subScoreRow.cell
                                height: score.implicitHeight
                                SentenceItemScore {
                                    id: score
                                    objectName: "subScore_" + parent.modelData.key
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    label: parent.modelData.label
                                    value: sheet.voice[parent.modelData.key] === undefined ? -1
                                                                                          : sheet.voice[parent.modelData.key]
                                }
                            }
                        }
                    }
                }

                Item { width: 1; height: Sizing.rpx(40) }

                // The three captions on one line.
                Row {
                    objectName: "sentenceRecordRow"
                    width: parent.width
                    readonly property real gap: Math.max(0, (width - 3 * sheet.buttonWidth) / 4)
                    leftPadding: gap
                    spacing: gap

                    PronunciationPlayButton {
                        objectName: "sentenceStandardButton"
                        anchors.bottom: parent.bottom
                        width: sheet.buttonWidth
                        icon: PronunciationIcons.standardBrand
                        isPlaying: sheet.voice.playback === "standard"
                        onTap: sheet.controller.playStandard()
                    }
                    AppAudioRecorder {
                        id: recorder
                        objectName: "sentence_record_recorder"
                        anchors.bottom: parent.bottom
                        width: sheet.buttonWidth
                        height: implicitHeight
                        recordingFilePrefix: "sentence_pronunciation"
                        telemetryProperties: ({ module: "wordbook", page: "sentence_pronunciation_sheet",
                                                target_type: "sentence", voice_intent: "assess" })
                        onRecorderStateChanged: function(state) { sheet.controller.recorderPhaseChanged(state.phase) }
                        onRecordingAccepted: function(path) { sheet.controller.recordingFinished(path) }
                        onRecordingMessage: function(text) { sheet.controller.recorderMessage(text) }
                        onRecordingInterruption: sheet.controller.recorderInterrupted()
                        control: Component {
                            RecordButton {
                                objectName: "sentenceRecordButton"
                                property var recordingState: ({ phase: "idle" })
                                property var toggle: null
                                recordState: recordingState.phase === "recording" ? "recording"
                                           : recordingState.phase === "starting" ? "preparing"
                                           : sheet.voice.evaluating ? "identifying" : "idle"
                                rings: [{ size: 75, color: Theme.colors.brandOrange, opacity: 0.15 },
                                        { size: 55, color: Theme.colors.brandOrange, opacity: 0.5 },
                                        { size: 35, color: Theme.colors.brandOrange, opacity: 1 }]
                                onTap: if (toggle) toggle()
                            }
                        }
                    }
                    Item {
                        anchors.bottom: parent.bottom
                        width: sheet.buttonWidth
                        height: mine.implicitHeight
                        PronunciationPlayButton {
                            id: mine
                            objectName: "sentenceMineButton"
                            visible: sheet.hasRecording
                            width: parent.width
                            icon: PronunciationIcons.mineBrand
                            isPlaying: sheet.voice.playback === "recording"
                            onTap: sheet.controller.playMine()
                        }
                    }
                }
            }
        }
    }
}
