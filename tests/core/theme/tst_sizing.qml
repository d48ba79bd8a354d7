import QtQuick
import QtTest
import Movra.Core.Sizing

TestCase {
    name: "Sizing"

    Item {
        id: box
        width: Sizing.rpx(750)
        height: Sizing.calcWidth(80, { landscapeVue: 30 })
    }

    function init() { windowStub.resize(400, 800) }

    function test_bindings_follow_the_window() {
        compare(Sizing.rpx(28), 14)
        compare(box.width, 400)
        compare(box.height, 40)
        windowStub.resize(1000, 700) // tablet landscape
        compare(Sizing.isPadLandscape, true)
        compare(box.width, 1000)
        compare(box.height, 30 * 1000 / 1200)
        compare(Sizing.rpx(28), 14)
        compare(Sizing.landscapeRpx(100), 50)
        windowStub.resize(700, 900) // tablet portrait
        compare(box.height, 80 * 700 / 1200)
        compare(Sizing.unitSelectBgAsset, "assets/image/bg/unit-select/bg-portrait.png")
    }

    function test_adapter_operations() {
        windowStub.resize(500, 800)
        compare(Sizing.dw(30, 20, 30), 20 * 500 / 375)
        compare(Sizing.rpxModel(40, 30), 15)
        compare(Sizing.calcWidth(104, { phoneVue: 47 }), 23.5)
        compare(Sizing.rpxAt(30, 0), 0)
    }

    function test_page_background_resources_exist() {
        const image = Qt.createQmlObject('import QtQuick; Image {}', this)
        image.source = Sizing.pageBgUrl("read-detal")
        compare(image.status, Image.Ready)
        verify(image.sourceSize.height > image.sourceSize.width) // phone picture
        image.destroy()
    }

    function test_measuring_texts() {
        const empty = Sizing.measureMaxSingleLineTextSize([], Qt.font({ pixelSize: 14 }))
        compare(empty.width, 0)
        compare(empty.height, 0)
        const one = Sizing.measureMaxSingleLineTextSize(["词"], Qt.font({ pixelSize: 14 }))
        const two = Sizing.measureMaxSingleLineTextSize(["词", "单词本"], Qt.font({ pixelSize: 14 }))
        verify(two.width > one.width)
        verify(two.height > 0)
    }

    function test_use_before_configuration_is_an_error() {
        ignoreWarning(/Sizing is used before the screen-size adapter is configured/)
        ignoreWarning(/Sizing is used before the screen-size adapter is configured/)
        windowStub.unconfigure()
        let failed = false
        try { Sizing.rpx(28) } catch (e) { failed = true }
        verify(failed)
    }
}
