import QtQuick
import Movra.Core.Theme
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.Home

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
        // Each capsule is a guide target.
        delegate: WordbookGuideAnchor {
            id: slot
            required property int index
            readonly property bool isStudy: index === 0
            readonly property real cell: (buttons.width - 2 * buttons.sideInset - buttons.gap) / 2
            target: isStudy ? "study" : "review"
            x: buttons.sideInset + index * (cell + buttons.gap)
            width: cell
            height: buttons.buttonHeight

            Rectangle {
                id: capsule
                readonly property var action: slot.isStudy ? buttons.unitStudyAction : buttons.unitReviewAction
                objectName: slot.isStudy ? "wordbookUnitStudyButton" : "wordbookUnitReviewButton"
                radius: height / 2
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: slot.isStudy ? "#FFFFAD00" : "#FFFFC700" }
                    GradientStop { position: 1; color: slot.isStudy ? "#FFFF6900" : "#FFFF8D00" }
                }
                Component.onCompleted: if (slot.isStudy) study.target = capsule; else review.target = capsule
                Text {
                    objectName: slot.isStudy ? "wordbookUnitStudyLabel" : "wordbookUnitReviewLabel"
                    anchors.centerIn: parent
                    text: slot.isStudy ? "单元学习" : buttons.reviewLabel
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
    }
    QtObject { id: study; property Item target: null }
    QtObject { id: review; property Item target: null }
}
