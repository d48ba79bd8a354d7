import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The shimmering placeholder of the library: six placeholder books in the
// grid's layout. It does not scroll and takes no taps.
Item {
    id: skeleton
    objectName: "photoReadingLibrarySkeleton"

    property real horizontalInset: Sizing.dw(16, 12, 16)

    clip: true

    ContentSkeleton {
        width: skeleton.width
        enabled: false

        LibraryBookGrid {
            width: skeleton.width
            horizontalInset: skeleton.horizontalInset
            books: [0, 1, 2, 3, 4, 5].map(i => ({ key: "skeleton" + i, bookName: "阅读教材名称", addTime: "添加时间" }))
        }
    }
    MouseArea { anchors.fill: parent }
}
