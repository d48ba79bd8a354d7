// The typed-text limit in visible characters: the rule on its own over a
// table of scripts and edits, then the text input dialog's field fed by an
// input method (composition and commit), as a pupil's keyboard feeds it.

#include "sentence_views_fixture.h"

#include "shared/widgets/dialogs/app_text_input_dialog.h"
#include "shared/widgets/text_length_limit.h"

#include <QInputMethodEvent>

namespace movra::shared {
namespace {

// Joins the copies without a separator, so neighbouring pieces may combine. Zero times gives an
// empty text.
QString repeatText(const QString &piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Compares visible characters with the length QString would report in UTF-16 units. The joined
// family is three emoji of two units and two joiners, 8 units in all, yet it counts as 1.
TEST(TextLengthLimitTest, CountsWhatThePupilSees)
{
    struct Case
    {
        const char *name;
        QString text;
        int length;
    };
    // The two flags are four regional letters in a row with nothing between them, so the count has
    // to pair them from the left. In the accent case "a" carries two marks, so five units count as
    // 2.
    const Case cases[] = {
        {"ascii", QStringLiteral("abc"), 3},
        {"cjk", QStringLiteral("你好吗"), 3},
        {"emoji outside the basic plane", QStringLiteral("😀😀"), 2},
        {"flags are pairs of regional letters", QStringLiteral("🇨🇳🇬🇧"), 2},
        {"combining accents stay with their letter", QStringLiteral("e\u0301a\u0300\u0323"), 2},
        {"a joined family", QStringLiteral("👨\u200D👩\u200D👧"), 1},
        {"a skin tone", QStringLiteral("👍🏽"), 1},
        {"empty", QString(), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(visibleLength(c.text), c.length) << c.name;
}

// Text over the limit is taken from just before the caret, where the insertion ended, and the tail
// behind it is kept. Example: "cd" in "abcdefgh" is replaced by "XYZW", giving "abXYZWefgh" with
// the caret at 6. That is ten characters with a limit of 8, so "ZW" goes, which leaves "abXYefgh"
// with the caret at 4.
TEST(TextLengthLimitTest, CutsTheInsertionAtTheCaret)
{
    const QString emoji = QStringLiteral("😀");
    const QString flag = QStringLiteral("🇨🇳");
    const QString accented = QStringLiteral("e\u0301");
    struct Case
    {
        const char *name;
        // Its own length matters too: a text already over the limit may keep that length or
        // shrink, but not grow. With a limit of 8, going from 12 to 13 letters is cut back to 12,
        // while 11 is accepted.
        QString before;
        QString edited;
        // Counted in UTF-16 units, as the field reports it, so the caret after eight emoji is at
        // 16.
        int cursor;
        // Counted in visible characters, unlike the caret.
        int limit;
        // The text that remains and the caret within it, in units again. Cutting one emoji moves
        // the caret back by two.
        LimitedText result;
    };
    const std::vector<Case> cases{
        {"ascii, a ninth letter refused", "abcdefgh", "abcdefghi", 9, 8, {"abcdefgh", 8}},
        {"cjk, a ninth character refused", "一二三四五六七八", "一二三四五六七八九", 9, 8, {"一二三四五六七八", 8}},
        {"eight emoji fit in eight", repeatText(emoji, 7), repeatText(emoji, 8), 16, 8, {repeatText(emoji, 8), 16}},
        {"a ninth emoji refused whole", repeatText(emoji, 8), repeatText(emoji, 9), 18, 8, {repeatText(emoji, 8), 16}},
        {"eight flags fit", repeatText(flag, 7), repeatText(flag, 8), 32, 8, {repeatText(flag, 8), 32}},
        {"an accent on the eighth letter fits", "abcdefge", "abcdefg" + accented, 9, 8, {"abcdefg" + accented, 9}},
        {"a ninth accented letter refused", repeatText(accented, 8), repeatText(accented, 9), 18, 8,
         {repeatText(accented, 8), 16}},
        {"paste past ten keeps its head", "abc", "abc0123456789", 13, 10, {"abc0123456", 10}},
        {"paste in the middle keeps the tail", "abcd", "ab0123456789cd", 12, 10, {"ab012345cd", 8}},
        {"paste of emoji never splits a pair", "abcdefg", "abcdefg" + emoji + emoji, 11, 8, {"abcdefg" + emoji, 9}},
        {"a pasted selection replacement", "abcdefgh", "abXYZWefgh", 6, 8, {"abXYefgh", 4}},
        {"200 and a paste of five", repeatText("w", 199), repeatText("w", 199) + "hello", 204, 200,
         {repeatText("w", 199) + "h", 200}},
        {"a longer text is kept, but does not grow", repeatText("x", 12), repeatText("x", 13), 13, 8,
         {repeatText("x", 12), 12}},
        {"deleting from a longer text is allowed", repeatText("x", 12), repeatText("x", 11), 11, 8,
         {repeatText("x", 11), 11}},
        {"inside the limit nothing changes", "ab", "ab" + emoji, 4, 10, {"ab" + emoji, 4}},
        {"a caret past the end is held at the end", "ab", "abc", 7, 10, {"abc", 3}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(limitTypedText(c.before, c.edited, c.cursor, c.limit), c.result) << c.name;
}

class TextLengthLimitFieldTest : public test::WidgetWindow
{
protected:
    // Looked up anew on each call, so it needs an open dialog.
    QQuickItem *field() { return WidgetWindow::find(test::openDialog(), QStringLiteral("textInputField")); }
    // Stands in for one step of an input method: the preedit is the composition still being typed,
    // and the commit is the text that is final.
    void sendInput(const QString &preedit, const QString &commit)
    {
        QInputMethodEvent event(preedit, {});
        // A null commit means that there is none, and the event then changes only the composition.
        if (!commit.isNull())
            event.setCommitString(commit);
        // Delivered directly to the field and handled before the call returns. The pending events
        // are processed afterwards, so that reactions to the change have run before a test reads
        // the field.
        QCoreApplication::sendEvent(field(), &event);
        test::processPending();
    }
};

TEST_F(TextLengthLimitFieldTest, TheTextDialogCountsVisibleCharactersAndCutsOnlyCommittedText)
{
    auto shown = test::startTask(AppTextInputDialog::show({.title = QStringLiteral("新增单元"), .maxLength = 10}));
    ASSERT_TRUE(test::runUntil([] { return test::openDialog() != nullptr; }));
    ASSERT_NE(field(), nullptr);
    field()->forceActiveFocus();

    // Ten emoji are twenty units: maximumLength would stop at five.
    sendInput(QString(), repeatText(QStringLiteral("😀"), 9));
    // Nine visible characters in 18 units, which leaves room for one more.
    EXPECT_EQ(field()->property("text").toString(), repeatText(QStringLiteral("😀"), 9));
    // A composition past the limit is shown as it is typed, not cut.
    sendInput(QStringLiteral("nihao"), QString());
    EXPECT_EQ(field()->property("text").toString(), repeatText(QStringLiteral("😀"), 9));
    // Its commit is cut at the caret.
    sendInput(QString(), QStringLiteral("你好"));
    EXPECT_EQ(field()->property("text").toString(), repeatText(QStringLiteral("😀"), 9) + QStringLiteral("你"));
    // The caret stood at 18 units, and the one character that was let in takes a single unit. The
    // commit would have made eleven characters, so its second one is dropped.
    EXPECT_EQ(field()->property("cursorPosition").toInt(), 19);

    click(WidgetWindow::find(test::openDialog(), QStringLiteral("textInputConfirm")));
    EXPECT_EQ(shown.result(), repeatText(QStringLiteral("😀"), 9) + QStringLiteral("你"));
}

} // namespace
} // namespace movra::shared
