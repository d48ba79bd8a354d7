import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// Today's plan: the header ("今日计划" or "新增计划" with the edit icon)
// opens the settings; without a plan the no-plan picture does too. With a
// plan, two columns: studied/planned 新词 over "计划学习" and reviewed/total
// 复习 over "计划复习" ("暂无复习" when review is closed). A closed study
// button is dimmed; a closed review button is not. The loading mark does
// not close its button.
Column {
    id: card
    objectName: "planTodayCard"

    property bool hasPlan: false
    property bool studyDisabled: false
    property bool reviewDisabled: true
    property bool studyLoading: false
    property bool reviewLoading: false
    property int studied: 0
    property int planned: 0
    property int reviewed: 0
    property int reviewTotal: 0

    signal settings()
    signal study()
    signal review()

    spacing: Sizing.dw(16, 12, 16)

    // One column: done/all over its button. Built once; the counts and
    // labels follow their properties without re-creating the button.
    component PlanColumn: Column {
        id: column
        property string name
        property int done: 0
        property int all: 0
        property string unit
        property string label
        property var gradient
        property bool disabled: false
        property bool dim: false
        property bool loading: false
        signal action()

        width: parent ? parent.columnWidth : 0
        spacing: Sizing.dw(10, 8, 10)
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            Text {
                anchors.baseline: rest.baseline
                text: String(column.done)
                font.pixelSize: Sizing.dw(28, 24, 28)
                font.bold: true
                color: Theme.colors.textTitle
            }
            Text {
                id: rest
                text: "/" + column.all + column.unit
                font.pixelSize: Sizing.dw(15, 13, 15)
                color: Theme.colors.textSecondary
            }
        }
        CapsuleButton {
            objectName: column.name
            width: parent.width
            height: Sizing.dw(44, 38, 44)
            text: column.label
            gradient: column.gradient
            textColor: Theme.colors.white
            fontSize: Sizing.dw(16, 14, 16)
            opacity: column.dim ? 0.6 : 1
            trailing: AnimatedImage {
                visible: column.loading
                width: visible ? Sizing.dw(18, 16, 18) : 0
                height: Sizing.dw(18, 16, 18)
                source: "qrc:/assets/gif/loadding.gif"
                playing: visible
            }
            onTap: if (!column.disabled) column.action()
        }
    }

    Item {
        objectName: "planTodayHeader"
        width: parent.width
        height: headerRow.implicitHeight
        Row {
            id: headerRow
            spacing: Sizing.dw(6, 4, 6)
            Text {
                objectName: "planTodayTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: card.hasPlan ? "今日计划" : "新增计划"
                font.pixelSize: Sizing.dw(18, 16, 18)
                font.bold: true
                color: Theme.colors.textTitle
            }
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: Sizing.dw(18, 16, 18)
                height: width
                source: "qrc:/assets/image/word-book/plan-edit-icon.png"
                sourceSize: Qt.size(width * 2, height * 2)
            }
        }
        TapHandler { onTapped: card.settings() }
    }

    Item {
        objectName: "planNoPlan"
        visible: !card.hasPlan
        width: parent.width
        height: visible ? noPlan.implicitHeight : 0
        Column {
            id: noPlan
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Sizing.dw(8, 6, 8)
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Sizing.dw(140, 110, 140)
                height: width * 0.75
                source: "qrc:/assets/image/word-book/no-plan-icon.png"
                sourceSize: Qt.size(width * 2, height * 2)
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "暂未制定学习计划"
                font.pixelSize: Sizing.dw(15, 13, 15)
                color: Theme.colors.textSecondary
            }
        }
        TapHandler { onTapped: card.settings() }
    }

    Row {
        objectName: "planHavePlan"
        visible: card.hasPlan
        width: parent.width
        spacing: Sizing.dw(16, 12, 16)
        readonly property real columnWidth: (width - spacing) / 2

        PlanColumn {
            name: "planStudyButton"
            done: card.studied
            all: card.planned
            unit: "新词"
            label: "计划学习"
            gradient: Theme.gradients.orangeGradientA
            disabled: card.studyDisabled
            dim: card.studyDisabled
            loading: card.studyLoading
            onAction: card.study()
        }
        PlanColumn {
            name: "planReviewButton"
            done: card.reviewed
            all: card.reviewTotal
            unit: "复习"
            label: card.reviewDisabled ? "暂无复习" : "计划复习"
            gradient: Theme.gradients.orangeGradientC
            disabled: card.reviewDisabled
            loading: card.reviewLoading
            onAction: card.review()
        }
    }
}
