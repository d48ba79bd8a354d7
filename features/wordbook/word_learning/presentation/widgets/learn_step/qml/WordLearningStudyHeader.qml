import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme

// A study view's word area (its children) with `gap` below; with a `word`
// the "AI学" button hangs below a point 100 rpx above the bottom right
// corner, 20 rpx in (60 with big words when `followBigWords`).
Item {
    id: header

    default property alias content: body.data
    property real gap: 0
    property string word: ""
    property bool followBigWords: false

    implicitWidth: body.childrenRect.width
    implicitHeight: body.childrenRect.height + gap

    Item {
        id: body
        width: header.width
        height: childrenRect.height
    }
    WordLearningAiStudyButton {
        objectName: "aiStudyButton"
        visible: header.word !== ""
        word: header.word
        x: header.width - width - Sizing.rpx(header.followBigWords && Theme.bigWords ? 60 : 20)
        y: header.height - Sizing.rpx(100)
        z: 1
    }
}
