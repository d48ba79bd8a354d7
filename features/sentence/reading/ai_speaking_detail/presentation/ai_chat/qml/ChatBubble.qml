import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage
import Movra.Shared.Widgets

// One message of the AI conversation. The pupil's: its words on the right,
// or dots while the voice is recognised. The partner's: the scene's icon
// (the partner picture when there is none or it fails), dots while the reply
// is awaited, else its words; under a final reply the translate, copy and
// play actions, and the translation (dots until it is in) when open. Every
// word looks itself up on a tap.
ChatBubbleShell {
    id: bubble
    objectName: "aiPracticeBubble" + index

    // A row of AiPracticeMessagesModel.
    required property var message
    required property int index
    property string avatarUrl
    property bool isPlaying: false
    property int playingIndex: -1

    signal translateTap()
    signal copyTap()
    signal playTap()
    signal stopTap()

    readonly property bool playingThis: isPlaying && playingIndex === index
    readonly property real fontSize: Sizing.landscapeRpx(30)

    isUser: message.isUser
    avatar: message.isUser ? null : avatarPicture
    footer: message.isUser ? null : extras

    Item {
        objectName: "aiPracticeBubbleBody"
        width: bubble.message.waiting ? dots.width : Math.min(bubble.contentMaxWidth, measure.implicitWidth + 2)
        height: bubble.message.waiting ? dots.height : words.height

        LoadingDots {
            id: dots
            objectName: "aiPracticeWaiting"
            visible: bubble.message.waiting
            running: visible
            color: Theme.colors.textSecondary
        }

        // The words' width on one line, so a short reply gets a short bubble.
        EnText {
            id: measure
            visible: false
            baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: bubble.fontSize })
            text: (bubble.message.tokens || []).join(" ")
        }

        Flow {
            id: words
            objectName: "aiPracticeWords"
            visible: !bubble.message.waiting
            width: parent.width
            Repeater {
                model: bubble.message.waiting ? [] : bubble.message.tokens
                delegate: TapWord {
                    id: tokenWord
                    required property string modelData
                    required property int index
                    // A blank after the token unless a punctuation mark follows.
                    readonly property bool spaced: (bubble.message.spaced || [])[index] === true
                    word: modelData
                    width: token.width
                    height: token.height
                    EnText {
                        id: token
                        width: Math.min(implicitWidth, words.width)
                        wrapMode: Text.Wrap
                        text: modelData + (tokenWord.spaced ? " " : "")
                        baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: bubble.fontSize })
                        color: Theme.colors.textPrimary
                    }
                }
            }
        }
    }

    Component {
        id: avatarPicture
        AppAvatar {
            objectName: "aiPracticeAvatar"
            size: bubble.avatarSize
            url: bubble.avatarUrl
            defaultAsset: "assets/image/ai/lisa.png"
        }
    }

    Component {
        id: extras
        Column {
            spacing: Sizing.rpx(16)
            width: bubble.contentMaxWidth + bubble.leftPadding + bubble.rightPadding

            Row {
                objectName: "aiPracticeActions" + bubble.index
                visible: bubble.message.showOperations
                spacing: Sizing.rpx(30)
                ChatBubbleActionIcon {
                    objectName: "aiPracticeTranslate" + bubble.index
                    asset: "assets/image/ai/trans.png"
                    size: Sizing.landscapeRpx(36)
                    onTap: bubble.translateTap()
                }
                ChatBubbleActionIcon {
                    objectName: "aiPracticeCopy" + bubble.index
                    asset: "assets/image/ai/copy.png"
                    size: Sizing.landscapeRpx(36)
                    onTap: bubble.copyTap()
                }
                ChatBubbleActionIcon {
                    objectName: "aiPracticePlay" + bubble.index
                    asset: ""
                    size: Sizing.landscapeRpx(36)
                    isPlaying: bubble.playingThis
                    onTap: bubble.playingThis ? bubble.stopTap() : bubble.playTap()
                }
            }

            Rectangle {
                objectName: "aiPracticeTranslation" + bubble.index
                visible: bubble.message.translateShow
                width: Math.min(parent.width, translation.visible ? translation.implicitWidth + 2 * Sizing.rpx(20)
                                                                  : translationDots.width + 2 * Sizing.rpx(20))
                height: (translation.visible ? translation.height : translationDots.height) + 2 * Sizing.rpx(16)
                radius: Sizing.rpx(16)
                color: Theme.colors.surface
                LoadingDots {
                    id: translationDots
                    objectName: "aiPracticeTranslationWaiting"
                    x: Sizing.rpx(20)
                    anchors.verticalCenter: parent.verticalCenter
                    visible: bubble.message.translate === ""
                    running: visible && bubble.message.translateShow
                    color: Theme.colors.textSecondary
                }
                Text {
                    id: translation
                    objectName: "aiPracticeTranslationText"
                    x: Sizing.rpx(20)
                    anchors.verticalCenter: parent.verticalCenter
                    visible: bubble.message.translate !== ""
                    width: Math.min(implicitWidth, parent.parent.width - 2 * Sizing.rpx(20))
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: bubble.message.translate
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.landscapeRpx(26)
                    color: Theme.colors.textSecondary
                }
            }
        }
    }
}
