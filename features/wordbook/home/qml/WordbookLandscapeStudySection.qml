import QtQuick
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.Home

// The three study cards of the tablet layouts: nothing without a book or
// while the self-textbook flag is not 1; the skeleton while the course data
// loads for the first time. The course card answers "暂无资源" without a
// named first course (the actions decide).
Item {
    id: section
    objectName: "wordbookLandscapeStudySection"

    // A WordbookHomeModel and WordbookTabActions.
    required property var home
    required property var actions

    readonly property bool offered: home.bookHasId && home.showsSelfBook

    visible: offered
    implicitHeight: offered ? gate.implicitHeight : 0

    WordbookSectionGate {
        id: gate
        width: section.width
        visible: section.offered
        kind: "landscapeCourse"
        ready: section.home.courseReady
        content: Component {
            WordbookStudySectionLandscape {
                courseStudyAction: function() { section.actions.openCourseCard() }
                wordBooksAction: function() { section.actions.openFavorites() }
                exportAction: function() { section.actions.openExport() }
            }
        }
    }
}
