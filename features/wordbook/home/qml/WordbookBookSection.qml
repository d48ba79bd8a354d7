import QtQuick

// The book card fed from the home: the counts of the book (0 while absent
// or failed) and the review label, behind a gate that opens when the first
// load of the counts ends, with data or an error.
Item {
    id: section
    objectName: "wordbookBookSection"

    // A WordbookHomeModel.
    required property var home
    property bool showEstimatedTime: false
    property var bookNameAction: null
    property var switchTextbookAction: null
    property var heatmapAction: null
    property var learningRecordAction: null
    property var clearRecordAction: null
    property var statisticAction: null
    property var unitStudyAction: null
    property var unitReviewAction: null
    readonly property Item card: gate.shown

    implicitHeight: gate.implicitHeight

    WordbookSectionGate {
        id: gate
        width: section.width
        kind: "book"
        ready: section.home.bookSectionReady
        content: Component {
            WordbookBookView {
                book: section.home.book
                bookInfo: ({ learned: section.home.learnedCount, mastered: section.home.masteredCount })
                reviewLabel: section.home.reviewLabel
                showEstimatedTime: section.showEstimatedTime
                bookNameAction: section.bookNameAction
                switchTextbookAction: section.switchTextbookAction
                heatmapAction: section.heatmapAction
                learningRecordAction: section.learningRecordAction
                clearRecordAction: section.clearRecordAction
                statisticAction: section.statisticAction
                unitStudyAction: section.unitStudyAction
                unitReviewAction: section.unitReviewAction
            }
        }
    }
}
