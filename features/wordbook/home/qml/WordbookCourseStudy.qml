import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.Home

// The phone's course study banner: the picture "assets/image/word-book/study.png"
// over the full width with "课文学习" and "同步学习课文" at its left, ending 3 %
// of the width before the right edge. 192 units high on tablet portrait, 74
// on phones, 180 on tablet landscape. Without `tapAction` it ignores taps.
//
// Properties:
//   tapAction: var   a function without arguments, or null
Item {
    id: course
    objectName: "wordbookCourseStudy"

    property var tapAction: null
    readonly property bool tappable: typeof tapAction === "function"

    implicitWidth: 347
    implicitHeight: Sizing.dw(192, 74, 180)

    WordbookBanner {
        anchors.fill: parent
        asset: "assets/image/word-book/study.png"
        bannerHeight: course.height
        pressTint: course.tappable ? undefined : "transparent"
        onTap: if (course.tappable) course.tapAction()
    }

    Item {
        id: textBox
        x: Sizing.dw(24, 16)
        width: Math.max(0, course.width * 0.97 - x)
        height: course.height
        clip: true

        WordbookBannerTitle {
            objectName: "courseStudyTitles"
            anchors.verticalCenter: parent.verticalCenter
            transformOrigin: Item.Left
            scale: implicitWidth > 0 ? Math.min(1, textBox.width / implicitWidth) : 1
            title: "课文学习"
            subtitle: "同步学习课文"
        }
    }
}
