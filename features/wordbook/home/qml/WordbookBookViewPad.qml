import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme
import Movra.Features.Wordbook.WordKit
import "book_metrics.js" as BookMetrics

// The tablet layouts of the home book card: the cover at the left rising
// above the card, beside it the title and the progress panel, the unit
// buttons across the whole card below.
BookViewInputs {
    id: view

    property bool landscape: false

    readonly property var metrics: BookMetrics.scaled(landscape ? BookMetrics.panel.padLandscape
                                                                : BookMetrics.panel.padPortrait, v => Sizing.dw(v, v, v))
    readonly property var dims: BookMetrics.scaled(BookMetrics.frame(true, Theme.bigWords), v => Sizing.dw(v, v, v))
    readonly property real pad: Sizing.dw(18, 18, 18)
    readonly property real coverW: Sizing.dw(landscape ? 150 : 170, 150, 150)
    readonly property real rise: Sizing.dw(24, 24, 24)

    implicitHeight: rise + Math.max(cover.height - rise + pad, info.implicitHeight + frame.tabHeight) + pad
                    + buttons.implicitHeight + pad

    WordbookCardFrame {
        id: frame
        anchors.fill: parent
        anchors.topMargin: view.rise
        padStyle: true
        dims: view.dims
        skeleton: view.skeleton
        switchTextbookAction: view.live(view.switchTextbookAction)

        Column {
            id: info
            x: view.pad + view.coverW + view.pad
            y: frame.tabHeight * 0.2
            width: parent.width - x - view.pad
            spacing: Sizing.dw(12, 12, 12)
            BookTitleText {
                width: parent.width - frame.tabWidth
                height: frame.tabHeight * 0.8
                verticalAlignment: Text.AlignVCenter
                name: view.book ? view.book.bookName : undefined
                fontSize: Sizing.dw(24, 24, 24)
                tapAction: view.live(view.bookNameAction)
            }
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
        }
        UnitLearningButtons {
            id: buttons
            anchors.bottom: parent.bottom
            anchors.bottomMargin: view.pad
            width: parent.width
            sideInset: view.pad
            buttonHeight: Sizing.dw(54, 54, 50)
            fontSize: Sizing.dw(21, 21, 20)
            gap: Sizing.dw(18, 18, 18)
            reviewLabel: view.reviewLabel
            unitStudyAction: view.live(view.unitStudyAction)
            unitReviewAction: view.live(view.unitReviewAction)
        }
    }
    BookCover {
        id: cover
        x: view.pad
        y: 0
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
        coverRadius: Sizing.dw(9, 9, 9)
    }
}
