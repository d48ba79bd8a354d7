import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The chosen day's words of the shown tab: the empty picture (40 % of the
// width) without any, else a grid of word cells inside the page's scroll
// view, one column on phones and tablets in portrait, two in landscape.
Item {
    id: list
    objectName: "calendarWordList"

    // [{wordName, meanings, wordsBasicId}]
    property var words: []
    // function(index)
    property var wordAction: null

    readonly property bool empty: !words || words.length === 0

    implicitHeight: empty ? emptyPicture.height + 2 * Sizing.dw(40, 32, 32) : grid.implicitHeight

    Image {
        id: emptyPicture
        objectName: "calendarStudyEmpty"
        visible: list.empty
        anchors.horizontalCenter: parent.horizontalCenter
        y: Sizing.dw(40, 32, 32)
        width: list.width * 0.4
        height: sourceSize.width > 0 ? width * sourceSize.height / sourceSize.width : width * 0.8
        source: "qrc:/assets/image/calendar-study-empty.png"
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }
    AdaptiveGrid {
        id: grid
        objectName: "calendarWordGrid"
        visible: !list.empty
        width: list.width
        shrinkWrap: true
        itemCount: list.empty ? 0 : list.words.length
        phoneColumns: 1
        portraitColumns: 1
        landscapeColumns: 2
        landscapeAspectRatio: 6
        mainAxisExtent: layoutMode === 2 ? 0 : Sizing.dw(72, 64, 68)
        crossAxisSpacing: Sizing.dw(24, 16, 24)
        leftInset: 0
        rightInset: 0
        topInset: 0
        bottomInset: Sizing.dw(16, 12, 16)
        delegate: WordCell {
            required property int index
            wordName: list.words[index] ? list.words[index].wordName : ""
            meanings: list.words[index] ? list.words[index].meanings : " "
            tapAction: function() { if (typeof list.wordAction === "function") list.wordAction(index) }
        }
    }
}
