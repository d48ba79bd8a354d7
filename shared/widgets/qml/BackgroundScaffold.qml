import QtQuick
import Movra.Core.Theme
import Movra.Core.Layout
import Movra.Shared.Widgets
import Movra.VantoImage

// The frame of a full page: the body (the default property) under an
// optional top bar and above an optional bottom bar, over a background
// picture, gradient or colour, with side drawers and an overlay over it all.
//
// The background: backgroundGradient (a Theme gradient) wins over the
// pictures, backgroundUrl (a network picture, through the picture package's
// caches) over backgroundImage; either
// lies on backgroundColor. While a new picture loads the previous one stays;
// a picture that fails to load leaves the colour. With contentLift the
// scaffold slides up by that many pixels (240 ms, ease-out cubic; a later
// change moves on from where it is; at once with reduced motion).
Item {
    id: page
    objectName: "backgroundScaffold"

    property url backgroundImage
    property string backgroundUrl
    property var backgroundGradient: null
    property color backgroundColor: Theme.colors.pageBackground
    // "fitWidth", "fill", "cover" or "contain"; aligned to the top centre.
    property string backgroundFit: "fitWidth"
    property Item appBar: null
    default property alias body: bodyHost.data
    property Item overlay: null
    property Item bottomBar: null
    property Item drawer: null
    property Item endDrawer: null
    property bool safeTop: false
    property bool safeBottom: false
    property bool resizeForKeyboard: true
    property bool dismissKeyboardOnTap: false
    // A number lifts the scaffold; undefined leaves it in place.
    property var contentLift: undefined

    readonly property url pictureSource: backgroundUrl.length > 0 ? backgroundUrl : backgroundImage
    readonly property bool hasGradient: backgroundGradient !== null && backgroundGradient !== undefined
                                        && backgroundGradient.colors !== undefined
                                        && backgroundGradient.colors.length > 0
    readonly property bool hasBackground: hasGradient || pictureSource.toString().length > 0
    readonly property bool lifted: typeof contentLift === "number"
    // The lift shown now (animated towards contentLift).
    property real shownLift: 0

    // Told when a drawer opens (true) or closes (false).
    signal drawerToggled(bool opened)

    function openDrawer() { if (drawer !== null) startDrawer.item.open() }
    function openEndDrawer() { if (endDrawer !== null) finishDrawer.item.open() }
    function closeDrawers() {
        if (startDrawer.item)
            startDrawer.item.close()
        if (finishDrawer.item)
            finishDrawer.item.close()
    }

    Behavior on shownLift {
        enabled: !AccessibilityHints.reduceMotion
        NumberAnimation {
            objectName: "contentLiftAnimation"
            duration: 240
            easing.type: Easing.OutCubic
        }
    }

    Rectangle {
        id: backgroundLayer
        objectName: "scaffoldBackground"
        visible: page.hasBackground
        anchors.fill: parent
        color: page.backgroundColor
        clip: true

        // Made only for a gradient: an idle canvas still paints a picture
        // of the whole page.
        Loader {
            id: gradientBox
            objectName: "scaffoldGradient"
            anchors.fill: parent
            active: page.hasGradient
            visible: page.hasGradient
            sourceComponent: Canvas {
                id: gradientCanvas
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    if (!page.hasGradient)
                        return
                    const g = page.backgroundGradient
                    const paint = ctx.createLinearGradient((g.begin.x + 1) / 2 * width, (g.begin.y + 1) / 2 * height,
                                                           (g.end.x + 1) / 2 * width, (g.end.y + 1) / 2 * height)
                    for (let i = 0; i < g.colors.length; ++i)
                        paint.addColorStop(g.resolvedStops[i], g.colors[i])
                    ctx.fillStyle = paint
                    ctx.fillRect(0, 0, width, height)
                }
                onWidthChanged: requestPaint()
                onHeightChanged: requestPaint()
                Connections {
                    target: page
                    function onBackgroundGradientChanged() { gradientCanvas.requestPaint() }
                }
            }
        }

        // Two pictures take turns: the next one loads hidden and replaces the
        // shown one only when it is ready.
        Item {
            id: pictures
            anchors.fill: parent
            visible: !page.hasGradient
            property int front: 0
            readonly property url wanted: page.pictureSource

            function show(index) {
                front = index
                const other = index === 0 ? pictureB : pictureA
                other.source = ""
            }
            function load() {
                const next = front === 0 ? pictureB : pictureA
                const shown = front === 0 ? pictureA : pictureB
                if (wanted === shown.source && shown.status === Image.Ready)
                    return
                next.source = wanted
            }
            onWantedChanged: load()
            Component.onCompleted: load()

            BackgroundPicture {
                id: pictureA
                objectName: "scaffoldPictureA"
                shown: pictures.front === 0
                onStatusChanged: pictures.settle(pictureA, 0)
            }
            BackgroundPicture {
                id: pictureB
                objectName: "scaffoldPictureB"
                shown: pictures.front === 1
                onStatusChanged: pictures.settle(pictureB, 1)
            }
            function settle(picture, index) {
                if (picture.source.toString().length === 0 || picture.source !== wanted)
                    return
                if (picture.status === Image.Ready) {
                    show(index)
                } else if (picture.status === Image.Error) {
                    // A failed picture draws nothing: the colour shows.
                    show(index)
                }
            }
        }
    }

    Rectangle {
        id: scaffold
        objectName: "scaffold"
        width: parent.width
        height: parent.height
        color: page.hasBackground ? Theme.colors.transparent : page.backgroundColor
        transform: Translate { objectName: "scaffoldLift"; y: -page.shownLift }

        readonly property real keyboard: page.resizeForKeyboard ? WindowInsets.keyboardInset : 0

        Item {
            id: appBarHost
            objectName: "scaffoldAppBar"
            width: parent.width
            height: page.appBar !== null ? page.appBar.height : 0
        }
        Item {
            id: bodyHost
            objectName: "scaffoldBody"
            y: appBarHost.height + (page.safeTop && page.appBar === null ? WindowInsets.statusBarHeight : 0)
            width: parent.width
            height: Math.max(0, bottomBarHost.y - y
                             - (page.safeBottom && page.bottomBar === null ? WindowInsets.bottomSafeHeight : 0))

            TapHandler {
                enabled: page.dismissKeyboardOnTap
                gesturePolicy: TapHandler.ReleaseWithinBounds
                grabPermissions: PointerHandler.CanTakeOverFromAnything | PointerHandler.ApprovesTakeOverByAnything
                onTapped: scaffold.forceActiveFocus()
            }
        }
        Item {
            id: bottomBarHost
            objectName: "scaffoldBottomBar"
            width: parent.width
            height: page.bottomBar !== null ? page.bottomBar.height : 0
            y: parent.height - scaffold.keyboard - height
        }
    }

    // A side drawer is made with the first drawer item the page gives (most
    // pages have none) and kept from then on, as its content is.
    Loader {
        id: startDrawer
    }
    Loader {
        id: finishDrawer
    }
    function adoptDrawer(host, item) {
        if (item !== null && host.item === null)
            host.setSource("ScaffoldDrawer.qml", {scaffold: page, trailing: host === finishDrawer})
        if (host.item)
            host.item.contentItem = item
    }

    Item {
        id: overlayHost
        objectName: "scaffoldOverlay"
        anchors.fill: parent
    }

    function place(item, host, fill) {
        if (item === null)
            return
        item.parent = host
        item.width = Qt.binding(function() { return host.width })
        if (fill)
            item.height = Qt.binding(function() { return host.height })
    }
    onAppBarChanged: place(appBar, appBarHost, false)
    onBottomBarChanged: place(bottomBar, bottomBarHost, false)
    onOverlayChanged: place(overlay, overlayHost, true)
    onDrawerChanged: adoptDrawer(startDrawer, drawer)
    onEndDrawerChanged: adoptDrawer(finishDrawer, endDrawer)
    Component.onCompleted: {
        shownLift = Qt.binding(function() { return page.lifted ? page.contentLift : 0 })
        place(appBar, appBarHost, false)
        place(bottomBar, bottomBarHost, false)
        place(overlay, overlayHost, true)
        adoptDrawer(startDrawer, drawer)
        adoptDrawer(finishDrawer, endDrawer)
    }

    // One picture of the background: a network address through AppImage (the
    // package's caches), anything else through Image; application assets
    // ("qrc:/...") through the package's asset provider, which keeps the
    // decoded picture for the next page (Qt's own cache drops it).
    component BackgroundPicture: Item {
        id: backgroundPicture
        property bool shown: false
        property url source
        readonly property bool network: /^https?:/.test(source.toString())
        readonly property string asset: /^qrc:/.test(source.toString()) ? source.toString().replace(/^qrc:\/*/, "") : ""
        // The network picture's view and its size lookup are made only for
        // a network address: most pages have none.
        readonly property var remoteImage: remote.item ? remote.item.image : null
        readonly property var coverLookup: coverSize.item
        readonly property bool coverFound: coverLookup !== null && coverLookup.found
        readonly property int status: source.toString().length === 0 ? Image.Null
                                      : network ? (remoteImage ? remoteImage.status : Image.Null) : local.status
        readonly property real aspect: network ? (remoteImage ? remoteImage.pictureAspect : NaN)
                                       : local.implicitHeight > 0 ? local.implicitWidth / local.implicitHeight : NaN
        readonly property bool fitsWidth: page.backgroundFit === "fitWidth"
        // "fill" and "cover" need the box's height too: a picture wider than
        // the box is decoded wider than it, as its proportions ask.
        readonly property bool needsHeight: page.backgroundFit === "fill" || page.backgroundFit === "cover"
        readonly property real decodeWidth: needsHeight && coverFound
                                            ? Math.max(width, height * coverLookup.pixelWidth / coverLookup.pixelHeight)
                                            : width

        visible: shown && status === Image.Ready
        anchors.horizontalCenter: parent.horizontalCenter
        y: 0
        width: parent.width
        height: fitsWidth && aspect > 0 ? parent.width / aspect : parent.height

        Image {
            id: local
            anchors.fill: parent
            source: backgroundPicture.network ? ""
                    : backgroundPicture.asset !== "" ? VantoImageSources.assetSource(backgroundPicture.asset, {})
                    : backgroundPicture.source
            fillMode: page.backgroundFit === "fill" || backgroundPicture.fitsWidth ? Image.Stretch
                      : page.backgroundFit === "cover" ? Image.PreserveAspectCrop
                      : Image.PreserveAspectFit
            verticalAlignment: Image.AlignTop
            horizontalAlignment: Image.AlignHCenter
            asynchronous: true
        }
        Loader {
            id: coverSize
            active: backgroundPicture.network && backgroundPicture.needsHeight
            sourceComponent: NetworkImageSizeLookup {
                url: backgroundPicture.source.toString()
            }
        }
        // Decoded at the shown size, once the box has one.
        Loader {
            id: remote
            anchors.fill: parent
            active: backgroundPicture.network
            sourceComponent: AppImage {
                objectName: "scaffoldNetworkPicture"
                url: backgroundPicture.width > 0
                     && (!backgroundPicture.needsHeight || (backgroundPicture.coverLookup !== null
                                                            && backgroundPicture.coverLookup.finished))
                     ? backgroundPicture.source.toString() : ""
                layoutMaxWidth: backgroundPicture.decodeWidth
                fit: page.backgroundFit === "fill" || backgroundPicture.fitsWidth ? "fill"
                     : page.backgroundFit === "cover" ? "cover" : "contain"
            }
        }
    }
}
