import QtQuick
import Movra.Core.Theme

// "单元学习" and the review button, two capsules of equal width; both are
// targets of the first-use guide.
Item {
    id: buttons

    property var unitStudyAction: null
    property var unitReviewAction: null
    property string reviewLabel: "暂无复习"
    property real buttonHeight: 40
    property real fontSize: 15
    property real sideInset: 0
    property real gap: 10
    readonly property Item studyButton: study.target
    readonly property Item reviewButton: review.target

    implicitHeight: buttonHeight

    Repeater {
        model: 2
        delegate: Rectangle {
            id: capsule
            required property int index
            readonly property bool isStudy: index === 0
            readonly property var action: isStudy ? buttons.unitStudyAction : buttons.unitReviewAction
            objectName: isStudy ? "wordbookUnitStudyButton" : "wordbookUnitReviewButton"
            readonly property real cell: (buttons.width - 2 * buttons.sideInset - buttons.gap) / 2
            x: buttons.sideInset + index * (cell + buttons.gap)
            width: cell
            height: buttons.buttonHeight
            radius: height / 2
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: capsule.isStudy ? "#FFFFAD00" : "#FFFFC700" }
                GradientStop { position: 1; color: capsule.isStudy ? "#FFFF6900" : "#FFFF8D00" }
            }
            Component.onCompleted: if (isStudy) study.target = capsule; else review.target = capsule
            Text {
                objectName: capsule.isStudy ? "wordbookUnitStudyLabel" : "wordbookUnitReviewLabel"
                anchors.centerIn: parent
                text: capsule.isStudy ? "单元学习" : buttons.reviewLabel
                color: "white"
                font.family: Theme.fontFamily
                font.pixelSize: buttons.fontSize
                font.weight: Font.DemiBold
            }
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                visible: tap.pressed
                color: Theme.colors.mask
            }
            MouseArea {
                id: tap
                anchors.fill: parent
                enabled: typeof capsule.action === "function"
                onClicked: capsule.action()
            }
        }
    }
    QtObject { id: study; property Item target: null }
    QtObject { id: review; property Item target: null }
}
