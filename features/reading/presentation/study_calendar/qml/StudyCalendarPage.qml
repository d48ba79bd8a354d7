import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Router
import Movra.Shared.Widgets
import Movra.Features.Reading

// "/reading/calendar": one month of study marks and the chosen day's
// learned and reviewed words, in calendar or plan mode. The body scrolls
// always; while a day loads the word list gives way to a loading box.
BackgroundScaffold {
    id: page
    objectName: "studyCalendarPage"

    property var routeParams
    readonly property StudyCalendarPageModel model: pageModel
    readonly property var value: pageModel.state
    readonly property real inset: Sizing.windowWidth * (Sizing.isPad ? 0.05 : 0.04)

    appBar: CommonNavBar {
        width: page.width
        title: "学习日历"
    }

    StudyCalendarPageModel {
        id: pageModel
        routeParams: page.routeParams
    }

    AsyncContent {
        id: body
        objectName: "studyCalendarBody"
        anchors.fill: parent
        value: page.value
        retryAction: function() { pageModel.retry() }
        dataBuilder: Component {
            Flickable {
                id: scroller
                objectName: "studyCalendarScroll"
                readonly property var shown: body.shownData
                width: body.width
                height: body.height
                contentWidth: width
                // One pixel more than the view, so that it always scrolls.
                contentHeight: Math.max(height + 1, content.height)
                boundsBehavior: Flickable.DragAndOvershootBounds
                clip: true

                Column {
                    id: content
                    x: page.inset
                    width: scroller.width - 2 * page.inset

                    MonthCalendar {
                        width: parent.width
                        year: scroller.shown ? scroller.shown.year : 2025
                        month: scroller.shown ? scroller.shown.month : 1
                        infoMap: scroller.shown ? scroller.shown.infoMap : ({})
                        selectedDay: scroller.shown ? scroller.shown.selectedDay : ""
                        today: pageModel.today
                        shiftAction: function(delta) { pageModel.shiftMonth(delta) }
                        selectAction: function(day) { pageModel.changeDay(day) }
                    }
                    CalendarDateTab {
                        width: parent.width
                        selectedDay: scroller.shown ? scroller.shown.selectedDay : ""
                        tabIndex: scroller.shown ? scroller.shown.tabIndex : 0
                        studyNum: scroller.shown ? scroller.shown.studyNum : 0
                        reviewNum: scroller.shown ? scroller.shown.reviewNum : 0
                        tabAction: function(index) { pageModel.changeTab(index) }
                    }
                    Item {
                        objectName: "calendarDayLoading"
                        visible: scroller.shown ? scroller.shown.dayLoading : false
                        width: parent.width
                        height: visible ? Sizing.dw(200, 160, 180) : 0
                        PageLoading {
                            anchors.fill: parent
                            size: Sizing.dw(120, 100, 110)
                        }
                    }
                    CalendarWordList {
                        visible: scroller.shown ? !scroller.shown.dayLoading : false
                        width: parent.width
                        height: visible ? implicitHeight : 0
                        words: scroller.shown ? scroller.shown.words : []
                        wordAction: function(index) { pageModel.openWord(index) }
                    }
                }
            }
        }
    }
}
