/*
 * Table-driven tests pin which texts the colour parsers accept, what they make of each one, and
 * which texts give no value. Rows pass through text() into parseHexColor, letterSymbolColor,
 * parseRgbToHex or parseCssLinearGradient, and the original text is printed with a failure. The
 * parsers keep results in caches that outlive a single test, so the cache test clears them before
 * it counts entries and again when it is done.
 */
#include "core/theme/color_text_parser.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace movra::core;

namespace {

// Wraps a literal as a present value: text("") is an empty string that exists, a different input
// from std::nullopt, and the tables test both.
std::optional<QString> text(const char *s) { return QString::fromUtf8(s); }

TEST(ParseHexColor, Forms)
{
    const struct
    {
        std::optional<QString> text;
        // Written as 0xAARRGGBB. Six digits get alpha FF, so "1E88E5" becomes 0xFF1E88E5, while
        // eight digits bring their own alpha.
        std::optional<QRgb> expected;
    } cases[] = {
        {text("  #1e88e5 "), 0xFF1E88E5},
        {text("1E88E5"), 0xFF1E88E5},
        {text("80FF0000"), 0x80FF0000}, // alpha first
        {text("#FFF"), std::nullopt},
        {text("##123456"), std::nullopt},
        {text("#12345G"), std::nullopt},
        {text("#1234567"), std::nullopt},
        {text(""), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        const auto color = parseHexColor(c.text);
        const std::string label = c.text.value_or(QStringLiteral("<none>")).toStdString();
        // Must stop the test on a mismatch: the dereference of c.expected below relies on both
        // sides having a value.
        ASSERT_EQ(color.has_value(), c.expected.has_value()) << label;
        if (color) {
            EXPECT_EQ(color->rgba(), *c.expected) << label;
        }
    }
}

TEST(LetterSymbolColor, MapsTheServerBlueAndFallsBack)
{
    // Differs from the other expected colours in the table, so a row that expects 0xFF123456 can
    // pass only through the fallback.
    const QColor fallback = QColor::fromRgba(0xFF123456);
    // The server's 42A5F5 maps to 1E88E5 in either letter case and with "#" signs anywhere, even
    // inside the digits. Other valid hex such as FF5722 passes through unchanged; unreadable or
    // absent text gives the fallback.
    const struct
    {
        std::optional<QString> text;
        QRgb expected;
    } cases[] = {
        {text("#42a5f5"), 0xFF1E88E5},
        {text("42A5F5"), 0xFF1E88E5},
        {text("#42#a5F5"), 0xFF1E88E5},
        {text("FF5722"), 0xFFFF5722},
        {text("blue"), 0xFF123456},
        {std::nullopt, 0xFF123456},
    };
    for (const auto &c : cases)
        EXPECT_EQ(letterSymbolColor(c.text, fallback).rgba(), c.expected)
            << c.text.value_or(QStringLiteral("<none>")).toStdString();
}

TEST(ParseRgbToHex, FunctionsAndHexForms)
{
    // Channels are clamped and rounded: 300 becomes 255, 127.5 becomes 128 and 0.4 becomes 0, but
    // a negative channel rejects the text. An alpha of 7 is clamped to 1. Six hex digits get alpha
    // 0.18 here, not full opacity as in parseHexColor.
    const struct
    {
        const char *text;
        bool ok;
        int r, g, b;
        double alpha;
    } cases[] = {
        {"rgba(255, 128, 0, 0.5)", true, 255, 128, 0, 0.5},
        {"rgb(300,0,0)", true, 255, 0, 0, 1.0},
        {"  rgb( 127.5 , 0.4 , 3 )  ", true, 128, 0, 3, 1.0},
        {"rgba(1,2,3,7)", true, 1, 2, 3, 1.0},
        {"#FF0000", true, 255, 0, 0, 0.18},
        {"FF000080", true, 255, 0, 0, 128 / 255.0}, // alpha last
        {"#FFFF", false, 0, 0, 0, 0},
        {"GGGGGG", false, 0, 0, 0, 0},
        {"rgb(1,2)", false, 0, 0, 0, 0},
        {"rgb(-1,2,3)", false, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        const auto color = parseRgbToHex(text(c.text));
        ASSERT_EQ(color.has_value(), c.ok) << c.text;
        // Rows that must fail carry zeros only to fill the struct, so there is nothing to compare.
        if (!color)
            continue;
        EXPECT_EQ(color->red(), c.r) << c.text;
        EXPECT_EQ(color->green(), c.g) << c.text;
        EXPECT_EQ(color->blue(), c.b) << c.text;
        // The tolerance allows for QColor's 16-bit alpha, yet still catches rounding to 8 bits:
        // 0.5 would then come back as 128/255, about 0.502.
        EXPECT_NEAR(color->alphaF(), c.alpha, 1e-4) << c.text;
    }
    EXPECT_FALSE(parseRgbToHex(std::nullopt));
}

void expectPoint(QPointF actual, QPointF expected, const char *what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
}

TEST(ParseCssLinearGradient, Gradients)
{
    const QColor red(255, 0, 0);
    const QColor green(0, 255, 0);
    const QColor blue(0, 0, 255);
    using G = AppLinearGradient;
    // The expected stops run from 0 to 1. Where the text starts later or ends earlier, the edge
    // colour is repeated: 20% and 80% give 0, 0.2, 0.8, 1 with red and blue doubled. A stop that
    // lies before its predecessor is dropped, as green at 30% after red at 50%, and 150% is cut to
    // 1. A diagonal such as "to top right" runs straight up.
    const struct
    {
        const char *text;
        QPointF begin, end;
        QList<QColor> colors;
        QList<qreal> stops;
    } cases[] = {
        {"linear-gradient(90deg, rgba(255,0,0,1) 20%, rgba(0,0,255,1) 80%)", G::centerLeft, G::centerRight,
         {red, red, blue, blue}, {0, 0.2, 0.8, 1}},
        {"linear-gradient(to right, rgb(255,0,0), rgb(0,0,255))", G::centerLeft, G::centerRight, {red, blue},
         {0, 1}},
        {"linear-gradient(rgb(255,0,0))", G::topCenter, G::bottomCenter, {red, red}, {0, 1}},
        {"linear-gradient(rgb(255,0,0) 50%, rgb(0,255,0) 30%, rgb(0,0,255) 70%)", G::topCenter, G::bottomCenter,
         {red, red, blue, blue}, {0, 0.5, 0.7, 1}},
        {"linear-gradient(180deg, rgb(255,0,0), rgb(0,255,0) 50%, rgb(0,0,255))", G::topCenter, G::bottomCenter,
         {red, green, blue}, {0, 0.5, 1}},
        {"linear-gradient(0deg, rgb(255,0,0) 0%, rgb(0,0,255) 150%)", G::bottomCenter, G::topCenter,
         {red, blue}, {0, 1}},
        {"linear-gradient(to top right,\n rgb(255,0,0), rgb(0,0,255))", G::bottomCenter, G::topCenter,
         {red, blue}, {0, 1}},
        {"  linear-gradient (to left, rgb(255,0,0), rgb(0,0,255))  ", G::centerRight, G::centerLeft, {red, blue},
         {0, 1}},
    };
    for (const auto &c : cases) {
        const auto g = parseCssLinearGradient(text(c.text));
        ASSERT_TRUE(g) << c.text;
        expectPoint(g->begin, c.begin, c.text);
        expectPoint(g->end, c.end, c.text);
        EXPECT_EQ(g->colors, c.colors) << c.text;
        // Equal lengths are required before the loop reads both lists by the same index.
        ASSERT_EQ(g->stops.size(), c.stops.size()) << c.text;
        for (qsizetype i = 0; i < c.stops.size(); ++i)
            EXPECT_NEAR(g->stops.at(i), c.stops.at(i), 1e-9) << c.text;
    }
}

TEST(ParseCssLinearGradient, TextsWithoutAGradient)
{
    // Hex colours do not count inside a gradient, although parseRgbToHex reads them on their own.
    for (const char *t : {"linear-gradient(90deg, #FF0000, #0000FF)", "radial-gradient(rgb(1,2,3), rgb(4,5,6))",
                          "rgb(1,2,3)", "linear-gradient(to right)", ""})
        EXPECT_FALSE(parseCssLinearGradient(text(t))) << t;
    EXPECT_FALSE(parseCssLinearGradient(std::nullopt));
}

TEST(ColorTextCaches, HoldAtMost256EntriesAndCacheEmptyResults)
{
    // Earlier tests in the same process may have filled the caches, and the counts below need an
    // empty start.
    clearColorTextCaches();
    // An absent text is answered without a cache entry.
    parseHexColor(std::nullopt);
    EXPECT_EQ(colorTextCacheSizes().hex, 0);
    parseHexColor(text("not a colour"));
    parseHexColor(text("not a colour"));
    // A failed parse is stored like a successful one, so the repeated text finds its entry and the
    // count stays at 1.
    EXPECT_EQ(colorTextCacheSizes().hex, 1);

    clearColorTextCaches();
    // Pads each number to six hex digits, from "000000" to "0000ff", which gives 256 distinct
    // valid keys and fills the cache exactly to its limit.
    for (int i = 0; i < 256; ++i)
        parseHexColor(QStringLiteral("%1").arg(i, 6, 16, QLatin1Char('0')));
    EXPECT_EQ(colorTextCacheSizes().hex, 256);
    EXPECT_EQ(parseHexColor(text("0000ff"))->rgba(), 0xFF0000FFu); // a hit keeps the cache
    EXPECT_EQ(colorTextCacheSizes().hex, 256);
    // This key lies outside the range filled above, so it is the 257th. The full cache is dropped
    // as a whole, not entry by entry, and only the new result remains.
    EXPECT_EQ(parseHexColor(text("abcdef"))->rgba(), 0xFFABCDEFu); // a miss empties it first
    EXPECT_EQ(colorTextCacheSizes().hex, 1);

    // The rgb cache keys on the trimmed text.
    parseRgbToHex(text("rgb(1,2,3)"));
    parseRgbToHex(text("  rgb(1,2,3) "));
    // Also shows that the caches are separate: the hex lookups since the last clear added nothing
    // here.
    EXPECT_EQ(colorTextCacheSizes().rgb, 1);
    clearColorTextCaches();
}

} // namespace
