import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// A word in bold on the writing-guide frame.
// Properties: word, fixedSize (70 logical pixels), fontSize (NaN: by the
// word's length and the layout), wordLeftPadding, wordTopPadding,
// wordRightPadding, wordBottomPadding (NaN: 40 rpx at the sides, 0 above,
// 14 rpx below).
WordWithBgFrame {
    id: root
    objectName: "wordWithBg"

    property string word
    property bool fixedSize: false
    property real fontSize: NaN
    property real wordLeftPadding: NaN
    property real wordTopPadding: NaN
    property real wordRightPadding: NaN
    property real wordBottomPadding: NaN

    readonly property real resolvedFontSize: !isNaN(fontSize) ? fontSize
                                             : fixedSize ? 70
                                             : Sizing.rpx(WordWithBgMetrics.wordWithBgFontRpx(word, !Sizing.isPad))

    text: word
    textColor: Theme.colors.textTitle
    font: Qt.font({ family: Theme.fontFamily, pixelSize: Math.max(1, resolvedFontSize), weight: Font.Bold })
    leftPadding: isNaN(wordLeftPadding) ? Sizing.rpx(40) : wordLeftPadding
    topPadding: isNaN(wordTopPadding) ? 0 : wordTopPadding
    rightPadding: isNaN(wordRightPadding) ? Sizing.rpx(40) : wordRightPadding
    bottomPadding: isNaN(wordBottomPadding) ? Sizing.rpx(14) : wordBottomPadding
}
