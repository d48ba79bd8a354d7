import QtQuick

// The inputs every layout of the home book card takes: the book (a map of
// bookName, bookCover, wordsNum), its counts (learned, mastered; none
// counts 0), the review label and the callbacks, each optional. With
// `skeleton` the card is drawn as the loading placeholder: no taps.
Item {
    property var book: ({})
    property var bookInfo: null
    property string reviewLabel: "暂无复习"
    // The estimated-time line has no data behind it and is not shown.
    property bool showEstimatedTime: false
    property bool skeleton: false
    property var bookNameAction: null
    property var switchTextbookAction: null
    property var heatmapAction: null
    property var learningRecordAction: null
    property var clearRecordAction: null
    property var unitStudyAction: null
    property var unitReviewAction: null
    property var statisticAction: null

    readonly property int learned: bookInfo && bookInfo.learned ? bookInfo.learned : 0
    readonly property int mastered: bookInfo && bookInfo.mastered ? bookInfo.mastered : 0
    readonly property int total: book && book.wordsNum ? book.wordsNum : 0
    readonly property string coverUrl: book && book.bookCover ? book.bookCover : ""
    function live(callback) { return skeleton ? null : callback }
}
