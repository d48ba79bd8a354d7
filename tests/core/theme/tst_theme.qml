import QtQuick
import QtTest
import Movra.Core.Theme

TestCase {
    name: "Theme"

    Item {
        id: box
        width: Theme.metrics.v(14, 16)
        height: Theme.textStyles.body.size
    }

    function test_tokens_styles_and_gradients() {
        compare(Theme.skin, "light")
        compare(Theme.colors.textTitle, Qt.color("#262626"))
        compare(Theme.colors.exportShadow, Qt.color("#40a38566"))
        compare(Theme.textStyles.body.color, Qt.color("#666666"))
        compare(box.height, 14)
        compare(Theme.textStyles.pageTitle.font.family, "Inter")
        compare(Theme.textStyles.storeStyles.length, 7)
        compare(Theme.textStyles.rankStyles[0].color, Qt.color("#e1ab28"))

        const brand = Theme.gradients.brandGradient
        compare(brand.colors.length, 2)
        compare(brand.colors[0], Qt.color("#ff9a3d"))
        compare(brand.begin, Qt.point(-1, 0))
        compare(brand.resolvedStops, [0, 1])
        compare(Theme.gradients.crimsonBandGradient.stops, [0, 0.5, 1])
        compare(Theme.gradients.evaluationColors.accuracy, Qt.color("#ffa500"))
        compare(Theme.gradients.creamCardDecoration.top.width, 1)
        compare(Theme.gradients.cardGradients.length, 7)
        compare(Theme.gradients.readingCourseAccent, Qt.color("#fb8a3b"))
        compare(Theme.gradients.teamBannerReverse.colors[0], Qt.color("#7ebbff"))
        compare(Theme.dividerColor, Qt.rgba(0xda / 255, 0xda / 255, 0xda / 255, 77 / 255))
    }

    function test_colour_texts() {
        compare(Theme.parseHexColor(" #1e88e5 "), Qt.color("#1e88e5"))
        verify(Theme.parseHexColor("#FFF") === undefined)
        verify(Theme.parseHexColor(undefined) === undefined)
        compare(Theme.letterSymbolColor("42a5f5", "black"), Qt.color("#1e88e5"))
        compare(Theme.letterSymbolColor(null, "black"), Qt.color("black"))
        fuzzyCompare(Theme.parseRgbToHex("rgba(255, 128, 0, 0.5)").a, 0.5, 0.001)
        const g = Theme.parseCssLinearGradient("linear-gradient(90deg, rgba(255,0,0,1) 20%, rgba(0,0,255,1) 80%)")
        compare(g.colors.length, 4)
        compare(g.stops, [0, 0.2, 0.8, 1])
        verify(Theme.parseCssLinearGradient("linear-gradient(#fff, #000)") === undefined)
    }

    function test_big_words_switch_metrics() {
        verify(Theme.metrics.bigOnly(2) === undefined)
        Theme.bigWords = true
        tryCompare(box, "width", 16, 2000)
        compare(Theme.metrics.bigOnly(2), 2)
        compare(Theme.metrics.phoneticButtonBorder("red").width, 2)
        Theme.bigWords = false
        tryCompare(box, "width", 14, 2000)
    }
}
