import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Router

// The tab's top bar, 66 high: the title picture, the search box (a tap
// target only; nothing is typed here) and the bookshelf button.
CommonNavBar {
    id: nav
    objectName: "readingTopNav"

    property var searchAction: null
    property var shelfAction: null

    readonly property real padding: width * (Sizing.isPad ? 0.05 : 0.02)

    barHeight: 66
    showBack: false
    expandCenter: true
    centerView: Item {
        width: nav.width - 2 * nav.padding
        height: 66
        x: nav.padding

        Image {
            id: title
            objectName: "readingTitle"
            anchors.verticalCenter: parent.verticalCenter
            height: 28
            fillMode: Image.PreserveAspectFit
            source: "qrc:/assets/image/word-book/learn-sentences/reading.png"
        }

        Rectangle {
            id: search
            objectName: "readingSearch"
            anchors.left: title.right
            anchors.leftMargin: 10
            anchors.right: shelf.left
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            height: 38
            radius: height / 2
            color: Sizing.isPadLandscape ? "#E6FFFFFF" : "#99FFFFFF"
            border.color: "#1A000000"
            border.width: 1

            Text {
                anchors.left: parent.left
                anchors.leftMargin: 14
                anchors.right: searchButton.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: "搜索想找的课程"
                elide: Text.ElideRight
                color: Theme.colors.textHint
                font.pixelSize: 14
            }
            Rectangle {
                id: searchButton
                anchors.right: parent.right
                anchors.rightMargin: 3
                anchors.verticalCenter: parent.verticalCenter
                width: 46
                height: 32
                radius: height / 2
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "#FFB35C" }
                    GradientStop { position: 1; color: "#FF7A1A" }
                }
                Image {
                    anchors.centerIn: parent
                    width: 18
                    height: 18
                    source: "qrc:/assets/image/common/search.png"
                }
            }
            TapHandler { onTapped: if (typeof nav.searchAction === "function") nav.searchAction() }
        }

        Image {
            id: shelf
            objectName: "readingShelfButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 34
            height: 34
            source: "qrc:/assets/image/word-book/learn-sentences/bookshelf.png"
            TapHandler { onTapped: if (typeof nav.shelfAction === "function") nav.shelfAction() }
        }
    }
}
