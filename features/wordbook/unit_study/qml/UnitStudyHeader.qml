import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.UnitStudy

// The navigation bar: the unit tabs in its centre on landscape tablets when
// there are units, else the title on one line ("单元学习" when empty).
CommonNavBar {
    id: header
    objectName: "unitStudyHeader"

    property string pageTitle: ""
    property var courses: []
    property int currentCourseIndex: 0
    readonly property bool tabsInBar: Sizing.isPadLandscape && courses && courses.length > 0

    signal courseTapped(int index)

    title: tabsInBar ? "" : (pageTitle !== "" ? pageTitle : "单元学习")
    expandCenter: tabsInBar
    centerView: tabsInBar ? barTabs : null

    UnitStudyCourseTabs {
        id: barTabs
        objectName: "unitStudyHeaderTabs"
        visible: header.tabsInBar
        width: header.width * 0.7
        height: implicitHeight
        tabs: header.courses
        currentIndex: header.currentCourseIndex
        onTabChanged: function(index) { header.courseTapped(index) }
    }
}
