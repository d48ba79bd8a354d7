import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// One timeline entry: a data row (date, timeline, card), a note row (title
// and text), or nothing at all for a data entry without figures.
Item {
    id: item
    // Design units; tablet landscape is scaled to its height.
    function u(v) { return Sizing.calcWidth(v) * (Sizing.isPadLandscape ? 0.6 : 1) }

    required property int index
    required property string kind
    required property bool openable
    required property bool isFirst
    required property bool isLast
    required property var day
    required property string dataTitle
    required property string dataTimeDay
    required property string dataWeek
    required property real studyPercent
    required property int studyWordsNum
    required property int studyTotalWordsNum
    required property int reviewWordsNum
    required property int reviewTotalWordsNum
    required property string studyTotalTime
    required property string studyTimeUnit
    required property string noteTitle
    required property string noteInfo
    property real dayHeight: 150
    // False while the row is off screen: it keeps its place but is not drawn.
    property bool drawn: true

    signal tapped(var day)

    objectName: "planReportRow" + index
    height: kind === "none" ? 0 : dayHeight
    visible: kind !== "none"
    opacity: drawn ? 1 : 0

    Row {
        objectName: "planReportDataRow"
        visible: item.kind === "data"
        anchors.fill: parent

        DateView {
            width: item.u(110)
            height: parent.height
            dataTitle: item.dataTitle
            dataTimeDay: item.dataTimeDay
            dataWeek: item.dataWeek
        }
        TimelineIndicator {
            width: item.u(40)
            height: parent.height
            openable: item.openable
            isFirst: item.isFirst
            isLast: item.isLast
        }
        ReportCard {
            width: parent.width - x
            height: parent.height - 2 * item.u(12)
            anchors.verticalCenter: parent.verticalCenter
            openable: item.openable
            studyPercent: item.studyPercent
            studyWordsNum: item.studyWordsNum
            studyTotalWordsNum: item.studyTotalWordsNum
            reviewWordsNum: item.reviewWordsNum
            reviewTotalWordsNum: item.reviewTotalWordsNum
            studyTotalTime: item.studyTotalTime
            studyTimeUnit: item.studyTimeUnit
            onTapped: item.tapped(item.day)
        }
    }

    Row {
        objectName: "planReportNoteRow"
        visible: item.kind === "note"
        anchors.fill: parent
        spacing: item.u(20)

        Text {
            objectName: "planReportNoteTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: item.noteTitle
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: item.u(28)
            font.weight: Font.Bold
            color: Theme.colors.textTitle
        }
        Text {
            objectName: "planReportNoteInfo"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x
            text: item.noteInfo
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: item.u(26)
            color: Theme.colors.textSecondary
        }
    }
}
