import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.Home

// The three study cards of the tablet layouts (course study, word books,
// export) on the 744 x 192 canvas, centred in a block 192 units high (180
// on tablet landscape, 16 units below the block's top there); every
// position scales with the canvas's width. Each action is optional.
//
// Properties:
//   courseStudyAction: var   function without arguments, or null
//   wordBooksAction: var     function without arguments, or null
//   exportAction: var        function without arguments, or null
//   readonly unitScale: real
Item {
    id: section
    objectName: "wordbookStudySectionLandscape"

    property var courseStudyAction: null
    property var wordBooksAction: null
    property var exportAction: null

    readonly property real aspect: 744 / 192
    readonly property real topGap: Sizing.isPadLandscape ? Sizing.dw(16, 16, 16) : 0
    readonly property real blockHeight: Sizing.dw(192, 192, 180)
    readonly property real unitScale: canvas.width / 744

    implicitWidth: 744
    implicitHeight: topGap + blockHeight

    Item {
        id: canvas
        objectName: "studyCanvas"
        width: Math.min(section.width, section.blockHeight * section.aspect)
        height: width / section.aspect
        x: (section.width - width) / 2
        y: section.topGap + (section.blockHeight - height) / 2

        StudyCard {
            kind: "course"
            glyph: "studyCourseBackground"
            artAsset: "assets/image/study-icons/study_course_art.png"
            textLeftInset: 27
            title: "课文学习"
            subtitle: "同步学习课文"
            unitScale: section.unitScale
            tapAction: section.courseStudyAction
        }
        StudyCard {
            kind: "wordbook"
            glyph: "studyWordbookBackground"
            artAsset: "assets/image/study-icons/study_wordbook_art.png"
            textLeftInset: 45.6
            title: "单词本"
            subtitle: "收藏 错题 自定义"
            unitScale: section.unitScale
            tapAction: section.wordBooksAction
        }
        StudyCard {
            kind: "export"
            glyph: "studyExportBackground"
            artAsset: "assets/image/study-icons/study_export_art.png"
            textLeftInset: 45.6
            title: "单词导出"
            subtitle: "导出单词打印"
            unitScale: section.unitScale
            tapAction: section.exportAction
        }
    }
}
