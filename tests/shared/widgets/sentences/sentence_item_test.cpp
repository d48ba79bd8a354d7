/*
 * Checks the sentence card: which word is framed, where the colours come from, what the covers
 * hide, and how the words wrap. Cards are made from QML text and their parts found by object name,
 * so the tests read colours and geometry from the real items. centredWrapPlacement is checked on
 * plain numbers, and the last test looks for the same centring on a card with real text. Text
 * sizes depend on the fonts at hand, so that test compares boxes with one another instead of
 * expecting fixed positions.
 */
#include "sentence_views_fixture.h"
#include "tests/shared/widgets/screenshot_dir.h"

#include "core/theme/color_text_parser.h"
#include "shared/widgets/sentences/centred_wrap.h"

#include <QColor>

namespace movra::shared {
namespace {

class SentenceItemTest : public test::WidgetWindow
{
protected:
    // A card of three words (the middle one without timing), with `extra`
    // properties.
    QQuickItem *makeCard(const QByteArray &extra)
    {
        // The words bring their own edge cases: spaces around the text, an unreadable text colour,
        // a missing beginTime, and grammar colours written as rgba, bare hex and rgb. `extra` must
        // not set a property already given here, because QML rejects a second value for the same
        // property.
        return makeFromText(
            "SentenceItem { width: 360; english: 'I like it.'; chinese: '我喜欢它。';"
            " words: [ { words: ' I ', wordsColor: '#FF0000', beginTime: 0, endTime: 200,"
            "            grammarBackgroundColor: 'rgba(0, 128, 255, 0.5)' },"
            "          { words: 'like', wordsColor: 'not a colour', grammarBackgroundColor: '00FF00' },"
            "          { words: 'it.', beginTime: 400, endTime: 600, grammarBackgroundColor: 'rgb(255,0,0)' } ];"
            + extra + " }");
    }
    static QQuickItem *part(QQuickItem *root, const QString &name) { return WidgetWindow::find(root, name); }
    static QQuickItem *word(QQuickItem *card, int index) { return part(card, QStringLiteral("sentenceWord%1").arg(index)); }
    // Box and text names repeat in each word, so they are searched below the word's own item and
    // not from the card.
    static QQuickItem *box(QQuickItem *card, int index) { return part(word(card, index), QStringLiteral("sentenceWordBox")); }
    static QQuickItem *text(QQuickItem *card, int index) { return part(word(card, index), QStringLiteral("sentenceWordText")); }
    // `border` is a grouped property with an object of its own, so reading its colour takes two
    // steps.
    static QColor borderColor(QQuickItem *box) { return box->property("border").value<QObject *>()->property("color").value<QColor>(); }
    static QColor color(QQuickItem *item, const char *name = "color") { return item->property(name).value<QColor>(); }
};

TEST_F(SentenceItemTest, HighlightNeedsTheCurrentSentenceAnUncoveredLineAndATiming)
{
    struct Case
    {
        const char *name;
        QByteArray props;
        int framed; // the word with the frame, -1 for none
    };
    // The first case meets all the conditions, and each later one breaks a single one: the timing,
    // the current sentence, or the uncovered English.
    const std::vector<Case> cases{
        {"current, spoken word timed", "isCurrent: true; highlightWordIndex: 2", 2},
        {"a word without beginTime is never framed", "isCurrent: true; highlightWordIndex: 1", -1},
        {"not the current sentence", "isCurrent: false; highlightWordIndex: 2", -1},
        {"English covered", "isCurrent: true; highlightWordIndex: 2; coverEnglish: true", -1},
    };
    for (const Case &c : cases) {
        std::unique_ptr<QQuickItem> card(makeCard(c.props));
        for (int i = 0; i < 3; ++i) {
            // All three words are compared with the frame colour, so a frame on a second word
            // fails the test as well.
            const bool framed = borderColor(box(card.get(), i)) == QColor(0xF9, 0x84, 0x3A);
            EXPECT_EQ(framed, i == c.framed) << c.name << ", word " << i;
        }
    }
}

TEST_F(SentenceItemTest, ColoursComeFromTheWordsAndGrammarNeverOnTheSpokenWord)
{
    // Word 0 is the spoken one and has a grammar colour too, so its transparent box shows that the
    // highlight wins over the grammar.
    std::unique_ptr<QQuickItem> card(makeCard("isCurrent: true; highlightWordIndex: 0; showGrammarColors: true"));
    EXPECT_EQ(text(card.get(), 0)->property("text").toString(), "I") << "trimmed";
    EXPECT_EQ(color(text(card.get(), 0)), QColor("#FF0000"));
    EXPECT_EQ(color(text(card.get(), 1)), QColor(0x1D, 0x1D, 0x1F)) << "an unreadable colour falls back to the title colour";
    EXPECT_EQ(color(box(card.get(), 0)), QColor(Qt::transparent)) << "the spoken word shows no grammar colour";
    // QColor does not read hex digits without a leading #, so the expected value comes from the
    // theme's own parser.
    EXPECT_EQ(color(box(card.get(), 1)), *core::parseRgbToHex(QStringLiteral("00FF00")));
    EXPECT_EQ(color(box(card.get(), 2)), QColor(255, 0, 0));

    std::unique_ptr<QQuickItem> plain(makeCard("objectName: 'plainCard'; showGrammarColors: false"));
    EXPECT_EQ(color(box(plain.get(), 1)), QColor(Qt::transparent));
}

TEST_F(SentenceItemTest, CoversHideTheTextButKeepTheHeight)
{
    std::unique_ptr<QQuickItem> open(makeCard("objectName: 'open'"));
    const double openHeight = open->height();
    std::unique_ptr<QQuickItem> covered(makeCard("objectName: 'covered'; coverEnglish: true; coverChinese: true"));
    // The covered texts are still laid out, only drawn with alpha 0, which is why both heights
    // agree.
    EXPECT_DOUBLE_EQ(covered->height(), openHeight);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(color(text(covered.get(), i)).alpha(), 0);
    QQuickItem *english = part(covered.get(), QStringLiteral("englishLine"));
    // The grey belongs to the line behind the words, whose own text is invisible.
    EXPECT_EQ(color(english), QColor(0xEA, 0xEB, 0xEB));
    EXPECT_EQ(color(part(covered.get(), QStringLiteral("chineseText"))).alpha(), 0);
}

TEST_F(SentenceItemTest, WithoutAWordListTheEnglishIsOnePlainText)
{
    std::unique_ptr<QQuickItem> card(makeFromText(
        "SentenceItem { width: 360; english: 'Good morning.'; chinese: '早上好。'; words: [] }"));
    QQuickItem *plain = part(card.get(), QStringLiteral("plainEnglish"));
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->isVisible());
    EXPECT_EQ(plain->property("text").toString(), "Good morning.");
    // With no word items the sentence does not appear a second time beside the plain text.
    EXPECT_EQ(word(card.get(), 0), nullptr);
}

TEST(CentredWrapTest, LinesBreakAtTheWidthAndCentreTheirBoxes)
{
    using Sizes = QList<QSizeF>;
    using Rects = QList<QRectF>;
    // The gaps are 5 between boxes and 3 between lines. In the break case 40 + 5 + 40 = 85 fits in
    // 90, but a third box would need 130, so it starts a line at 10 + 3 = 13. That line is 20
    // high, so its box of height 10 sits at 13 + 5 = 18. An exact fit, 45 + 5 + 50 = 100, does not
    // break.
    const struct
    {
        const char *name;
        Sizes sizes;
        double width;
        Rects expected;
    } cases[] = {
        {"nothing", {}, 100, {}},
        {"one line, the shorter box centred", {{10, 10}, {20, 20}}, 100, {{0, 5, 10, 10}, {15, 0, 20, 20}}},
        {"exactly the width stays on the line", {{45, 10}, {50, 10}}, 100, {{0, 0, 45, 10}, {50, 0, 50, 10}}},
        {"a break, the second line centred on its tallest",
         {{40, 10}, {40, 10}, {40, 20}, {10, 10}},
         90,
         {{0, 0, 40, 10}, {45, 0, 40, 10}, {0, 13, 40, 20}, {45, 18, 10, 10}}},
        {"a box wider than the line takes one of its own", {{120, 10}, {10, 10}}, 100, {{0, 0, 120, 10}, {0, 13, 10, 10}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(centredWrapPlacement(c.sizes, c.width, 5, 3), c.expected);
    }
}

// Words that wrap stand on their lines centred on one another, the taller
// AI button among them.
TEST_F(SentenceItemTest, WrappedWordsAreCentredLineByLine)
{
    std::unique_ptr<QQuickItem> card(makeFromText(
        "SentenceItem { width: 200; english: 'Where are you going this fine morning?'; chinese: '你去哪儿？';"
        " showAiIcon: true; aiIconSize: Qt.size(40, 40); fontSize: 16;"
        " words: [ { words: 'Where' }, { words: 'are' }, { words: 'you' }, { words: 'going' },"
        "          { words: 'this' }, { words: 'fine' }, { words: 'morning?' } ] }"));
    ASSERT_NE(card, nullptr);
    // Positions are read below, so pending layout work has to run first.
    test::processPending();
    QQuickItem *wrap = part(card.get(), QStringLiteral("sentenceWords"));
    ASSERT_NE(wrap, nullptr);
    QList<QQuickItem *> boxes;
    for (int i = 0; i < 7; ++i)
        boxes.append(word(card.get(), i));
    // The button is added after the seven words, and the checks on `boxes.back()` rely on that
    // order.
    boxes.append(part(card.get(), QStringLiteral("sentenceAiButton")));
    QList<double> lineTops;
    for (QQuickItem *box : boxes) {
        ASSERT_NE(box, nullptr);
        EXPECT_LE(box->x() + box->width(), wrap->width() + 0.5) << "inside the line";
    }
    // Boxes whose vertical spans overlap share a line and its centre.
    int lines = 1;
    for (qsizetype i = 1; i < boxes.size(); ++i) {
        QQuickItem *a = boxes[i - 1];
        QQuickItem *b = boxes[i];
        // Within a line x grows, so a box that is not to the right of the one before it has
        // started a new line. Centres are compared instead of tops, because the button is taller
        // than the words.
        if (b->x() > a->x()) {
            EXPECT_DOUBLE_EQ(a->y() + a->height() / 2, b->y() + b->height() / 2) << "boxes " << i - 1 << ", " << i;
        } else {
            ++lines;
        }
    }
    EXPECT_GE(lines, 2) << "the words wrap";
    QQuickItem *ai = boxes.back();
    EXPECT_GT(ai->height(), boxes.front()->height()) << "the AI button is the tallest";
    // This holds because the button is both the last box and the tallest, so its bottom edge is
    // that of the last line.
    EXPECT_DOUBLE_EQ(wrap->height(), ai->y() + ai->height()) << "the last line ends the words";
    test::saveScreenshot(window, "sentence-card-wrapped");
}

} // namespace
} // namespace movra::shared
