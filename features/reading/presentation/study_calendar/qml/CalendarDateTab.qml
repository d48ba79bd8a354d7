import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The chosen day's text, then two tabs of equal width: "学习记录" with the
// learned count and "复习记录" with the reviewed count, each with its
// icon; tapping a tab reports its index.
Column {
    id: dateTab
    objectName: "calendarDateTab"

    property string selectedDay
    property int tabIndex: 0
    property int studyNum: 0
    property int reviewNum: 0
    // function(index)
    property var tabAction: null

    readonly property real gap: Sizing.dw(12, 10, 12)

    spacing: Sizing.dw(12, 10, 12)
    topPadding: Sizing.dw(16, 12, 14)
    bottomPadding: Sizing.dw(12, 10, 12)

    Text {
        objectName: "calendarSelectedDay"
        textFormat: Text.PlainText
        text: dateTab.selectedDay
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.dw(16, 15, 16)
        font.weight: Font.DemiBold
        color: Theme.colors.textTitle
    }
    Row {
        spacing: dateTab.gap
        Repeater {
            model: [
                { icon: "qrc:/assets/image/calendar-learn-icon.png", label: "学习记录" },
                { icon: "qrc:/assets/image/calendar-review-icon.png", label: "复习记录" }
            ]
            Item {
                id: tab
                objectName: "calendarTab"
                required property int index
                required property var modelData
                readonly property bool selected: dateTab.tabIndex === index
                readonly property color accent: index === 0 ? Theme.colors.brandOrange : Theme.colors.linkBlue
                readonly property int count: index === 0 ? dateTab.studyNum : dateTab.reviewNum
                width: (dateTab.width - dateTab.gap) / 2
                height: Sizing.dw(52, 44, 48)

                Rectangle {
                    anchors.fill: parent
                    radius: Sizing.dw(12, 10, 12)
                    color: Theme.colors.surface
                    border.width: 1
                    border.color: tab.selected ? tab.accent : Theme.colors.borderLight
                }
                Rectangle {
                    anchors.fill: parent
                    radius: Sizing.dw(12, 10, 12)
                    color: tab.accent
                    opacity: tab.selected ? 0.12 : 0
                }
                Image {
                    id: icon
                    x: Sizing.dw(14, 10, 12)
                    anchors.verticalCenter: parent.verticalCenter
                    width: Sizing.dw(24, 20, 22)
                    height: width
                    source: tab.modelData.icon
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                }
                Text {
                    anchors.left: icon.right
                    anchors.leftMargin: Sizing.dw(8, 6, 8)
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: tab.modelData.label
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.dw(15, 14, 15)
                    font.weight: tab.selected ? Font.DemiBold : Font.Normal
                    color: tab.selected ? tab.accent : Theme.colors.textTitle
                }
                Text {
                    objectName: "calendarTabCount"
                    anchors.right: parent.right
                    anchors.rightMargin: Sizing.dw(14, 10, 12)
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: tab.count + "个"
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.dw(15, 14, 15)
                    color: tab.selected ? tab.accent : Theme.colors.textSecondary
                }
                MouseArea {
                    objectName: "calendarTabTap"
                    anchors.fill: parent
                    enabled: typeof dateTab.tabAction === "function"
                    onClicked: dateTab.tabAction(tab.index)
                }
            }
        }
    }
}
