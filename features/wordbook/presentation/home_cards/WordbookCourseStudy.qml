import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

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

    AppImage {
        objectName: "bannerPicture"
        anchors.fill: parent
        imageWidth: width
        imageHeight: height
        fit: "fill"
        asset: "assets/image/word-book/study.png"
    }

    Item {
        id: textBox
        x: Sizing.dw(24, 16)
        width: Math.max(0, course.width * 0.97 - x)
        height: course.height
        clip: true

        Column {
            id: titles
            objectName: "courseStudyTitles"
            anchors.verticalCenter: parent.verticalCenter
            transformOrigin: Item.Left
            scale: implicitWidth > 0 ? Math.min(1, textBox.width / implicitWidth) : 1
            spacing: Sizing.dw(12, 8)

            Text {
                text: "课文学习"
                font.family: Theme.fontFamily
                font.weight: Font.DemiBold
                font.pixelSize: Sizing.dw(24, 16, 20)
                color: Theme.colors.textPrimary
            }
            Text {
                text: "同步学习课文"
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.dw(21, 12, 18)
                color: Theme.colors.textHint
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: tapper.pressed && course.tappable
        color: Qt.rgba(Theme.colors.black.r, Theme.colors.black.g, Theme.colors.black.b, 0.08)
    }
    TapHandler {
        id: tapper
        enabled: course.tappable
        onTapped: course.tapAction()
    }
}
