import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Sentence.AiSpeakingDetail

// The dialogue's title row: the book title (one line), the cover choice
// (无遮盖, 遮中文, 遮英文) and, when shown, the chapter menu button.
Item {
    id: titleBar
    objectName: "sceneTabTitleBar"

    property string title
    property int coverPosition: 0
    property bool chapterMenuShown: false
    property var coverAction: null
    property var chapterMenuAction: null

    height: Sizing.calcWidth(100)

    Row {
        x: Sizing.rpx(30)
        width: parent.width - 2 * x
        height: parent.height
        spacing: Sizing.rpx(16)
        Text {
            objectName: "sceneTabTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - cover.width - parent.spacing - (menu.visible ? menu.width + parent.spacing : 0)
            text: titleBar.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.colors.textTitle
            font.family: Theme.fontFamily
            font.pixelSize: Math.max(12, Math.round(Sizing.landscapeRpx(32)))
            font.weight: Font.DemiBold
        }
        CoverDropdownButton {
            id: cover
            objectName: "sceneCoverDropdown"
            anchors.verticalCenter: parent.verticalCenter
            selectedIndex: titleBar.coverPosition
            options: [
                CoverOption { label: "无遮盖"; glyph: "coverNone" },
                CoverOption { label: "遮中文"; glyph: "coverChinese" },
                CoverOption { label: "遮英文"; glyph: "coverEnglish" }
            ]
            selectAction: function(index) { if (titleBar.coverAction) titleBar.coverAction(index) }
        }
        ChapterMenuButton {
            id: menu
            objectName: "sceneChapterMenu"
            visible: titleBar.chapterMenuShown
            anchors.verticalCenter: parent.verticalCenter
            onTap: if (titleBar.chapterMenuAction) titleBar.chapterMenuAction()
        }
    }
}
