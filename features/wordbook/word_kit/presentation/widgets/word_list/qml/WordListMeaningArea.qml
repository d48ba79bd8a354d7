import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// The meaning column: one line per meaning (or the cover while they are
// hidden) on its background, with the plan or review badge at the right.
Item {
    id: area
    objectName: "wordListMeaningArea"

    property var meanings: []
    property real fontSize: Sizing.rpxModel(40, 30)
    property real padding: 0
    property bool shown: true
    property bool selected: false
    property string badge: "none"
    property var revealAction: null

    readonly property string badgeAsset: badge === "reviewed" ? "assets/image/word-book/review-icon.png"
                                         : badge === "planStudy" ? "assets/image/word-book/plan-study-icon.png" : ""

    implicitHeight: shown ? lines.implicitHeight : cover.implicitHeight

    Rectangle {
        anchors.fill: parent
        color: area.selected ? Theme.colors.orangeTintBackground : Theme.colors.pageBackground
    }
    Column {
        id: lines
        objectName: "wordListMeanings"
        visible: area.shown
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: area.padding
        anchors.rightMargin: area.padding + (area.badgeAsset !== "" ? Sizing.landscapeRpx(110) + Sizing.rpx(40) : 0)
        anchors.verticalCenter: parent.verticalCenter
        Repeater {
            model: area.meanings || []
            Text {
                width: lines.width
                text: modelData === undefined || modelData === null ? "" : String(modelData)
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: area.fontSize
                lineHeight: 1.5
                color: Theme.colors.textPrimary
                wrapMode: Text.Wrap
            }
        }
    }
    WordListCoverPlaceholder {
        id: cover
        visible: !area.shown
        enabled: !area.shown
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: area.padding
        anchors.rightMargin: area.padding
        anchors.verticalCenter: parent.verticalCenter
        tapAction: area.revealAction
    }
    AppImage {
        objectName: "wordListBadge"
        visible: area.badgeAsset !== ""
        anchors.right: parent.right
        anchors.rightMargin: Sizing.rpx(40)
        anchors.verticalCenter: parent.verticalCenter
        width: Sizing.landscapeRpx(110)
        height: Sizing.landscapeRpx(97)
        imageWidth: width
        imageHeight: height
        fit: "contain"
        asset: area.badgeAsset
    }
}
