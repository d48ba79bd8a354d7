import QtQuick
import Movra.Core.Theme
import Movra.VantoImage

// The picture view of every page, over VantoImage. imageWidth or
// imageHeight Infinity asks for the layout's maximum on that axis (open
// when the layout is unbounded there). With an asset the network
// parameters are ignored and the placeholder is the theme's light grey;
// network pictures have a transparent placeholder unless one is given.
Item {
    id: root

    property string asset: ""
    property string url: ""
    property real imageWidth: NaN
    property real imageHeight: NaN
    property real layoutMaxWidth: Infinity
    property real layoutMaxHeight: Infinity
    property string fit: "scaleDown"
    property real borderRadius: 0
    property bool circle: false
    property string fallbackAsset: ""
    property Component placeholder: null
    property Component errorWidget: null
    property Component errorBuilder: null
    property color color: "transparent"
    // Unset: the theme's default for the form.
    property var placeholderColor: undefined

    readonly property alias image: vanto
    readonly property real resolvedWidth: imageWidth === Infinity ? (isFinite(layoutMaxWidth) ? layoutMaxWidth : NaN)
                                                                  : imageWidth
    readonly property real resolvedHeight: imageHeight === Infinity ? (isFinite(layoutMaxHeight) ? layoutMaxHeight : NaN)
                                                                    : imageHeight
    readonly property bool assetForm: asset !== ""

    implicitWidth: vanto.implicitWidth
    implicitHeight: vanto.implicitHeight

    VantoImage {
        id: vanto
        anchors.fill: parent
        fadeInDuration: 0
        asset: root.asset
        url: root.assetForm ? "" : root.url
        imageWidth: root.resolvedWidth
        imageHeight: root.resolvedHeight
        layoutMaxWidth: root.layoutMaxWidth
        layoutMaxHeight: root.layoutMaxHeight
        fit: root.fit
        borderRadius: root.borderRadius
        circle: root.circle
        fallbackAsset: root.assetForm ? "" : root.fallbackAsset
        placeholder: root.assetForm ? null : root.placeholder
        errorWidget: root.assetForm ? null : root.errorWidget
        errorBuilder: root.errorBuilder
        color: root.color
        placeholderColor: root.placeholderColor !== undefined ? root.placeholderColor
                        : root.assetForm ? Theme.colors.placeholderGrey : "transparent"
    }
}
