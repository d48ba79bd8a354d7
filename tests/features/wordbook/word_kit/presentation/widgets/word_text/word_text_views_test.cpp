/*
 * Drives the spelling, letter and phonetic QML views in a window. Each test makes a view from QML
 * text, finds its children by name, then sets properties or clicks and reads the result back as
 * properties. Changes that add or remove children are followed by processPending, while layout and
 * animation are awaited with runUntil. The tip test also installs a fake clock, so that its time
 * limit can be checked to the millisecond.
 */
#include "tests/features/wordbook/word_kit/presentation/widgets/word_text/kit_window.h"
#include "tests/shared/widgets/screenshot_dir.h"

#include "platform/async/clock.h"

#include <QColor>

namespace movra::features::wordbook {
namespace {

// The empty subclass gives these tests a suite name of their own while keeping the window set-up
// of the base.
class WordTextViewsTest : public test::KitWindow
{
};

TEST_F(WordTextViewsTest, SpellBoxesLookByResultThenFilledThenCurrent)
{
    QQuickItem *boxes = makeKitView(R"(
        SpellSpellBoxes {
            y: 100; width: 390
            boxCount: 5; texts: ["a", "p", "", "", ""]; cursorIndex: 2; result: -1
        })");
    // Later lines use the view without a check, so QML that fails to load has to end the test
    // here.
    ASSERT_NE(boxes, nullptr);
    // Collects the look of the five boxes by index. A box that is not found is listed as
    // "missing", so it shows up in the comparison instead of being dereferenced as null.
    auto looks = [&] {
        QStringList result;
        for (int i = 0; i < 5; ++i) {
            QQuickItem *box = find(boxes, QStringLiteral("spellBox%1").arg(i));
            result.append(box ? box->property("look").toString() : QStringLiteral("missing"));
        }
        return result;
    };
    const struct
    {
        // With the cursor on filled box 1 no box looks current, since filled goes before current.
        // A result of 1 or 2 colours the empty boxes as well.
        const char *name;
        int cursor;
        int result;
        QStringList looks;
    } cases[] = {
        {"cursor on the third", 2, -1, {"filled", "filled", "current", "empty", "empty"}},
        {"filled box under the cursor", 1, -1, {"filled", "filled", "empty", "empty", "empty"}},
        {"incorrect colours every box", 2, 2, {"incorrect", "incorrect", "incorrect", "incorrect", "incorrect"}},
        {"correct colours every box", 4, 1, {"correct", "correct", "correct", "correct", "correct"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // One view serves all the rows, so both properties are set each time and nothing carries
        // over from the row before.
        boxes->setProperty("cursorIndex", c.cursor);
        boxes->setProperty("result", c.result);
        EXPECT_EQ(looks(), c.looks);
    }
    // The last row left result at 1, which would hide the current look, so the state goes back
    // before the border is read.
    boxes->setProperty("cursorIndex", 2);
    boxes->setProperty("result", -1);
    QQuickItem *current = find(boxes, QStringLiteral("spellBox2"));
    EXPECT_EQ(current->property("borderColor").value<QColor>(), QColor(0xFFF9843A));
    EXPECT_EQ(current->property("borderWidth").toReal(), 2);
    // Laid out in a centred row.
    ASSERT_TRUE(test::runUntil([&] { return boxes->implicitHeight() > 0; }));
    // The space left of the first box must equal the space right of the last one, within one pixel
    // of rounding. Positions mean something here because the wait above lets the layout run first.
    QQuickItem *first = find(boxes, QStringLiteral("spellBox0"));
    QQuickItem *last = find(boxes, QStringLiteral("spellBox4"));
    EXPECT_NEAR(first->x(), 390 - (last->x() + last->width()), 1);
    test::saveScreenshot(window, "spell_boxes");

    // With no boxes the view hides itself, and the old box items have to be gone too, which needs
    // pending events to run.
    boxes->setProperty("boxCount", 0);
    test::processPending();
    EXPECT_FALSE(boxes->isVisible());
    EXPECT_EQ(find(boxes, QStringLiteral("spellBox0")), nullptr);
}

TEST_F(WordTextViewsTest, AUsedOptionLooksUsedAndStillReportsTaps)
{
    // The three options cover a valid colour, an absent one and an unreadable one. The uses list
    // is indexed by option, so its first entry puts option 0 in box 0 and the other two are free.
    // Taps are gathered in the view itself as "index:text".
    QQuickItem *options = makeKitView(R"(
        SpellOptions {
            property var taps: []
            y: 200; width: 390
            items: [{ text: "ap", colorText: "#E53935" }, { text: "ple" }, { text: "le", colorText: "bad" }]
            uses: [0, -1, -1]
            onTapped: function(index, text) { taps = taps.concat([index + ":" + text]) }
        })");
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(test::runUntil([&] { return options->implicitHeight() > 0; }));
    QQuickItem *used = find(options, QStringLiteral("spellOption0"));
    QQuickItem *free = find(options, QStringLiteral("spellOption1"));
    EXPECT_TRUE(used->property("used").toBool());
    EXPECT_FALSE(free->property("used").toBool());
    // Use shows in the face colour; the text of the used option still has its own colour, as the
    // next check proves.
    EXPECT_NE(find(used, QStringLiteral("spellOptionFace"))->property("color").value<QColor>(),
              find(free, QStringLiteral("spellOptionFace"))->property("color").value<QColor>());
    EXPECT_EQ(find(used, QStringLiteral("spellOptionText"))->property("color").value<QColor>(), QColor(0xFFE53935));
    // An absent and an unreadable colour text both take the secondary text colour.
    const QColor fallback = find(free, QStringLiteral("spellOptionText"))->property("color").value<QColor>();
    // The text item has the same name in each option, so option 2 is found first and the search
    // goes on inside it.
    EXPECT_EQ(find(find(options, QStringLiteral("spellOption2")), QStringLiteral("spellOptionText"))
                  ->property("color").value<QColor>(),
              fallback);
    // The used option is clicked first and must still report. What a tap on it means is left to
    // whoever handles the signal.
    click(used);
    click(free);
    EXPECT_EQ(options->property("taps").toStringList(), (QStringList{"0:ap", "1:ple"}));

    options->setProperty("items", QVariantList{});
    test::processPending();
    EXPECT_FALSE(options->isVisible());
}

TEST_F(WordTextViewsTest, TheTipShowsOnceForTwoQuickTapsAndNotWithoutAWord)
{
    // The fake clock has to be in place before the bar is made, so that the tip's time is taken
    // from it.
    platform::FakeClock clock;
    platform::ScopedClock scoped(clock);
    QQuickItem *bar = makeKitView(R"(
        SpellBottomBar {
            y: 600; width: 390
            includeBottomSafeArea: false
            tipWord: "apple"
        })");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->height(), bar->property("barHeight").toReal()) << "exactly 100 rpx without the inset";
    EXPECT_EQ(find(bar, QStringLiteral("spellTipBubble")), nullptr);

    click(find(bar, QStringLiteral("spellTipSlot")));
    // The bubble item appears through event processing, hence the wait. The fake clock stands
    // still meanwhile, so none of the 1200 ms is used up.
    ASSERT_TRUE(test::runUntil([&] { return find(bar, QStringLiteral("spellTipBubble")) != nullptr; }));
    QQuickItem *bubble = find(bar, QStringLiteral("spellTipBubble"));
    EXPECT_EQ(find(bubble, QStringLiteral("tipBubbleWord"))->property("text").toString(), QStringLiteral("apple"));
    // The bubble's bottom is 170 rpx above the bar's bottom.
    QQuickItem *host = find(bar, QStringLiteral("spellTipBubbleHost"));
    // y grows downwards, so a smaller bottom edge means the host ends higher than the bar does.
    EXPECT_LT(host->y() + host->height(), bar->height());

    clock.advance(std::chrono::milliseconds(600));
    click(find(bar, QStringLiteral("spellTipSlot")));
    // The same item must still be there: a tip that had been started again could have replaced it.
    EXPECT_EQ(find(bar, QStringLiteral("spellTipBubble")), bubble) << "the second tap starts nothing";
    // 600 + 599 is 1199 ms after the first tap, so the tip must still show; the next millisecond
    // ends it.
    clock.advance(std::chrono::milliseconds(599));
    EXPECT_TRUE(bar->property("tipShowing").toBool());
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(bar->property("tipShowing").toBool()) << "hidden 1200 ms after the first tap";
    // tipShowing turns false as soon as the clock passes the limit, but the bubble item goes
    // later, when events are processed.
    ASSERT_TRUE(test::runUntil([&] { return find(bar, QStringLiteral("spellTipBubble")) == nullptr; }));

    // With an empty word a tap must leave both the flag and the bubble untouched.
    bar->setProperty("tipWord", QString());
    click(find(bar, QStringLiteral("spellTipSlot")));
    EXPECT_FALSE(bar->property("tipShowing").toBool());
    EXPECT_EQ(find(bar, QStringLiteral("spellTipBubble")), nullptr);
}

TEST_F(WordTextViewsTest, SpellBarSlotsFollowTheirFlags)
{
    // Each signal appends its name to one list, so the final comparison checks the order as well
    // as the number of calls.
    QQuickItem *bar = makeKitView(R"(
        SpellBottomBar {
            property var calls: []
            y: 600; width: 390
            onDrawer: calls = calls.concat(["drawer"])
            onKeyboard: calls = calls.concat(["keyboard"])
            onConfirm: calls = calls.concat(["confirm"])
            onNext: calls = calls.concat(["next"])
        })");
    ASSERT_NE(bar, nullptr);
    // The drawer wins when both left flags are set, as in the first row. The right slot is never
    // empty: confirm takes the place of next.
    const struct
    {
        bool drawer, keyboard, confirm;
        const char *left;
        const char *right;
    } cases[] = {
        {true, true, false, "spellDrawerButton", "spellNextButton"},
        {false, true, true, "spellKeyboardButton", "spellConfirmButton"},
        {false, false, false, nullptr, "spellNextButton"},
    };
    QStringList expected;
    for (const auto &c : cases) {
        bar->setProperty("showDrawer", c.drawer);
        bar->setProperty("showKeyboard", c.keyboard);
        bar->setProperty("showConfirm", c.confirm);
        test::processPending();
        // Both left buttons exist even when hidden, so they can be asked for visibility. A null
        // left name makes the expected value false for both.
        for (const char *name : {"spellDrawerButton", "spellKeyboardButton"})
            EXPECT_EQ(find(bar, QString::fromLatin1(name))->isVisible(), c.left && qstrcmp(name, c.left) == 0) << name;
        EXPECT_EQ(find(bar, QStringLiteral("spellConfirmButton"))->isVisible(), c.confirm);
        EXPECT_EQ(find(bar, QStringLiteral("spellNextButton"))->isVisible(), !c.confirm);
        if (c.left) {
            click(find(bar, QString::fromLatin1(c.left)));
            expected.append(c.drawer ? "drawer" : "keyboard");
        }
        // Over the three rows the clicks add up to drawer, next, keyboard, confirm, next.
        click(find(bar, QString::fromLatin1(c.right)));
        expected.append(c.confirm ? "confirm" : "next");
    }
    EXPECT_EQ(bar->property("calls").toStringList(), expected);
    // The empty left slot keeps its width.
    EXPECT_GT(find(bar, QStringLiteral("spellLeftSlot"))->width(), 0);
}

TEST_F(WordTextViewsTest, LetterWordPiecesTakeTheirColoursAndBlinkOnANewIndex)
{
    // The second piece has no colour and takes the word's own. The third asks for the light blue
    // and gets the darker one.
    QQuickItem *word = makeKitView(R"(
        LetterWordText {
            y: 300; width: 390
            fontSize: 30; wrap: true
            color: "#262626"
            pieces: [{ wordsLetter: "ap", wordsSymbolColor: "#E53935" }, { wordsLetter: "p" },
                     { wordsLetter: "le", wordsSymbolColor: "#42a5f5" }]
        })");
    ASSERT_NE(word, nullptr);
    const QColor expected[] = {QColor(0xFFE53935), QColor(0xFF262626), QColor(0xFF1E88E5)};
    for (int i = 0; i < 3; ++i) {
        QQuickItem *piece = find(word, QStringLiteral("letterWordPiece%1").arg(i));
        ASSERT_NE(piece, nullptr) << i;
        EXPECT_EQ(piece->property("color").value<QColor>().rgba(), expected[i].rgba()) << i;
    }
    EXPECT_EQ(word->property("blinkOpacity").toReal(), 1);
    word->setProperty("blinkIndex", 2);
    // Waits for the fade to get under way. Piece 2 must then be partly transparent while piece 0
    // keeps full alpha.
    ASSERT_TRUE(test::runUntil([&] { return word->property("blinkOpacity").toReal() < 1; }));
    EXPECT_LT(find(word, QStringLiteral("letterWordPiece2"))->property("color").value<QColor>().alphaF(), 1);
    EXPECT_EQ(find(word, QStringLiteral("letterWordPiece0"))->property("color").value<QColor>().alphaF(), 1);
    // The opacity comes back to 1 by itself, with blinkIndex still at 2.
    ASSERT_TRUE(test::runUntil([&] { return word->property("blinkOpacity").toReal() == 1; }));

    // One line with spans, and the plain word without pieces.
    word->setProperty("wrap", false);
    test::processPending();
    QQuickItem *line = find(word, QStringLiteral("letterWordLine"));
    ASSERT_NE(line, nullptr);
    // In one line the colours sit inside the rich text as alpha, red, green and blue, so the
    // darker blue appears as ff followed by 1e88e5.
    EXPECT_TRUE(line->property("text").toString().contains(QStringLiteral("#ff1e88e5")));
    // Without pieces the view falls back to the plain word, held by a different item.
    word->setProperty("pieces", QVariant());
    word->setProperty("word", QStringLiteral("apple"));
    test::processPending();
    EXPECT_EQ(find(word, QStringLiteral("letterWordPlain"))->property("text").toString(), QStringLiteral("apple"));
}

TEST_F(WordTextViewsTest, PhoneticLineAndEmptyPhonetic)
{
    QQuickItem *phonetic = makeKitView(R"(
        PhoneticSymbolText {
            pieces: [{ letterSymbol: "æp" }, { letterSymbol: "əl" }]
        })");
    ASSERT_NE(phonetic, nullptr);
    const QString text = phonetic->property("text").toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("<font"))) << text.toStdString();
    // The opening slash carries a space, while the last piece has none before the closing slash,
    // which is a span of its own.
    EXPECT_TRUE(text.contains(QStringLiteral(">/ </font>")));
    EXPECT_TRUE(text.contains(QStringLiteral(">əl</font>")));
    EXPECT_TRUE(text.endsWith(QStringLiteral(">/</font>")));
    // With neither pieces nor a phonetic string the text is empty, without even the slashes.
    phonetic->setProperty("pieces", QVariantList{});
    phonetic->setProperty("phonetic", QString());
    EXPECT_EQ(phonetic->property("text").toString(), QString());
}

TEST_F(WordTextViewsTest, BlankStudyPhoneticSegmentsTakeNoRoom)
{
    QQuickItem *phonetic = makeKitView(R"(
        WordLearningStudyPhonetic { segments: [{ text: "  " }] })");
    ASSERT_NE(phonetic, nullptr);
    // Two spaces count as blank, so no segment item is made. The icon stays, and taps are off.
    EXPECT_EQ(child(phonetic, "studyPhoneticSegment0"), nullptr);
    EXPECT_NE(child(phonetic, "studyPhoneticIcon"), nullptr);
    EXPECT_FALSE(phonetic->property("tapEnabled").toBool());
}

} // namespace
} // namespace movra::features::wordbook
