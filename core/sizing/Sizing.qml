pragma Singleton
import QtQml
import Movra.Core.Sizing

// Design-unit sizes for views: Sizing.rpx(28), Sizing.calcWidth(80, { landscapeVue: 30 }),
// Sizing.dw(30, 20, 30). Every function reads `units`, so a binding that calls
// one is re-evaluated when the window or its layout mode changes.
QtObject {
    readonly property var units: SizingBackend.units

    readonly property real windowWidth: units.width
    readonly property real windowHeight: units.height
    readonly property bool isPad: units.isPad
    readonly property bool isPhonePortrait: units.isPhonePortrait
    readonly property bool isPadPortrait: units.isPadPortrait
    readonly property bool isPadLandscape: units.isPadLandscape

    function rpx(v) { return SizingBackend.rpx(units, v) }
    function rpxAt(v, width) { return SizingBackend.rpxAt(v, width) }
    // options: { phoneVue, landscapeVue, pageWidth }, each optional
    function calcWidth(v, options) { return SizingBackend.calcWidth(units, v, options || {}) }
    // options: { landscape, pageWidth }, each optional
    function landscapeRpx(v, options) { return SizingBackend.landscapeRpx(units, v, options || {}) }
    function dw(v, phone, landscapeW) { return SizingBackend.dw(units, v, phone, landscapeW) }
    function dh(v, phone, landscapeH) { return SizingBackend.dh(units, v, phone, landscapeH) }
    function dr(v, phone, landscapeR) { return SizingBackend.dr(units, v, phone, landscapeR) }
    function rpxModel(tablet, phone) { return SizingBackend.rpxModel(units, tablet, phone) }
    function calcScreenWidth(width) { return SizingBackend.calcScreenWidth(units, width) }

    // Page backgrounds: the asset path for the current layout mode, and its
    // resource URL for an Image.
    function pageBgAsset(family) { return SizingBackend.pageBgAsset(units, family) }
    function pageBgUrl(family) { return "qrc:/" + pageBgAsset(family) }
    readonly property string studyDetailBgAsset: pageBgAsset("study-detail")
    readonly property string otherBgAsset: pageBgAsset("other")
    readonly property string aiReadBgAsset: pageBgAsset("ai-read")
    readonly property string studyPlanBgAsset: pageBgAsset("plan-index")
    readonly property string readDetailBgAsset: pageBgAsset("read-detal")
    readonly property string studyListBgAsset: pageBgAsset("study-list")
    readonly property string planListBgAsset: pageBgAsset("plan-list")
    readonly property string changeBookBgAsset: pageBgAsset("change-book")
    readonly property string unitSelectBgAsset: pageBgAsset("unit-select")

    // The widest single-line width and the tallest line over the texts in a font.
    function measureMaxSingleLineTextSize(texts, font) {
        return SizingBackend.measureMaxSingleLineTextSize(texts, font)
    }
}
