import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// One plan book of the history: the cover, the name with the "learning"
// badge on the book in use or the delete icon on any other, the
// description and the learning progress. A tap anywhere selects the book;
// the delete icon removes it. Skeleton rows give a coverPlaceholder (shown
// in place of a missing cover) and no callbacks.
Item {
    id: item
    objectName: "planBookListItem"

    property string name: ""
    property string desc: ""
    property string cover: ""
    property int wordsNum: 0
    property int learned: 0
    property int mastered: 0
    property bool isCurrent: false
    // Functions; null takes no taps.
    property var selectAction: null
    property var removeAction: null
    property Component coverPlaceholder: null
    // A row of the one-column list: square corners; `separated` draws a
    // line under it.
    property bool listForm: false
    property bool separated: false
    // Without the card and the line (the skeleton draws only the parts).
    property bool framed: true

    // The cell height of the two-column form (PlanBookGrid's mainAxisExtent).
    readonly property real landscapeHeight: coverHeight + 2 * padding
    readonly property real coverWidth: Sizing.dw(84, 62, 84)
    readonly property real coverHeight: coverWidth * 4 / 3
    readonly property real padding: Sizing.dw(14, 10, 14)
    readonly property real deleteSize: Sizing.dw(22, 18, 22)

    implicitHeight: landscapeHeight + (separated ? separator.height : 0)

    Item {
        id: card
        width: parent.width
        height: item.landscapeHeight

        Rectangle {
            objectName: "planBookListCard"
            anchors.fill: parent
            visible: item.framed
            radius: item.listForm ? 0 : Sizing.dw(12, 8, 12)
            color: Theme.colors.surface
        }

        MouseArea {
            objectName: "planBookListItemTap"
            anchors.fill: parent
            visible: item.framed
            enabled: typeof item.selectAction === "function"
            onClicked: item.selectAction()
        }

        Item {
            id: coverBox
            x: item.padding
            y: item.padding
            width: item.cover !== "" || item.coverPlaceholder !== null ? item.coverWidth : 0
            height: item.coverHeight

            // Under the picture while it loads or when it fails.
            Rectangle {
                anchors.fill: parent
                visible: item.cover !== ""
                radius: 4
                color: Theme.colors.placeholderGrey
            }
            AppImage {
                objectName: "planBookListCover"
                anchors.fill: parent
                visible: item.cover !== ""
                url: item.cover
                imageWidth: coverBox.width
                imageHeight: coverBox.height
                fit: "cover"
                borderRadius: 4
            }
            Loader {
                anchors.fill: parent
                active: item.cover === "" && item.coverPlaceholder !== null
                sourceComponent: item.coverPlaceholder
            }
        }

        Column {
            anchors.left: coverBox.right
            anchors.leftMargin: coverBox.width > 0 ? item.padding : 0
            anchors.right: parent.right
            anchors.rightMargin: item.padding
            anchors.verticalCenter: parent.verticalCenter
            spacing: Sizing.dw(8, 6, 8)

            Item {
                objectName: "planBookListTitleRow"
                width: parent.width
                height: Math.max(nameText.implicitHeight, badge.visible ? badge.height : 0)

                EnText {
                    id: nameText
                    objectName: "planBookListName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width
                                    - (badge.visible ? badge.width + Sizing.dw(6, 4, 6) : 0)
                                    - (deleteIcon.visible ? item.deleteSize + Sizing.dw(8, 6, 8) : 0))
                    text: item.name
                    baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.dw(17, 15, 17), weight: Font.Bold })
                    color: Theme.colors.textTitle
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                AppImage {
                    id: badge
                    objectName: "planBookListLearningBadge"
                    visible: item.isCurrent
                    x: nameText.width + Sizing.dw(6, 4, 6)
                    anchors.verticalCenter: parent.verticalCenter
                    asset: "assets/image/plan/learning.png"
                    imageHeight: Sizing.dw(20, 16, 20)
                }
                AppImage {
                    id: deleteIcon
                    objectName: "planBookListDelete"
                    visible: !item.isCurrent
                    anchors.right: parent.right
                    anchors.top: parent.top
                    asset: "assets/image/plan/delete.png"
                    imageWidth: item.deleteSize
                    imageHeight: item.deleteSize

                    MouseArea {
                        objectName: "planBookListDeleteTap"
                        anchors.fill: parent
                        visible: item.framed
                        anchors.margins: -Sizing.dw(8, 6, 8)
                        enabled: typeof item.removeAction === "function"
                        onClicked: item.removeAction()
                    }
                }
            }
            Text {
                objectName: "planBookListDesc"
                width: parent.width
                visible: item.desc !== ""
                text: item.desc
                textFormat: Text.PlainText
                font.pixelSize: Sizing.dw(14, 12, 14)
                color: Theme.colors.textSecondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            LineProgress {
                objectName: "planBookListProgress"
                width: parent.width
                total: item.wordsNum
                learned: item.learned
                mastered: item.mastered
                fontSize: Sizing.dw(14, 12, 13)
            }
        }
    }

    Rectangle {
        id: separator
        objectName: "planBookListSeparator"
        visible: item.separated && item.framed
        y: card.height
        x: item.padding
        width: parent.width - 2 * item.padding
        height: item.separated ? 1 : 0
        color: Theme.colors.divider
    }
}
