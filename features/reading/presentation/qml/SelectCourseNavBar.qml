import QtQuick
import Movra.Core.Theme
import Movra.Router
import Movra.Shared.Widgets

// The selection's bar: back, the tabs "读物" and "书架" (courseOrShelf 1 and
// 2; any other value shows the shelf tab) and, on the first, the pill
// "搜资源".
CommonNavBar {
    id: nav
    objectName: "selectCourseNavBar"

    property int courseOrShelf: 1
    property var tabAction: null
    property var searchAction: null

    centerView: CommonTabBar {
        objectName: "selectCourseTabs"
        width: 160
        height: 44
        tabs: ["读物", "书架"]
        index: nav.courseOrShelf === 1 ? 0 : 1
        onTabTapped: function(index) { if (typeof nav.tabAction === "function") nav.tabAction(index + 1) }
    }
    actions: [
        Rectangle {
            objectName: "selectCourseSearch"
            visible: nav.courseOrShelf === 1
            width: visible ? searchRow.implicitWidth + 20 : 0
            height: 28
            radius: 14
            color: Theme.colors.surface
            Row {
                id: searchRow
                anchors.centerIn: parent
                spacing: 4
                Image { width: 14; height: 14; anchors.verticalCenter: parent.verticalCenter
                        source: "qrc:/assets/image/common/search.png" }
                Text { text: "搜资源"; font.pixelSize: 13; color: Theme.colors.textPrimary }
            }
            TapHandler { onTapped: if (typeof nav.searchAction === "function") nav.searchAction() }
        }
    ]
}
