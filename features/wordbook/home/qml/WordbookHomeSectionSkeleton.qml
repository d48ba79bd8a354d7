import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.Home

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
    Component { id: plan; WordbookPlanView {} }
    Component { id: landscapePlan; WordbookPlanCardLandscape {} }
    Component {
        id: course
        Column {
            Item { width: 1; height: Sizing.dw(15, 10, 15) }
            WordbookCourseStudy { width: parent.width }
        }
    }
    Component { id: landscapeCourse; WordbookStudySectionLandscape {} }
}
