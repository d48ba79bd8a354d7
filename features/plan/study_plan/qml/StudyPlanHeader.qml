import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Router

// The plan page's header. Phone: the bar with the plan-book button, the
// search capsule under it. Tablets: one bar with the capsule to the right
// of the middle and the plan-book button at the right. The capsule takes
// no input: a tap opens the word search.
Column {
    id: header
    objectName: "studyPlanHeader"

    signal history()
    signal search()

    readonly property bool phone: Sizing.isPhonePortrait

    component PlanBookButton: Image {
        objectName: "planBookButton"
        width: Sizing.dw(96, 84, 96)
        height: width * 0.4
        source: "qrc:/assets/image/orange/word-book-select-bg.png"
        sourceSize: Qt.size(width * 2, height * 2)
        TapHandler { onTapped: header.history() }
    }
    component SearchCapsule: Rectangle {
        objectName: "planSearchBar"
        height: Sizing.dw(38, 34, 38)
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.83)
        border.width: 1
        border.color: Theme.colors.brandOrange
        Image {
            id: lens
            x: Sizing.dw(12, 10, 12)
            anchors.verticalCenter: parent.verticalCenter
            width: Sizing.dw(18, 16, 18)
            height: width
            source: "qrc:/assets/image/word-book/search1.png"
            sourceSize: Qt.size(width * 2, height * 2)
        }
        Text {
            anchors.left: lens.right
            anchors.leftMargin: Sizing.dw(8, 6, 8)
            anchors.right: face.left
            anchors.rightMargin: Sizing.dw(8, 6, 8)
            anchors.verticalCenter: parent.verticalCenter
            text: "请输入要查找的单词"
            maximumLineCount: 1
            elide: Text.ElideRight
            font.pixelSize: Sizing.dw(14, 13, 14)
            color: Theme.colors.textHint
        }
        Image {
            id: face
            anchors.right: parent.right
            anchors.rightMargin: Sizing.dw(12, 10, 12)
            anchors.verticalCenter: parent.verticalCenter
            width: Sizing.dw(20, 18, 20)
            height: width
            source: "qrc:/assets/image/word-book/smiling-face.png"
            sourceSize: Qt.size(width * 2, height * 2)
        }
        TapHandler { onTapped: header.search() }
    }

    CommonNavBar {
        objectName: "studyPlanNavBar"
        width: header.width
        expandCenter: !header.phone
        centerView: header.phone ? null : wideCentre
        actions: [
            PlanBookButton { anchors.verticalCenter: parent ? parent.verticalCenter : undefined }
        ]
    }
    Item {
        id: wideCentre
        visible: !header.phone
        width: 0
        height: 0
        SearchCapsule {
            anchors.right: parent.right
            anchors.rightMargin: Sizing.dw(16, 12, 16)
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(parent.width - Sizing.dw(16, 12, 16), Sizing.dw(420, 360, 420))
        }
    }
    Item {
        visible: header.phone
        width: header.width
        height: visible ? phoneSearch.height + Sizing.dw(10, 8, 10) : 0
        SearchCapsule {
            id: phoneSearch
            x: Sizing.dw(16, 12, 16)
            width: parent.width - 2 * x
        }
    }
}
