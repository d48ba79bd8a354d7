import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.Home

// The phone's course study banner: the skeleton without a book and during
// the first load of the course data; then the banner only when the book has
// course units with titles, 15 units below the section above (10 on
// phones).
Item {
    id: section
    objectName: "wordbookCourseStudySection"

    // A WordbookHomeModel and WordbookTabActions.
    required property var home
    required property var actions

    implicitHeight: gate.implicitHeight

    WordbookSectionGate {
        id: gate
        width: section.width
        kind: "course"
        ready: section.home.bookHasId && section.home.courseReady
        content: Component {
            Item {
                readonly property real gap: Sizing.dw(15, 10, 15)
                visible: section.home.showsCourseBanner
                implicitHeight: visible ? gap + banner.implicitHeight : 0
                WordbookCourseStudy {
                    id: banner
                    y: parent.gap
                    width: section.width
                    tapAction: function() { section.actions.openCourseStudy() }
                }
            }
        }
    }
}
