import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit

// The reading test's bottom bar: the word list, previous (from the second
// word) and next (up to the last but one); the wrong-book note never shows.
//   currentIndex, total: int   Signals: openList(), previous(), next()
SelectionBottomBar {
    id: bar
    objectName: "readingTestBottomBar"

    property int currentIndex: 0
    property int total: 0

    showPrevious: currentIndex > 0
    wrongBookOn: false
    inErrorList: false
    showNext: currentIndex < total - 1
    gapWidth: Sizing.rpx(Sizing.isPhonePortrait ? 60 : 300)
}
