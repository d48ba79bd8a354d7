import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordElaboration

// One named group of exam sentences: the heading (when named) and every
// sentence in the list style.
Column {
    id: group

    property var group: ({})
    property int groupIndex: 0
    property int playingGroup: -1
    property int playingSentence: -1
    property QtObject page: null

    x: Sizing.windowWidth * 0.05
    width: (parent ? parent.width : Sizing.windowWidth) - 2 * x
    topPadding: Sizing.rpx(30)
    bottomPadding: Sizing.rpx(30)

    Text {
        objectName: "examGroupName"
        visible: group.group.name !== null && group.group.name !== undefined
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: visible ? group.group.name : ""
        font.family: Theme.fontFamily
        font.pixelSize: Theme.bigWords ? Sizing.rpx(44) : Sizing.rpx(34)
        font.weight: Font.Bold
        color: Theme.primary
    }
    Repeater {
        model: group.group.senseList || []

        WordElaborationSentenceItem {
            required property var modelData
            required property int index
            objectName: "examGroupSense" + index
            width: group.width
            sense: modelData
            divided: true
            isPlaying: group.playingGroup === group.groupIndex && group.playingSentence === index
            onPlayed: group.page.playSentence(modelData.voiceUrl || "", group.groupIndex, index)
            onWordTapped: function(word) { group.page.tapWord(word) }
        }
    }
}
