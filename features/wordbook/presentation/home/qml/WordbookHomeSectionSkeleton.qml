import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets
import "home_parts.js" as HomeParts

// The shimmering placeholder of a home section in its own shape; it takes
// no taps.
Item {
    id: placeholder
    objectName: "wordbookSectionSkeleton_" + kind

    property string kind: "book"

    implicitHeight: shimmer.implicitHeight

    ContentSkeleton {
        id: shimmer
        width: placeholder.width
        enabled: false

        Loader {
            width: placeholder.width
            height: item ? item.implicitHeight : 0
            sourceComponent: placeholder.kind === "book" ? book
                             : placeholder.kind === "plan" ? plan
                             : placeholder.kind === "landscapePlan" ? landscapePlan
                             : placeholder.kind === "course" ? course : landscapeCourse
        }
    }
    MouseArea { anchors.fill: parent }

    Component {
        id: book
        WordbookBookView {
            skeleton: true
            book: ({ bookName: "人教版 小学英语同步教材", wordsNum: 120, bookCover: "" })
            reviewLabel: "单元复习"
            showEstimatedTime: !Sizing.isPad
        }
    }
    Component { id: plan; WordbookPartSlot { source: HomeParts.card("WordbookPlanView"); placeholderHeight: Sizing.dw(126, 78, 126) } }
    Component { id: landscapePlan; WordbookPartSlot { source: HomeParts.card("WordbookPlanCardLandscape"); placeholderHeight: Sizing.dw(180, 120, 180) } }
    Component {
        id: course
        Column {
            Item { width: 1; height: Sizing.dw(15, 10, 15) }
            WordbookPartSlot { width: parent.width; source: HomeParts.card("WordbookCourseStudy"); placeholderHeight: Sizing.dw(192, 74, 180) }
        }
    }
    Component { id: landscapeCourse; WordbookPartSlot { source: HomeParts.card("WordbookStudySectionLandscape"); placeholderHeight: Sizing.dw(192, 74, 180) } }
}
