import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Router
import Movra.Shared.Widgets
import Movra.Features.Plan.StudyPlan

// "/plan": the plan book with its progress, today's plan with the ways to
// planned study and plan review, and the report. Stacked on phones and in
// tablet portrait; card and report side by side (55 : 44) in tablet
// landscape. The skeleton shows only while the page is first loaded and
// fades into the content; later reloads keep the content. Back on screen
// with data the page reloads (the model).
BackgroundScaffold {
    id: page
    objectName: "studyPlanPage"

    readonly property alias model: pageModel
    readonly property var view: pageModel.view
    readonly property bool landscape: Sizing.isPadLandscape
    readonly property real margin: Sizing.dw(16, 12, 16)

    backgroundImage: "qrc:/" + Sizing.studyPlanBgAsset
    backgroundFit: "cover"
    appBar: StudyPlanHeader {
        width: page.width
        onHistory: pageModel.goHistory()
        onSearch: pageModel.goSearch()
    }

    StudyPlanPageModel { id: pageModel }
    RouteVisibleAware {
        visibleOnAppResume: true
        onRouteVisible: pageModel.routeVisible()
    }

    component PlanCard: PlanCardContainer {
        PlanBookCard {
            visible: page.view.hasBook === true
            width: parent.width
            name: page.view.bookName || ""
            desc: page.view.bookDesc || ""
            cover: page.view.bookCover || ""
            total: page.view.wordsNum || 0
            learned: page.view.learned || 0
            mastered: page.view.mastered || 0
        }
        PlanTodayCard {
            width: parent.width
            hasPlan: page.view.hasPlan === true
            studyDisabled: page.view.studyDisabled === true
            reviewDisabled: page.view.reviewDisabled !== false
            studyLoading: page.view.studyLoading === true
            reviewLoading: page.view.reviewLoading === true
            studied: page.view.studied || 0
            planned: page.view.planned || 0
            reviewed: page.view.reviewed || 0
            reviewTotal: page.view.reviewTotal || 0
            onSettings: pageModel.openPlanSetting()
            onStudy: pageModel.goStudy()
            onReview: pageModel.goReview()
        }
    }

    Component {
        id: skeletonView
        StudyPlanSkeleton { width: parent ? parent.width : 0; height: parent ? parent.height : 0 }
    }
    Component {
        id: errorView
        AppErrorState {
            objectName: "studyPlanError"
            width: parent ? parent.width : 0; height: parent ? parent.height : 0
            error: pageModel.loadError
            retryAction: function() { pageModel.retry() }
        }
    }
    Component {
        id: contentView
        Item {
            objectName: "studyPlanContent"
            width: parent ? parent.width : 0; height: parent ? parent.height : 0
            Flickable {
                id: portrait
                objectName: "studyPlanPortrait"
                visible: !page.landscape
                anchors.fill: parent
                contentWidth: width
                contentHeight: portraitColumn.implicitHeight + 2 * page.margin
                Column {
                    id: portraitColumn
                    x: page.margin
                    y: page.margin
                    width: parent.width - 2 * page.margin
                    spacing: page.margin
                    PlanCard { width: parent.width }
                    PlanReport {
                        id: portraitReport
                        width: parent.width
                        model: pageModel.report
                        shownTop: portrait.contentY - portraitColumn.y - y
                        shownBottom: shownTop + portrait.height
                        onDayTapped: day => pageModel.goReportDetail(day)
                    }
                }
            }
            Row {
                objectName: "studyPlanLandscape"
                visible: page.landscape
                anchors.fill: parent
                anchors.margins: page.margin
                spacing: page.margin
                readonly property real part: (width - spacing) / 99
                Flickable {
                    width: parent.part * 55
                    height: parent.height
                    contentWidth: width
                    contentHeight: leftCard.implicitHeight
                    PlanCard { id: leftCard; width: parent.width }
                }
                Flickable {
                    id: right
                    width: parent.part * 44
                    height: parent.height
                    contentWidth: width
                    contentHeight: sideReport.implicitHeight
                    PlanReport {
                        id: sideReport
                        width: parent.width
                        model: pageModel.report
                        shownTop: right.contentY
                        shownBottom: right.contentY + right.height
                        onDayTapped: day => pageModel.goReportDetail(day)
                    }
                }
            }
        }
    }

    FadeSwitcher {
        objectName: "studyPlanBody"
        anchors.fill: parent
        duration: 300
        key: pageModel.body
        sourceComponent: pageModel.body === "content" ? contentView
                         : pageModel.body === "error" ? errorView : skeletonView
    }
}
