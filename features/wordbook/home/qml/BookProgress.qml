import QtQuick
import Movra.Core.Theme
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.Home

// The bar of learned and mastered words with its knobs, then the three
// counts ("已学习", "已掌握", "总词数") that open the learning record at
// their tab (0, 2, 5).
Item {
    id: progress

    required property var metrics
    property int learned: 0
    property int mastered: 0
    property int total: 0
    property var statisticAction: null

    readonly property var bar: WordbookHomeRules.progressBar(learned, mastered, total)
    readonly property var statistics: [
        { label: "已学习", count: learned, tabIndex: 0, dot: ["#FFFFE000", "#FFFFC700"], horizontal: true },
        { label: "已掌握", count: mastered, tabIndex: 2, dot: ["#FFFFAD00", "#FFFF6900"], horizontal: false },
        { label: "总词数", count: total, tabIndex: 5, dot: null, horizontal: false }
    ]

    implicitHeight: column.implicitHeight

    Column {
        id: column
        x: progress.metrics.sideInset
        width: progress.width - 2 * progress.metrics.sideInset
        spacing: 0

        Item {
            id: barBox
            objectName: "bookProgressBar"
            width: parent.width
            height: progress.metrics.barHeight

            Rectangle {
                anchors.fill: parent
                radius: 50
                color: Theme.colors.trackGrey
            }
            // The shorter segment lies on top; each keeps its identity.
            Repeater {
                model: [
                    { key: "learned", fraction: progress.bar.learned, knob: progress.bar.learnedKnob,
                      from: "#FFFFE000", to: "#FFFFC700", z: progress.bar.masteredOnTop ? 1 : 2 },
                    { key: "mastered", fraction: progress.bar.mastered, knob: progress.bar.masteredKnob,
                      from: "#FFFFAD00", to: "#FFFF6900", z: progress.bar.masteredOnTop ? 2 : 1 }
                ]
                delegate: Rectangle {
                    required property var modelData
                    objectName: "bookProgressSegment_" + modelData.key
                    z: modelData.z
                    height: barBox.height
                    width: barBox.width * modelData.fraction
                    radius: 50
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: modelData.from }
                        GradientStop { position: 1; color: modelData.to }
                    }
                    Rectangle {
                        objectName: "bookProgressKnob_" + parent.modelData.key
                        visible: parent.modelData.knob
                        readonly property real d: progress.metrics.knobSize
                        width: d
                        height: d
                        radius: d / 2
                        x: parent.width - 5 - d
                        anchors.verticalCenter: parent.verticalCenter
                        color: Qt.rgba(1, 1, 1, 0.6)
                        Rectangle {
                            anchors.centerIn: parent
                            width: parent.d * 0.6
                            height: width
                            radius: width / 2
                            color: "white"
                        }
                    }
                }
            }
        }

        Item { width: 1; height: progress.metrics.countsGap }

        Item {
            id: counts
            x: progress.metrics.countsInset
            width: parent.width - 2 * progress.metrics.countsInset
            height: countRow.implicitHeight

            Row {
                id: countRow
                readonly property bool fixed: progress.metrics.countWidth > 0
                readonly property real cell: fixed ? progress.metrics.countWidth : counts.width / 3
                spacing: fixed ? Math.max(0, (counts.width - 3 * cell) / 2) : 0

                Repeater {
                    model: progress.statistics
                    delegate: Item {
                        id: count
                        required property var modelData
                        objectName: "bookCount" + modelData.tabIndex
                        width: countRow.cell
                        height: countColumn.implicitHeight

                        Column {
                            id: countColumn
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: progress.metrics.valueGap
                            Text {
                                objectName: "bookCountValue" + count.modelData.tabIndex
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: String(count.modelData.count)
                                color: count.modelData.dot ? Theme.colors.textTitle : Theme.colors.textSecondary
                                font.family: Theme.fontFamily
                                font.pixelSize: progress.metrics.valueFont
                                font.weight: Font.Bold
                                lineHeight: 1
                            }
                            Row {
                                anchors.horizontalCenter: parent.horizontalCenter
                                spacing: count.modelData.dot ? progress.metrics.dotGap : 0
                                Rectangle {
                                    visible: count.modelData.dot !== null
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: progress.metrics.dotSize
                                    height: width
                                    radius: width / 2
                                    gradient: Gradient {
                                        orientation: count.modelData.horizontal ? Gradient.Horizontal : Gradient.Vertical
                                        GradientStop { position: 0; color: count.modelData.dot ? count.modelData.dot[0] : "transparent" }
                                        GradientStop { position: 1; color: count.modelData.dot ? count.modelData.dot[1] : "transparent" }
                                    }
                                }
                                Text {
                                    text: count.modelData.label
                                    color: Theme.colors.textSecondary
                                    font.family: Theme.fontFamily
                                    font.pixelSize: progress.metrics.labelFont
                                }
                            }
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: progress.metrics.panelRadius / 2
                            color: Theme.colors.mask
                            visible: countTap.pressed
                        }
                        MouseArea {
                            id: countTap
                            anchors.fill: parent
                            enabled: typeof progress.statisticAction === "function"
                            onClicked: progress.statisticAction(count.modelData.tabIndex)
                        }
                    }
                }
            }
        }
    }
}
