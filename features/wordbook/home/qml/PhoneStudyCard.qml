import QtQuick
import Movra.Core.Theme
import Movra.VantoImage
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.Home

// One card of the phone row on the 347 x 74 canvas: the word books card,
// or with `exportFlag` the export card. The title and subtitle sit
// centre-left in the text box (from 16, or 27 on the export card, to 4
// units before the art), shrunk when they do not fit. Only presses inside
// the card's shape take; without `tapAction` the card ignores taps.
//
// Properties:
//   exportFlag: bool    false: word books, true: export
//   unitScale: real     logical pixels per canvas unit
//   tapAction: var      a function without arguments, or null
//   readonly pressed: bool
Item {
    id: card
    objectName: exportFlag ? "phoneStudyCard_export" : "phoneStudyCard_wordbook"

    property bool exportFlag: false
    property real unitScale: 1
    property var tapAction: null
    readonly property bool pressed: tapArea.pressed

    readonly property rect box: tapArea.box
    readonly property rect artRect: tapArea.artRect
    readonly property real textLeft: (exportFlag ? 27 : 16) * unitScale
    readonly property real textRight: (artRect.x - 4) * unitScale

    x: box.x * unitScale
    y: box.y * unitScale
    width: box.width * unitScale
    height: box.height * unitScale

    StudyIcon {
        anchors.fill: parent
        glyph: card.exportFlag ? "phoneStudyExportBackground" : "phoneStudyWordbookBackground"
    }

    AppImage {
        objectName: "studyCardArt"
        x: card.artRect.x * card.unitScale
        y: card.artRect.y * card.unitScale
        width: card.artRect.width * card.unitScale
        height: card.artRect.height * card.unitScale
        imageWidth: width
        imageHeight: height
        fit: "contain"
        asset: card.exportFlag ? "assets/image/study-icons/phone_study_export_art.png"
                               : "assets/image/study-icons/phone_study_wordbook_art.png"
    }

    Item {
        id: textBox
        x: card.textLeft
        width: Math.max(0, card.textRight - card.textLeft)
        height: card.height
        clip: true

        WordbookBannerTitle {
            id: titles
            objectName: "phoneStudyTitles"
            anchors.verticalCenter: parent.verticalCenter
            transformOrigin: Item.Left
            scale: implicitWidth > 0 ? Math.min(1, textBox.width / implicitWidth) : 1
            title: card.exportFlag ? "单词导出" : "单词本"
            subtitle: card.exportFlag ? "导出单词打印" : "收藏 错题 自定义"
        }
    }

    StudyCardTapArea {
        id: tapArea
        objectName: "studyCardTapArea"
        anchors.fill: parent
        kind: card.exportFlag ? "phoneExport" : "phoneWordbook"
        unitScale: card.unitScale
        tapEnabled: typeof card.tapAction === "function"
        tintColor: Qt.rgba(Theme.colors.black.r, Theme.colors.black.g, Theme.colors.black.b, 0.1)
        onTapped: if (typeof card.tapAction === "function") card.tapAction()
    }
}
