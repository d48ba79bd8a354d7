import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// "学情报告": a card with its title and the day box, one row per timeline
// entry in the order received, or the empty picture and "暂无学习记录".
Rectangle {
    id: report
    // Design units; tablet landscape is scaled to its height.
    function u(v) { return Sizing.calcWidth(v) * (Sizing.isPadLandscape ? 0.6 : 1) }
    objectName: "planReport"

    // A PlanReportModel.
    property var model: null
    readonly property int count: model ? model.count : 0
    readonly property real dayHeight: report.u(Sizing.isPadPortrait ? 170 : 150)
    // The part of the report on screen, in its own coordinates (the page
    // that scrolls it sets them); rows outside it are not drawn.
    property real shownTop: -Infinity
    property real shownBottom: Infinity

    // The day's figures (a map of the have-data bean) of an openable day.
    signal dayTapped(var day)

    implicitHeight: column.implicitHeight + 2 * column.y
    radius: report.u(24)
    color: Theme.colors.surface

    Column {
        id: column
        x: report.u(24)
        y: report.u(24)
        width: parent.width - 2 * x
        spacing: report.u(20)

        Row {
            spacing: report.u(12)
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: report.u(8)
                height: report.u(30)
                radius: width / 2
                color: Theme.colors.brandOrange
            }
            Text {
                objectName: "planReportTitle"
                text: "学情报告"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: report.u(32)
                font.weight: Font.Bold
                color: Theme.colors.textTitle
            }
        }

        Rectangle {
            id: daysBox
            objectName: "planReportDays"
            width: parent.width
            height: report.count === 0 ? empty.implicitHeight + 2 * empty.y : days.implicitHeight + 2 * days.y
            radius: report.u(20)
            color: Theme.colors.sheetBackground

            Column {
                id: empty
                objectName: "planReportEmpty"
                visible: report.count === 0
                y: report.u(40)
                width: parent.width
                spacing: report.u(16)

                AppImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    asset: "assets/image/plan/plan-empty.png"
                    imageWidth: report.u(240)
                    imageHeight: report.u(192)
                }
                Text {
                    objectName: "planReportEmptyText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "暂无学习记录"
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: report.u(26)
                    color: Theme.colors.textSecondary
                }
            }

            Column {
                id: days
                readonly property real rowsTop: column.y + daysBox.y + y
                visible: report.count > 0
                x: report.u(20)
                y: report.u(10)
                width: parent.width - 2 * x

                Repeater {
                    model: report.model
                    delegate: ReportItem {
                        width: days.width
                        drawn: days.rowsTop + y + height >= report.shownTop && days.rowsTop + y <= report.shownBottom
                        dayHeight: report.dayHeight
                        onTapped: (day) => report.dayTapped(day)
                    }
                }
            }
        }
    }
}
