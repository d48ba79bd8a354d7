import QtQuick
import Movra.Core.Sizing

// The learn step in phone and tablet portrait: one scrolling column of the
// study content, the study-type toggle and the sentence-and-scene section
// (5 % of the width on each side, 20 rpx above, calcWidth 30 below). The
// parts are components made here; `section` null shows none.
Flickable {
    id: layout

    property real topSpacing: 0
    property real sideInset: 0
    property Component studyContent: null
    property Component studyTypeToggle: null
    property Component section: null

    contentWidth: width
    contentHeight: column.height + layout.topSpacing
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: column
        y: layout.topSpacing
        x: layout.sideInset
        width: layout.width - 2 * layout.sideInset

        Loader {
            objectName: "portraitStudy"
            width: parent.width
            sourceComponent: layout.studyContent
        }
        Loader {
            objectName: "portraitToggle"
            width: parent.width
            sourceComponent: layout.studyTypeToggle
        }
        Item {
            width: parent.width
            height: sectionLoader.item ? sectionLoader.height + Sizing.rpx(20) + Sizing.calcWidth(30) : 0
            Loader {
                id: sectionLoader
                objectName: "portraitSection"
                y: Sizing.rpx(20)
                x: parent.width * 0.05
                width: parent.width * 0.9
                sourceComponent: layout.section
            }
        }
    }
}
