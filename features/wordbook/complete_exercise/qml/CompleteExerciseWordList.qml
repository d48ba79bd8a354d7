import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// "本次单词学习情况" with its underline, then "暂无单词" or the scrolling word
// rows. Taps come out as the row's index.
Item {
    id: list
    objectName: "completeExerciseWordList"

    property var words: null
    property bool showKnow: true

    signal wrongTapped(int index)
    signal collectTapped(int index)

    Column {
        id: heading
        spacing: 4
        Text {
            id: title
            text: "本次单词学习情况"
            color: Theme.colors.textTitle
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(30, 16, 20)
            font.weight: Font.Bold
        }
        Rectangle {
            width: title.width
            height: 3
            radius: 1.5
            color: Theme.colors.brandOrange
        }
    }

    Text {
        objectName: "completeExerciseNoWords"
        visible: !list.words || list.words.count === 0
        anchors.horizontalCenter: parent.horizontalCenter
        y: heading.height + (list.height - heading.height - height) / 2
        text: "暂无单词"
        color: Theme.colors.textHint
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.dw(26, 14, 16)
    }

    ListView {
        id: rows
        objectName: "completeExerciseRows"
        visible: !!list.words && list.words.count > 0
        y: heading.height + 8
        width: list.width
        height: Math.max(0, list.height - y)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: list.words
        delegate: CompleteExerciseWordItem {
            required property int index
            required property var model
            objectName: "completeExerciseWordRow" + index
            width: rows.width
            rowIndex: index
            word: model.word
            translate: model.translate
            know: model.know
            inWrongBook: model.inWrongBook
            collected: model.collected
            tappable: model.wordId !== 0
            showKnow: list.showKnow
            onWrongTapped: list.wrongTapped(index)
            onCollectTapped: list.collectTapped(index)
        }
    }
}
