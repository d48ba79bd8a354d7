import QtQuick
import Movra.Core.Sizing
import "home_parts.js" as HomeParts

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
                WordbookPartSlot {
                    id: banner
                    y: parent.gap
                    width: section.width
                    source: HomeParts.card("WordbookCourseStudy")
                    placeholderHeight: Sizing.dw(192, 74, 180)
                    properties: ({ tapAction: function() { section.actions.openCourseStudy() } })
                }
            }
        }
    }
}
