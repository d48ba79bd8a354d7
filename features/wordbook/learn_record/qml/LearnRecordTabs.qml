import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets

// The record's tabs on the page's tab controller: the selected one bold
// over an underline; a tap reports the tab. Nothing without a controller.
CommonTabBar {
    id: strip
    objectName: "learnRecordTabs"

    property var titles: []

    visible: controller !== null && titles.length > 0
    tabs: titles
    appearance: "underline"
}
