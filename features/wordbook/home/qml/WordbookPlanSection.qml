import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.Home

// The plan card of the portrait layouts (or, with `landscape`, the plan
// card of tablet landscape) from the home's plan data: the skeleton on the
// first load, then the card for any data; a failure without earlier data
// shows the error view, whose retry refreshes the plan. Reloads keep the
// last data on screen.
Item {
    id: section
    objectName: landscape ? "wordbookPlanCardSection" : "wordbookPlanSection"

    // A WordbookHomeModel.
    required property var home
    property bool landscape: false
    property var openAction: null

    readonly property var plan: home.planData
    readonly property var learning: plan.value && plan.value.learning ? plan.value.learning : null
    readonly property var review: plan.value && plan.value.review ? plan.value.review : null
    readonly property string shownState: plan.hasValue && !(plan.hasError && !plan.isLoading) ? "data"
                                         : plan.hasError && !plan.isLoading ? "error" : "loading"

    implicitHeight: loader.item ? loader.item.implicitHeight : 0

    Loader {
        id: loader
        width: section.width
        height: item ? item.implicitHeight : 0
        sourceComponent: section.shownState === "data" ? (section.landscape ? landscapeCard : card)
                         : section.shownState === "error" ? failure : skeleton
    }
    Component {
        id: skeleton
        WordbookHomeSectionSkeleton { kind: section.landscape ? "landscapePlan" : "plan" }
    }
    Component {
        id: card
        WordbookPlanView { learning: section.learning; review: section.review; openAction: section.openAction }
    }
    Component {
        id: landscapeCard
        WordbookPlanCardLandscape { learning: section.learning; review: section.review; openAction: section.openAction }
    }
    Component {
        id: failure
        AppErrorState {
            implicitHeight: Sizing.dw(180, 120, 180)
            error: section.plan.error
            retryAction: function() { section.home.refreshPlanInfo() }
        }
    }
}
