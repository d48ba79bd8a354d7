import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit

// The study bottom bar on BottomOperateBar: icon actions on the left
// (share `leftFlex`, 35), the two study buttons on the right (share 62).
// Properties: actions ([{ label, icon, iconWidth, iconHeight, gap,
// action }]), firstLabel, secondLabel, firstAction, secondAction, leftFlex,
// gap, leftPadding, topPadding, rightPadding, bottomPadding, expandActions
// (each action an equal share instead of spaced evenly).
BottomOperateBar {
    id: bar
    objectName: "studyBottomBar"

    property var actions: []
    property string firstLabel
    property string secondLabel
    property var firstAction: null
    property var secondAction: null
    property bool expandActions: false

    leftFlex: 35
    rightFlex: 62

    leftContent: Component {
        Item {
            id: actionsRow
            objectName: "studyActions"
            readonly property int count: bar.actions ? bar.actions.length : 0
            readonly property real naturalWidth: {
                let total = 0
                for (let i = 0; i < repeater.count; ++i)
                    total += repeater.itemAt(i) ? repeater.itemAt(i).implicitWidth : 0
                return total
            }
            readonly property real spacing: count > 0 ? Math.max(0, width - naturalWidth) / (count + 1) : 0
            Repeater {
                id: repeater
                model: actionsRow.count
                UnitStudyActionButton {
                    required property int index
                    readonly property var item: bar.actions[index] || ({})
                    objectName: "studyAction" + index
                    // Spaced evenly: equal gaps between the buttons and at the ends.
                    x: bar.expandActions ? index * actionsRow.width / actionsRow.count
                                         : actionsRow.spacing + xBefore(index)
                    width: bar.expandActions ? actionsRow.width / actionsRow.count : implicitWidth
                    height: actionsRow.height
                    label: item.label || ""
                    icon: item.icon || ""
                    iconWidth: item.iconWidth || 0
                    iconHeight: item.iconHeight || 0
                    gap: item.gap || 0
                    action: item.action || null
                    function xBefore(i) {
                        let x = 0
                        for (let k = 0; k < i; ++k)
                            x += (repeater.itemAt(k) ? repeater.itemAt(k).implicitWidth : 0) + actionsRow.spacing
                        return x
                    }
                }
            }
        }
    }

    rightContent: Component {
        Item {
            objectName: "studyButtons"
            UnitStudyStudyButton {
                objectName: "studyFirstButton"
                width: parent.width / 2
                anchors.verticalCenter: parent.verticalCenter
                label: bar.firstLabel
                colors: ["#FF8D00", "#FFC700"]
                action: bar.firstAction
            }
            UnitStudyStudyButton {
                objectName: "studySecondButton"
                x: parent.width / 2
                width: parent.width / 2
                anchors.verticalCenter: parent.verticalCenter
                label: bar.secondLabel
                colors: ["#F46B00", "#FF7000"]
                rightHalf: true
                action: bar.secondAction
            }
        }
    }
}
