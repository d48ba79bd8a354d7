import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The shimmering placeholder of the first load on the plain page colour:
// the book card, today's card and the report, stacked or (tablet
// landscape) in the page's two columns. Nothing scrolls or takes taps.
Rectangle {
    id: skeleton
    objectName: "studyPlanSkeleton"

    readonly property bool landscape: Sizing.isPadLandscape
    readonly property real margin: Sizing.dw(16, 12, 16)

    color: Theme.colors.pageBackground
    clip: true

    component Line: Text {
        textFormat: Text.PlainText
        font.pixelSize: Sizing.dw(15, 13, 15)
        color: Theme.colors.textTitle
    }
    component PlanPlaceholder: PlanCardContainer {
        Row {
            spacing: Sizing.dw(12, 10, 12)
            Rectangle { width: Sizing.dw(72, 60, 72); height: Sizing.dw(96, 80, 96); radius: 6; color: Theme.colors.cardFillGrey }
            Column {
                spacing: Sizing.dw(8, 6, 8)
                Line { text: "人教版PEP同步单词教材"; font.bold: true }
                Line { text: "三年级上册 · 已学 5/50 个单词"; color: Theme.colors.textSecondary }
                Rectangle { width: Sizing.dw(180, 140, 180); height: 6; radius: 3; color: Theme.colors.cardFillGrey }
            }
        }
        Line { text: "今日计划 ✎"; font.bold: true }
        Row {
            width: parent.width
            spacing: Sizing.dw(16, 12, 16)
            Repeater {
                model: 2
                Column {
                    // A delegate has no parent while it is made.
                    width: parent ? (parent.width - parent.spacing) / 2 : 0
                    spacing: Sizing.dw(10, 8, 10)
                    Line { anchors.horizontalCenter: parent.horizontalCenter; text: "10/20 新词" }
                    Rectangle { width: parent.width; height: Sizing.dw(44, 38, 44); radius: height / 2; color: Theme.colors.cardFillGrey }
                }
            }
        }
    }
    component ReportPlaceholder: PlanCardContainer {
        Line { text: "▍学情报告"; font.bold: true }
        Repeater {
            model: ["12月10日", "12月11日", "12月12日"]
            Column {
                required property string modelData
                width: parent ? parent.width : 0
                spacing: Sizing.dw(8, 6, 8)
                Line { text: modelData + "    学习 10 个单词" }
                Rectangle { width: parent.width; height: 1; color: Theme.colors.divider }
            }
        }
    }

    ContentSkeleton {
        anchors.fill: parent
        enabled: false

        Item {
            anchors.fill: parent
            Column {
                visible: !skeleton.landscape
                x: skeleton.margin
                y: skeleton.margin
                width: parent.width - 2 * skeleton.margin
                spacing: skeleton.margin
                PlanPlaceholder { width: parent.width }
                ReportPlaceholder { width: parent.width }
            }
            Row {
                visible: skeleton.landscape
                x: skeleton.margin
                y: skeleton.margin
                width: parent.width - 2 * skeleton.margin
                spacing: skeleton.margin
                PlanPlaceholder { width: (parent.width - parent.spacing) * 55 / 99 }
                ReportPlaceholder { width: (parent.width - parent.spacing) * 44 / 99 }
            }
        }
    }
}
