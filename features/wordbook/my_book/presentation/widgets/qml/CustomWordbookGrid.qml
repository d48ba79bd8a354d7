import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The grid of the list's books: 2 columns on phones, 3 on tablets; cells
// 200 rpx high on phones, 246 rpx otherwise; 24 rpx between rows and 40 rpx
// between columns. As tall as its rows.
AdaptiveGrid {
    objectName: "customWordbookGrid"

    property real outerSpacing: Sizing.rpx(30)

    phoneColumns: 2
    portraitColumns: 3
    landscapeColumns: 3
    shrinkWrap: true
    leftInset: outerSpacing
    rightInset: outerSpacing
    topInset: Sizing.rpx(20)
    bottomInset: Sizing.rpx(20)
    mainAxisSpacing: Sizing.rpx(24)
    crossAxisSpacing: Sizing.rpx(40)
    mainAxisExtent: Sizing.isPhonePortrait ? Sizing.rpx(200) : Sizing.rpx(246)
}
