import QtQuick
import Movra.Shared.Widgets

// A box with a fill colour or gradient, a border inside its edge, a radius
// per corner and drop shadows that fall outside it. `gradient` is a theme
// gradient (Theme.gradients.*) or null; a gradient paints no fill colour.
Item {
    id: box

    property color color: "transparent"
    property var gradient: null
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real radius: 0
    property real topLeftRadius: radius
    property real topRightRadius: radius
    property real bottomLeftRadius: radius
    property real bottomRightRadius: radius
    // Theme shadow lists, or [{ color, offset: Qt.point(x, y), blur, spread }].
    property var shadows: []
    // Inside a ContentSkeleton: drawn as a plain shape instead of a bone.
    property bool skeletonPlain: false

    readonly property alias hasGradient: picture.hasGradient

    BoxDecorationPicture {
        id: picture
        objectName: "decoration"
        x: -extent
        y: -extent
        width: box.width + 2 * extent
        height: box.height + 2 * extent
        color: box.color
        gradient: box.gradient === null || box.gradient === undefined ? undefined : box.gradient
        borderColor: box.borderColor
        borderWidth: box.borderWidth
        topLeftRadius: box.topLeftRadius
        topRightRadius: box.topRightRadius
        bottomLeftRadius: box.bottomLeftRadius
        bottomRightRadius: box.bottomRightRadius
        shadows: box.shadows
    }
}
