import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.Home

// The wordbook home's study cards, plan cards, exercise entries and the
// first-use guide's cards.
Column {
    id: homeCards

    readonly property bool settled: true
    readonly property real cardWidth: Math.min(width, Sizing.isPadLandscape ? 700 : width)

    spacing: 14

    GallerySection {
        title: "WordbookStudySectionLandscape · WordbookWordBookRow · WordbookCourseStudy"
        WordbookStudySectionLandscape { width: homeCards.cardWidth; courseStudyAction: function() {}; wordBooksAction: function() {}; exportAction: function() {} }
        WordbookCourseStudy { width: homeCards.cardWidth; tapAction: function() {} }
        WordbookWordBookRow { width: homeCards.cardWidth; wordBooksAction: function() {}; exportAction: function() {} }
    }

    GallerySection {
        title: "WordbookPlanView · WordbookPlanCardLandscape (3/20 and no review; five-digit figures; skeleton)"
        WordbookPlanView { width: homeCards.cardWidth; learning: ({ todayStudyNum: 3, todayAllNum: 20 }); openAction: function() {} }
        WordbookPlanView { width: homeCards.cardWidth; learning: ({ todayStudyNum: 12345, todayAllNum: 987654 }); review: ({ reviewedSize: 40213, totalSize: 99999 }) }
        WordbookPlanCardLandscape { width: Math.min(homeCards.width, 408); learning: ({ todayStudyNum: 3, todayAllNum: 20 }); openAction: function() {} }
        WordbookPlanCardLandscape { width: Math.min(homeCards.width, 408) }
    }

    GallerySection {
        title: "WordbookExerciseSection · WordbookExerciseGrid"
        WordbookExerciseSection { width: homeCards.cardWidth; openExercise: function(id) {} }
        WordbookExerciseGrid { width: Math.min(homeCards.width, 408); openExercise: function(id) {} }
    }

    GallerySection {
        title: "GuideContent (first, last and the learning step)"
        GuideContent { width: Math.min(homeCards.width, 420); target: "textbook"; index: 0; count: 3 }
        GuideContent { width: Math.min(homeCards.width, 420); target: "review"; index: 2; count: 3 }
        GuideContent { width: Math.min(homeCards.width, 420); target: "learningSteps"; index: 0; count: 1 }
    }
}
