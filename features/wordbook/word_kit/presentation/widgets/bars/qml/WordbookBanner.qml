import QtQuick
import Movra.Core.Theme
import Movra.VantoImage

// A picture banner across the full width.
// Properties: asset (the picture, "assets/..."), bannerHeight, fit
// ("fill" stretches, the default), pressTint (the tint over the banner
// while pressed; unset: the default), overlay (a Component laid over the
// picture). Signal tap(): a tap anywhere on the banner.
Item {
    id: banner
    objectName: "wordbookBanner"

    property string asset
    property real bannerHeight: 100
    property string fit: "fill"
    property var pressTint: undefined
    property Component overlay: null

    signal tap()

    readonly property color resolvedTint: pressTint !== undefined && pressTint !== null
                                          ? pressTint
                                          : Qt.rgba(Theme.colors.black.r, Theme.colors.black.g, Theme.colors.black.b, 0.08)

    implicitWidth: parent ? parent.width : 0
    implicitHeight: bannerHeight

    AppImage {
        objectName: "bannerPicture"
        anchors.fill: parent
        asset: banner.asset
        imageWidth: banner.width
        imageHeight: banner.height
        fit: banner.fit
    }
    Loader {
        objectName: "bannerOverlay"
        anchors.fill: parent
        active: banner.overlay !== null
        sourceComponent: banner.overlay
    }
    Rectangle {
        objectName: "bannerPressTint"
        anchors.fill: parent
        visible: tapper.pressed
        color: banner.resolvedTint
    }
    TapHandler {
        id: tapper
        onTapped: banner.tap()
    }
}
