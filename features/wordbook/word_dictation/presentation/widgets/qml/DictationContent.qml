import QtQuick
import Movra.Core.Sizing

// The dictation body under the sound tabs: the loading picture until the
// session has a word; then the word view while the word is shown, else the
// read-out picture (animated while playing); with automatic off the replay
// and next-word buttons under it.
// Properties: view and playback (the page model's maps), tabletLandscape.
// Signals: replay(), next().
Item {
    id: content
    objectName: "dictationContent"

    property var view: ({})
    property var playback: ({})
    property bool tabletLandscape: false

    signal replay()
    signal next()

    readonly property bool hasWord: playback.hasWord === true
    readonly property bool manual: view.automatic === false
    readonly property real topGap: tabletLandscape ? Sizing.calcWidth(60) : Sizing.calcWidth(100)

    implicitHeight: hasWord ? column.y + column.implicitHeight + Sizing.calcWidth(60) : Sizing.rpx(300)

    AnimatedImage {
        objectName: "dictationWaiting"
        visible: !content.hasWord
        anchors.centerIn: parent
        width: 60
        height: 60
        source: "qrc:/assets/gif/page-plan-loading.gif"
    }

    Column {
        id: column
        visible: content.hasWord
        y: content.topGap
        width: content.width
        spacing: content.tabletLandscape ? Sizing.calcWidth(40) : Sizing.calcWidth(80)

        DictationWordView {
            visible: content.view.eyesShow !== false
            width: parent.width
            playback: content.playback
        }
        Item {
            visible: content.view.eyesShow === false
            width: parent.width
            height: visible ? picture.height : 0
            Image {
                id: picture
                objectName: "dictationPlayPicture"
                visible: !content.playback.playing
                anchors.horizontalCenter: parent.horizontalCenter
                width: Sizing.rpx(300)
                height: width
                fillMode: Image.PreserveAspectFit
                source: "qrc:/assets/image/word-book/walkman/read-sentences.png"
            }
            AnimatedImage {
                objectName: "dictationPlayAnimation"
                visible: content.playback.playing === true
                anchors.horizontalCenter: parent.horizontalCenter
                width: picture.width
                height: picture.height
                fillMode: Image.PreserveAspectFit
                playing: visible
                source: "qrc:/assets/gif/read-sentences.gif"
            }
        }
        Row {
            objectName: "dictationManualButtons"
            visible: content.manual
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Sizing.rpx(120)
            Image {
                objectName: "dictationReplay"
                width: Sizing.rpx(120)
                height: width
                source: "qrc:/assets/image/word-book/again.png"
                TapHandler { onTapped: content.replay() }
            }
            Image {
                objectName: "dictationNextWord"
                width: Sizing.rpx(120)
                height: width
                source: "qrc:/assets/image/word-book/manual.png"
                TapHandler { onTapped: content.next() }
            }
        }
    }
}
