import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// A growth center heading: the icon, the bold title and, when `hasMore`,
// the link "更多" (one tap target, signal more). Without the link the row
// is 108 rpx high with no space below; with it, its natural height and
// 32 rpx below.
Item {
    id: heading
    objectName: "sectionTitle"

    property string icon
    property string title
    property bool hasMore: false
    signal more()

    width: parent ? parent.width : 0
    height: hasMore ? row.implicitHeight + Sizing.rpx(32) : Sizing.rpx(108)

    Item {
        id: row
        width: parent.width
        height: heading.hasMore ? implicitHeight : parent.height
        implicitHeight: Math.max(iconBox.height, titleText.implicitHeight, moreLink.implicitHeight)

        AppImage {
            id: iconBox
            anchors.verticalCenter: parent.verticalCenter
            width: Sizing.calcWidth(80)
            height: width
            asset: heading.icon
            fit: "cover"
            imageWidth: width
            imageHeight: height
            placeholderColor: "transparent"
        }
        Text {
            id: titleText
            objectName: "sectionTitleText"
            anchors.left: iconBox.right
            anchors.leftMargin: Sizing.calcWidth(12)
            anchors.verticalCenter: parent.verticalCenter
            text: heading.title
            textFormat: Text.PlainText
            color: Theme.colors.textTitle
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.calcWidth(34, { phoneVue: 32 })
            font.weight: Font.Bold
        }
        Row {
            id: moreLink
            objectName: "sectionTitleMore"
            visible: heading.hasMore
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Sizing.calcWidth(6)
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "更多"
                color: Theme.colors.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.calcWidth(26, { phoneVue: 24 })
            }
            AppImage {
                anchors.verticalCenter: parent.verticalCenter
                width: Sizing.calcWidth(24)
                height: width
                asset: "assets/image/store/arrow-more.png"
                fit: "fill"
                imageWidth: width
                imageHeight: height
                placeholderColor: "transparent"
            }
            TapHandler {
                gesturePolicy: TapHandler.ReleaseWithinBounds
                onTapped: heading.more()
            }
        }
    }
}
