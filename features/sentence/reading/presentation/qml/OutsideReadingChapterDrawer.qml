import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout

// The end drawer of a reading lesson page (BackgroundScaffold.endDrawer):
// square corners, 40 % of the window wide in the tablet-landscape layout
// and 70 % otherwise, listing the units or the chapters of `model`; a tap
// on a row goes to the model.
//   model: OutsideReadingChapterDrawerModel
Rectangle {
    id: drawer
    objectName: "outsideReadingChapterDrawer"

    property QtObject model

    readonly property var rows: model !== null ? model.rows : []

    implicitWidth: Math.round(Sizing.windowWidth * (Sizing.isPadLandscape ? 0.4 : 0.7))
    color: Theme.colors.surface

    ListView {
        id: list
        objectName: "chapterDrawerList"
        anchors.fill: parent
        anchors.topMargin: WindowInsets.statusBarHeight + Sizing.rpx(24)
        anchors.bottomMargin: WindowInsets.bottomSafeHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: drawer.rows
        delegate: OutsideReadingChapterItem {
            required property int index
            required property var modelData
            objectName: "chapterDrawerRow" + index
            width: list.width
            title: modelData.title
            current: modelData.current
            onTapped: drawer.model.tap(index)
        }
    }
}
