import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage
import Movra.Features.Plan.StudyPlan

// One day's card: the colour bar, the ring with its notched dashed
// separator, new and reviewed words (tablet portrait adds the study time)
// and the arrow. Only an openable day takes taps.
Item {
    id: card
    // Design units; tablet landscape is scaled to its height.
    function u(v) { return Sizing.calcWidth(v) * (Sizing.isPadLandscape ? 0.6 : 1) }
    objectName: "planReportCard"

    property bool openable: false
    property real studyPercent: 0
    property int studyWordsNum: 0
    property int studyTotalWordsNum: 0
    property int reviewWordsNum: 0
    property int reviewTotalWordsNum: 0
    property string studyTotalTime: "0"
    property string studyTimeUnit: ""
    readonly property bool portrait: Sizing.isPadPortrait
    readonly property real radius: card.u(16)
    readonly property real barWidth: card.u(10)
    // Flex shares of the cells: chart, new words, review, study time, arrow.
    readonly property var flex: portrait ? [5, 4, 4, 4, 3] : [6, 5, 5, 0, 4]
    readonly property real dividers: portrait ? 2 : 1
    readonly property real cellUnit: (body.width - dividers - 1) / flex.reduce((a, b) => a + b, 0)
    readonly property real valueSize: portrait ? card.u(40) : card.u(34)
    readonly property real totalSize: portrait ? card.u(24) : card.u(22)

    signal tapped()

    Rectangle {
        objectName: "planReportColorBar"
        visible: !card.openable
        width: card.barWidth + card.radius
        height: parent.height
        radius: card.radius
        color: Theme.colors.switchTrackGrey
    }
    Rectangle {
        objectName: "planReportColorBarOpenable"
        visible: card.openable
        width: card.barWidth + card.radius
        height: parent.height
        radius: card.radius
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.colors.orangeBright }
            GradientStop { position: 1; color: Theme.colors.brandOrangeDeep }
        }
    }

    Rectangle {
        id: body
        x: card.barWidth
        width: parent.width - x
        height: parent.height
        radius: card.radius
        color: Theme.colors.surface
        // Square left corners meet the bar.
        Rectangle {
            width: card.radius
            height: parent.height
            color: parent.color
        }

        Row {
            anchors.fill: parent

            Item {
                objectName: "planReportChartCell"
                width: card.cellUnit * card.flex[0]
                height: parent.height
                CircleProgress {
                    anchors.centerIn: parent
                    size: Math.min(parent.height * 0.7, parent.width * 0.8)
                    percent: card.studyPercent
                }
                Item {
                    anchors.right: parent.right
                    width: 1
                    height: parent.height
                    PlanVerticalDashLine {
                        anchors.fill: parent
                        color: Theme.colors.switchTrackGrey
                    }
                    Repeater {
                        model: 2
                        Rectangle {
                            required property int index
                            readonly property real dot: card.u(20)
                            x: -dot / 2
                            y: index === 0 ? -dot / 2 : parent.height - dot / 2
                            width: dot
                            height: dot
                            radius: dot / 2
                            color: Theme.colors.sheetBackground
                        }
                    }
                }
            }
            StatItem {
                objectName: "planReportNewWords"
                width: card.cellUnit * card.flex[1]
                height: parent.height
                value: card.studyWordsNum
                total: card.studyTotalWordsNum
                label: "新学单词"
                valueSize: card.valueSize
                totalSize: card.totalSize
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 1
                height: parent.height * 0.4
                color: Theme.colors.lineGrey
            }
            StatItem {
                objectName: "planReportReview"
                width: card.cellUnit * card.flex[2]
                height: parent.height
                value: card.reviewWordsNum
                total: card.reviewTotalWordsNum
                label: "复习单词"
                valueSize: card.valueSize
                totalSize: card.totalSize
            }
            Rectangle {
                visible: card.portrait
                anchors.verticalCenter: parent.verticalCenter
                width: 1
                height: parent.height * 0.4
                color: Theme.colors.lineGrey
            }
            StatItem {
                objectName: "planReportStudyTime"
                visible: card.portrait
                width: card.cellUnit * card.flex[3]
                height: parent.height
                valueText: card.studyTotalTime
                unitText: card.studyTimeUnit
                label: "学习时长"
                valueSize: card.valueSize
                totalSize: card.totalSize
            }
            Item {
                width: card.cellUnit * card.flex[4]
                height: parent.height
                AppImage {
                    objectName: "planReportArrow"
                    anchors.centerIn: parent
                    readonly property string assetPath: card.openable ? "assets/image/common/arrow-right-3.png"
                                                                      : "assets/image/common/arrow-right-4.png"
                    asset: assetPath
                    imageWidth: card.u(32)
                    imageHeight: card.u(32)
                }
            }
        }
    }

    TapHandler {
        enabled: card.openable
        onTapped: card.tapped()
    }
}
