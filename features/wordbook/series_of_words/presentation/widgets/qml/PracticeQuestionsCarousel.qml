import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// The practice questions one page at a time: the title bar ("Practice",
// "练习题", the counter), the strip (80 % of the window high, pages built as
// they come into view), the dots and the two arrows over it. The page
// nearest the centre is reported as it changes, also mid-drag; a new
// current index moves the strip over 300 ms (ease-out) only when its
// rounded page differs.
Column {
    id: carousel
    objectName: "practiceQuestionsCarousel"

    property var topics: []
    property int currentIndex: 0
    // (index)
    property var pageChangedAction: null
    // (result)
    property var checkAction: null
    property var leftAction: null
    property var rightAction: null

    readonly property string folder: "assets/image/word-book/series-of-words/"
    readonly property int count: topics ? topics.length : 0

    function call(action, value) {
        if (typeof action === "function")
            action(value)
    }
    function roundedPage() {
        return strip.width > 0 ? Math.round(strip.contentX / strip.width) : -1
    }
    function follow() {
        if (strip.width <= 0 || carousel.count === 0)
            return
        if (roundedPage() === currentIndex)
            return
        slide.stop()
        slide.to = Math.max(0, Math.min(currentIndex, count - 1)) * strip.width
        slide.start()
    }

    onCurrentIndexChanged: follow()

    Item {
        width: parent.width
        height: Sizing.rpx(90)
        Rectangle {
            objectName: "practiceBadge"
            anchors.verticalCenter: parent.verticalCenter
            width: Sizing.windowWidth * 0.23
            height: Sizing.rpx(54)
            radius: height / 2
            color: Theme.colors.brandOrange
            EnText {
                anchors.centerIn: parent
                text: "Practice"
                color: Theme.colors.white
                baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.rpx(28), weight: Font.Bold })
            }
        }
        Text {
            anchors.centerIn: parent
            text: "练习题"
            textFormat: Text.PlainText
            color: Theme.colors.textTitle
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(34)
            font.bold: true
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Sizing.rpx(8)
            EnText {
                objectName: "practiceCounter"
                text: (carousel.currentIndex + 1) + "/" + carousel.count
                color: Theme.colors.textPrimary
                baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.rpx(28) })
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: Sizing.rpx(12)
                height: width
                radius: width / 2
                color: Theme.colors.brandOrange
            }
        }
    }

    Item {
        width: parent.width
        height: Sizing.windowHeight * 0.8

        ListView {
            id: strip
            objectName: "practiceStrip"
            anchors.fill: parent
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            cacheBuffer: 0
            model: carousel.topics
            property int nearest: -1
            onContentXChanged: {
                const page = carousel.roundedPage()
                if (page !== nearest && page >= 0 && page < carousel.count) {
                    nearest = page
                    carousel.call(carousel.pageChangedAction, page)
                }
            }
            onWidthChanged: {
                if (width > 0) {
                    contentX = Math.max(0, Math.min(carousel.currentIndex, carousel.count - 1)) * width
                    nearest = carousel.roundedPage()
                }
            }
            NumberAnimation {
                id: slide
                target: strip
                property: "contentX"
                duration: 300
                easing.type: Easing.OutCubic
            }
            delegate: PracticeQuestionsView {
                required property var modelData
                required property int index
                width: strip.width
                height: strip.height
                topic: modelData
                page: index
                checkAction: carousel.checkAction
            }
        }

        Row {
            objectName: "practiceDots"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Sizing.windowHeight * 0.12
            Repeater {
                model: carousel.count
                Item {
                    required property int index
                    width: 14
                    height: 6
                    Rectangle {
                        anchors.centerIn: parent
                        width: 6
                        height: 6
                        radius: 3
                        color: index === carousel.currentIndex ? Theme.colors.brandOrange : Theme.colors.stepInactive
                    }
                }
            }
        }

        AssetIconButton {
            objectName: "practiceLeftArrow"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            size: Sizing.rpx(56)
            insets: Sizing.rpx(8)
            asset: carousel.folder + (carousel.currentIndex === 0 ? "left-un-click.png" : "left-can-click.png")
            onTap: carousel.call(carousel.leftAction)
        }
        AssetIconButton {
            objectName: "practiceRightArrow"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            size: Sizing.rpx(56)
            insets: Sizing.rpx(8)
            asset: carousel.folder + (carousel.currentIndex >= carousel.count - 1 ? "right-un-click.png" : "right-can-click.png")
            onTap: carousel.call(carousel.rightAction)
        }
    }
}
