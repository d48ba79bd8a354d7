import QtQuick
import Movra.VantoImage

// One picture: an application asset, else a network picture through the
// image caches (decoded at the size it is shown, on one axis), else the
// fallback asset or the placeholder box. Give the size as imageWidth and
// imageHeight; a side left NaN is open and, for a network picture with the
// other side given, follows the picture's proportions once its size is
// known. Network pictures and asset pictures are tinted and clipped by the
// image providers; other content is not clipped.
Item {
    id: root

    property string asset: ""
    property string url: ""
    property real imageWidth: NaN
    property real imageHeight: NaN
    // The largest size the surrounding layout allows; Infinity: unbounded.
    property real layoutMaxWidth: Infinity
    property real layoutMaxHeight: Infinity
    // fill, contain, cover, fitWidth, fitHeight, none, scaleDown
    property string fit: "scaleDown"
    property real borderRadius: 0
    property bool circle: false
    property string fallbackAsset: ""
    // Shown while the network picture loads; its item may have `url`.
    property Component placeholder: null
    // Shown when the network picture fails; its item may have `url` and `error`.
    property Component errorWidget: null
    // Shown when the asset fails, and second choice for a failed network
    // picture; its item may have `error`.
    property Component errorBuilder: null
    // Source-in tint; transparent: none.
    property color color: "transparent"
    property color placeholderColor: "transparent"
    property int fadeInDuration: 0
    property real devicePixelRatio: Screen.devicePixelRatio

    // "asset", "network" or "fallback".
    readonly property string content: asset !== "" ? "asset" : (url !== "" ? "network" : "fallback")
    readonly property bool oneSideOpen: content === "network" && isNaN(imageWidth) !== isNaN(imageHeight)
    readonly property real widthInForce: {
        if (!isNaN(imageWidth) || !oneSideOpen || !sizeLookup.found)
            return imageWidth
        return imageHeight * sizeLookup.pixelWidth / sizeLookup.pixelHeight
    }
    readonly property real heightInForce: {
        if (!isNaN(imageHeight) || !oneSideOpen || !sizeLookup.found)
            return imageHeight
        return imageWidth * sizeLookup.pixelHeight / sizeLookup.pixelWidth
    }
    readonly property size decodeSize: VantoImageSources.decodeSize(widthInForce, heightInForce, layoutMaxWidth,
                                                                    layoutMaxHeight, devicePixelRatio)
    // Image.Null, Loading, Ready or Error of the picture itself.
    readonly property int status: picture.status
    readonly property string errorString: picture.status === Image.Error ? "picture failed" : ""
    readonly property Item shownItem: overlayLoader.item !== null ? overlayLoader.item : picture

    readonly property var pictureStyle: ({
        color: root.color,
        circle: root.circle,
        radius: root.borderRadius,
        boxWidth: root.widthInForce,
        boxHeight: root.heightInForce,
        fit: root.fit,
        devicePixelRatio: root.devicePixelRatio
    })
    readonly property bool composed: VantoImageSources.composesIntoBox(pictureStyle)
    readonly property real pictureAspect: picture.status === Image.Ready && picture.implicitHeight > 0
                                          ? picture.implicitWidth / picture.implicitHeight : NaN

    implicitWidth: {
        if (!isNaN(widthInForce))
            return widthInForce
        if (isNaN(pictureAspect))
            return 0
        if (!isNaN(heightInForce))
            return heightInForce * pictureAspect
        return Math.min(picture.implicitWidth / devicePixelRatio, layoutMaxWidth, layoutMaxHeight * pictureAspect)
    }
    implicitHeight: {
        if (!isNaN(heightInForce))
            return heightInForce
        if (isNaN(pictureAspect))
            return 0
        return implicitWidth / pictureAspect
    }

    NetworkImageSizeLookup {
        id: sizeLookup
        url: root.oneSideOpen ? root.url : ""
    }

    Image {
        id: picture
        objectName: "vantoPicture"
        anchors.fill: parent
        asynchronous: root.content === "network"
        // Network pictures are kept by the package's own memory cache.
        cache: root.content !== "network"
        smooth: true
        source: root.content === "asset" ? VantoImageSources.assetSource(root.asset, root.pictureStyle)
              : root.content === "network" ? VantoImageSources.networkSource(root.url, root.decodeSize, root.pictureStyle)
              : ""
        fillMode: root.composed || root.fit === "fill" ? Image.Stretch
                : root.fit === "cover" ? Image.PreserveAspectCrop : Image.PreserveAspectFit
        visible: status === Image.Ready
        opacity: root.fadeInDuration > 0 && status !== Image.Ready ? 0 : 1
        Behavior on opacity {
            enabled: root.fadeInDuration > 0
            NumberAnimation { duration: root.fadeInDuration }
        }
    }

    // Placeholder, error view or fallback over the picture's place.
    Loader {
        id: overlayLoader
        anchors.fill: parent
        sourceComponent: {
            if (root.content === "asset")
                return picture.status === Image.Error ? (root.errorBuilder || placeholderBox) : null
            if (root.content === "network") {
                if (picture.status === Image.Error)
                    return root.errorWidget || root.errorBuilder || (root.fallbackAsset !== "" ? fallbackPicture : placeholderBox)
                return picture.status === Image.Ready ? null : (root.placeholder || placeholderBox)
            }
            return root.fallbackAsset !== "" ? fallbackPicture : placeholderBox
        }
        onLoaded: {
            if (item.hasOwnProperty("url"))
                item.url = root.url
            if (item.hasOwnProperty("error"))
                item.error = root.errorString
        }
    }

    Component {
        id: placeholderBox
        Rectangle {
            objectName: "vantoPlaceholderBox"
            color: root.placeholderColor
            radius: root.circle ? Math.min(width, height) / 2 : root.borderRadius
        }
    }

    Component {
        id: fallbackPicture
        Image {
            objectName: "vantoFallbackPicture"
            smooth: true
            source: VantoImageSources.assetSource(root.fallbackAsset, root.pictureStyle)
            fillMode: picture.fillMode
        }
    }
}
