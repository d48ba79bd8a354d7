/*
 * Tests the C++ side of coloured word text, without a view. Variant lists are parsed into pieces,
 * pieces turn into colours or coloured spans, spans turn into rich text, and a gate turns index
 * changes into blink signals. The helper pieceMap builds the input maps, and joinedText flattens
 * spans so that wording can be checked apart from colour.
 */
#include "features/wordbook/word_kit/presentation/widgets/word_text/blink_index_gate.h"
#include "features/wordbook/word_kit/presentation/widgets/word_text/word_pieces.h"

#include <QVariantMap>

#include <gtest/gtest.h>

#include <vector>

namespace movra::features::wordbook {
namespace {

// An invalid colour leaves its key out of the map. A null wrapped by QVariant::fromValue(nullptr)
// is still valid, so that key is written with a null value, and both forms can be tested.
QVariantMap pieceMap(const char *letters, QVariant color, const char *symbol = nullptr)
{
    QVariantMap map{{QStringLiteral("wordsLetter"), QString::fromUtf8(letters)}};
    if (color.isValid())
        map.insert(QStringLiteral("wordsSymbolColor"), color);
    if (symbol)
        map.insert(QStringLiteral("letterSymbol"), QString::fromUtf8(symbol));
    return map;
}

TEST(WordPieceColors, EachPieceTakesItsColourTheFallbackOrTheDarkerBlue)
{
    const QColor fallback(0xFF262626);
    // The light blue is swapped for 0xFF1E88E5 in either letter case and with or without the hash.
    // Eight digits are read alpha first, so #80FF0000 is a half-transparent red.
    const struct
    {
        QVariant colorText;
        QColor expected;
    } cases[] = {
        {QStringLiteral("#E53935"), QColor(0xFFE53935)},
        {QVariant(), fallback},                                   // absent
        {QVariant::fromValue(nullptr), fallback},                 // null
        {QStringLiteral("#42a5f5"), QColor(0xFF1E88E5)},
        {QStringLiteral("42A5F5"), QColor(0xFF1E88E5)},
        {QStringLiteral("not a colour"), fallback},
        {QStringLiteral("#80FF0000"), QColor::fromRgba(0x80FF0000)},
    };
    QVariantList pieces;
    for (const auto &c : cases)
        pieces.append(pieceMap("ab", c.colorText));
    const QList<QColor> colors = wordPieceColors(wordPiecesFrom(pieces), fallback);
    // The loop below indexes both lists by the same number, so a size mismatch has to end the test
    // here.
    ASSERT_EQ(colors.size(), std::size(cases));
    for (qsizetype i = 0; i < colors.size(); ++i)
        EXPECT_EQ(colors[i].rgba(), cases[i].expected.rgba()) << "case " << i;
}

TEST(WordPieceColors, BadListsGiveNoPiecesAndBadEntriesEmptyOnes)
{
    EXPECT_TRUE(wordPiecesFrom(QVariant()).isEmpty());
    EXPECT_TRUE(wordPiecesFrom(QStringLiteral("apple")).isEmpty());
    EXPECT_TRUE(wordPiecesFrom(QVariant(3)).isEmpty());
    // An entry that is not a map still takes a position, as an empty piece, so the piece after it
    // keeps index 1. A blink index would otherwise point at the wrong letters.
    const QList<WordPiece> pieces = wordPiecesFrom(QVariantList{QVariant(7), pieceMap("pl", QVariant())});
    ASSERT_EQ(pieces.size(), 2);
    EXPECT_EQ(pieces[0].letters, QString());
    EXPECT_FALSE(pieces[0].color.has_value());
    EXPECT_EQ(pieces[1].letters, QStringLiteral("pl"));
}

TEST(WordPieceSpans, LetterSpansEscapeTextAndFadeOnlyTheBlinkingPiece)
{
    const QVariantList pieces{pieceMap("a<", QStringLiteral("#FF0000")), pieceMap("pp", QStringLiteral("#00FF00")),
                              pieceMap("le", QVariant())};
    // Piece 1 blinks at opacity 0.25. A quarter of 255 rounds to 64, hex 40, which is the leading
    // alpha byte of the second font colour below.
    const QList<ColoredSpan> spans = letterSpans(wordPiecesFrom(pieces), QColor(Qt::black), 1, 0.25);
    ASSERT_EQ(spans.size(), 3);
    EXPECT_EQ(spans[0].color.alphaF(), 1.0);
    EXPECT_NEAR(spans[1].color.alphaF(), 0.25, 0.01);
    EXPECT_EQ(spans[2].color.alphaF(), 1.0);
    // The piece text is escaped before it goes between the tags. An unescaped "a<" would open a
    // tag and swallow what follows.
    EXPECT_EQ(styledSpanText(spans), QStringLiteral("<font color=\"#ffff0000\">a&lt;</font>"
                                                    "<font color=\"#4000ff00\">pp</font>"
                                                    "<font color=\"#ff000000\">le</font>"));
}

QString joinedText(const QList<ColoredSpan> &spans)
{
    QString text;
    for (const ColoredSpan &span : spans)
        text += span.text;
    return text;
}

TEST(WordPieceSpans, PhoneticLineSpacesBetweenPiecesAndNoneBeforeTheLastSlash)
{
    const QColor base(0xFF666666);
    const struct
    {
        // Pieces win over the phonetic string, which is shown between slashes when there are no
        // pieces. A piece without a symbol still brings its separator, so "/ ", an empty symbol, a
        // space, "b" and "/" give two spaces in "/  b/".
        const char *name;
        QVariantList pieces;
        const char *phonetic;
        const char *expected;
    } cases[] = {
        {"two pieces", {pieceMap("ap", QStringLiteral("#FF0000"), "æp"), pieceMap("ple", QVariant(), "əl")},
         "ˈæpəl", "/ æp əl/"},
        {"one piece", {pieceMap("cat", QVariant(), "kæt")}, "", "/ kæt/"},
        {"absent symbol", {pieceMap("a", QVariant()), pieceMap("b", QVariant(), "b")}, "", "/  b/"},
        {"no pieces", {}, "ˈæpəl", "/ˈæpəl/"},
        {"nothing at all", {}, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<ColoredSpan> spans = phoneticSpans(wordPiecesFrom(c.pieces), QString::fromUtf8(c.phonetic), base);
        EXPECT_EQ(joinedText(spans), QString::fromUtf8(c.expected));
        // The last case gives no spans, and front() or back() on an empty list is undefined.
        if (!spans.isEmpty()) {
            EXPECT_EQ(spans.front().color, base);
            EXPECT_EQ(spans.back().color, base);
        }
    }
    const QList<ColoredSpan> coloured = phoneticSpans(
        wordPiecesFrom(QVariantList{pieceMap("ap", QStringLiteral("#FF0000"), "æp"), pieceMap("ple", QVariant(), "əl")}),
        QString(), base);
    // Two slashes and two pieces make four spans, so the space between the pieces shares a span
    // with a neighbour.
    ASSERT_EQ(coloured.size(), 4);
    EXPECT_EQ(coloured[1].color, QColor(0xFFFF0000));
    EXPECT_EQ(coloured[2].color, base);
}

TEST(BlinkIndexGate, BlinksOncePerNewIndexOfZeroOrMore)
{
    const struct
    {
        const char *name;
        // A repeated index is ignored, but a negative one clears the memory: in 2, -1, 2 the last
        // 2 counts as new again and gives the second blink.
        std::vector<int> indexes;
        int blinks;
    } cases[] = {
        {"1 then 2", {1, 2}, 2},
        {"2 twice", {2, 2}, 1},
        {"none", {-1, -1}, 0},
        {"back to a played index after a stop", {2, -1, 2}, 2},
        {"0 counts", {0}, 1},
        {"below -1", {-5}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own gate, because an index remembered from the case before could
        // suppress the first blink.
        BlinkIndexGate gate;
        int blinks = 0;
        QObject::connect(&gate, &BlinkIndexGate::blink, [&] { ++blinks; });
        for (int index : c.indexes)
            gate.setIndex(index);
        EXPECT_EQ(blinks, c.blinks);
    }
}

} // namespace
} // namespace movra::features::wordbook
