import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme
import Movra.Features.Wordbook.WordKit
import "book_metrics.js" as BookMetrics

// The phone layout of the home book card: the title row beside the tab,
// the cover at the top left, the progress panel and the unit buttons in
// the right-hand column.
BookViewInputs {
    id: view
    objectName: "wordbookBookViewPhone"

    readonly property var metrics: BookMetrics.scaled(BookMetrics.panel.phone, v => Sizing.dw(v, v, v))
    readonly property var dims: BookMetrics.scaled(BookMetrics.frame(false, Theme.bigWords), v => Sizing.dw(v, v, v))
    readonly property real pad: Sizing.dw(12, 12, 12)
    readonly property real coverW: Sizing.dw(96, 96, 96)

    implicitHeight: frame.tabHeight + pad + Math.max(cover.height, column.implicitHeight) + pad

    WordbookCardFrame {
        id: frame
        anchors.fill: parent
        padStyle: false
        dims: view.dims
        skeleton: view.skeleton
        switchTextbookAction: view.live(view.switchTextbookAction)

        BookTitleText {
            x: view.pad
            width: parent.width - 2 * view.pad - frame.tabWidth
            height: frame.tabHeight
            verticalAlignment: Text.AlignVCenter
            name: view.book ? view.book.bookName : undefined
            fontSize: Sizing.dw(16, 16, 16)
            tapAction: view.live(view.bookNameAction)
        }
        BookCover {
            id: cover
            x: view.pad
            y: frame.tabHeight + view.pad
            coverUrl: view.coverUrl
            tapAction: view.live(view.bookNameAction)
            outerWidth: view.coverW
            outerHeight: view.coverW * 211 / 155
            baseWidth: view.coverW
            baseHeight: view.coverW * 211 / 155
            coverWidth: view.coverW * 0.86
            coverHeight: view.coverW * 0.86 * 7 / 5
            insetLeft: view.coverW * 0.04
            insetTop: view.coverW * 0.04
            coverRadius: Sizing.dw(6, 6, 6)
        }
        Column {
            id: column
            x: view.pad + view.coverW + view.pad
            y: frame.tabHeight + view.pad
            width: parent.width - x - view.pad
            spacing: Sizing.dw(10, 10, 10)
            BookProgressPanel {
                width: parent.width
                height: implicitHeight
                metrics: view.metrics
                learned: view.learned
                mastered: view.mastered
                total: view.total
                statisticAction: view.live(view.statisticAction)
                heatmapAction: view.live(view.heatmapAction)
                learningRecordAction: view.live(view.learningRecordAction)
                clearRecordAction: view.live(view.clearRecordAction)
            }
            UnitLearningButtons {
                width: parent.width
                buttonHeight: Sizing.dw(36, 36, 36)
                fontSize: Sizing.dw(14, 14, 14)
                gap: Sizing.dw(10, 10, 10)
                reviewLabel: view.reviewLabel
                unitStudyAction: view.live(view.unitStudyAction)
                unitReviewAction: view.live(view.unitReviewAction)
            }
        }
    }
}
