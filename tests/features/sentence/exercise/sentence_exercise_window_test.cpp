// The gap fill and the result page in the application's router against the
// in-process stand-in, sounds on fake players: a sentence of the stand-in's
// cases page solved after one wrong chip and moved on from, and the result
// page opened by a push that answers true for "再来一次" and nothing for
// "返回课文". Screenshots at the three window sizes go to
// $MOVRA_SCREENSHOT_DIR when it is set.

#include "features/sentence/exercise/exercise_success_page.h"
#include "features/sentence/exercise/gap_fill_page.h"
#include "features/sentence/exercise/sentence_exercise_qml.h"

#include "shared/widgets/accessibility_hints.h"
#include "tests/features/wordbook/wordbook_window_test.h"
#include "tests/support/await_task.h"

#include <QQuickItem>

namespace movra::features::sentence::exercise {
namespace {

// Drives the gap fill page and the result page in a real window: taps go through the scene, and
// what follows is read from the page object, the visible items and the log of the fake players.
// Taps, routes and sounds take effect later, so each expected change is polled with a time limit
// before the next step relies on it. The fixture's helpers hold no state of their own; they read
// the scene and the log anew on each call. The push tests keep the task of the push and await it
// after the tap that closes the page.
class SentenceExerciseWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    void SetUp() override
    {
        showSignedIn([this](QQmlEngine &engine) { registerSentenceExerciseQml(engine, app); },
                     wordbook::test::WindowSound::fakePlayersOverLoopback);
    }
    // Leaving the tested page by a route change and then running pending work lets it close while
    // the fixture's members still exist.
    void TearDown() override
    {
        router().go(QStringLiteral("/wordbook"));
        movra::test::processPending();
    }

    // One visible item is enough. Items of that name that exist but are hidden do not count, so a
    // negative check also holds for a card that is merely invisible.
    bool shown(const QString &name) const
    {
        for (QQuickItem *item : scene.findAll(name))
            if (item->isVisible())
                return true;
        return false;
    }
    // The log is searched from its start, so a sound loaded earlier in the same test also matches.
    // The part is matched anywhere in the call: "success.mp3" would also be found in
    // "letter_success.mp3", so the two are looked for in different tests.
    bool loaded(const QString &part) const
    {
        for (const QString &call : log->calls)
            if (call.startsWith(QLatin1String("load ")) && call.contains(part))
                return true;
        return false;
    }
    // The property is read by name; if an item has none, the invalid QVariant turns into false and
    // the item counts as not running.
    bool confettiRunning() const
    {
        for (QQuickItem *item : scene.findAll(QStringLiteral("exerciseSuccessConfetti")))
            if (item->isVisible() && item->property("running").toBool())
                return true;
        return false;
    }
    // An unset variable and an empty one both read as an empty array, and then nothing is drawn or
    // written.
    void shoot(const QString &name)
    {
        const QByteArray folder = qgetenv("MOVRA_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            scene.screenshotEverySize(QString::fromUtf8(folder), name);
    }
};

TEST_F(SentenceExerciseWindowTest, ASentenceSolvedAfterAWrongChipMovesOnToTheNext)
{
    SentenceGapFillPage *page = openPage<SentenceGapFillPage>(
        QStringLiteral("/sentence/gap-filling-short?unitId=1&bookId=1&pageId=8801"), QStringLiteral("gapFillPage"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(movra::test::runUntil([&] { return shown(QStringLiteral("gapOption0_0")); }, 10'000));
    ASSERT_TRUE(movra::test::runUntil([&] { return page->playing(); }, 10'000));
    // The cursor is an index into the sentence's word list, not the number of the blank: the first
    // blank is word 2 and the second is word 5.
    EXPECT_EQ(page->cursorIndex(), 2);

    // "can't" is offered first but belongs to the second blank.
    scene.tap(QStringLiteral("gapOption0_0"));
    // A wrong pick is kept as the index of its chip, here 0, and the cursor stays on the blank
    // until a right chip resets it to -1.
    ASSERT_TRUE(movra::test::runUntil([&] { return page->selectWordIndex() == 0; }, 5'000));
    EXPECT_TRUE(movra::test::runUntil([&] { return loaded(QStringLiteral("failure-1.mp3")); }, 5'000));
    EXPECT_FALSE(page->playing());
    shoot(QStringLiteral("gap-fill-wrong-pick"));

    // Chip names carry over from blank to blank: gapOption0_0 is wrong for word 2 here and right
    // for word 5 a few lines down.
    scene.tap(QStringLiteral("gapOption0_1"));
    ASSERT_TRUE(movra::test::runUntil([&] { return page->cursorIndex() == 5; }, 5'000));
    EXPECT_EQ(page->selectWordIndex(), -1);
    EXPECT_TRUE(movra::test::runUntil([&] { return loaded(QStringLiteral("letter_success.mp3")); }, 5'000));
    scene.tap(QStringLiteral("gapOption0_0"));
    // Cursor -1 with the index still 0 is the short state between the last blank filled and the
    // move to the next sentence, so both are tested in one condition.
    ASSERT_TRUE(movra::test::runUntil([&] { return page->cursorIndex() == -1 && page->currentIndex() == 0; }, 5'000));
    EXPECT_TRUE(movra::test::runUntil([&] { return loaded(QStringLiteral("success-1.mp3")); }, 5'000));
    const auto *state = page->shown();
    ASSERT_NE(state, nullptr);
    // Word 2 was filled rightly in the end but keeps the wrong colour because of its first pick;
    // word 5 was right at once.
    EXPECT_EQ(state->sentences[0].wordList->at(2).wordsColor, kWrongColor);
    EXPECT_EQ(state->sentences[0].wordList->at(5).wordsColor, kRightColor);

    // 1.5 s later the next sentence, which plays.
    ASSERT_TRUE(movra::test::runUntil([&] { return page->currentIndex() == 1; }, 10'000));
    ASSERT_TRUE(movra::test::runUntil([&] { return page->playing(); }, 10'000));

    // Going back by hand shows the first sentence in its solved state for the screenshot.
    page->swipeTo(0);
    ASSERT_TRUE(movra::test::runUntil([&] { return page->currentIndex() == 0; }, 5'000));
    shoot(QStringLiteral("gap-fill-solved"));
}

TEST_F(SentenceExerciseWindowTest, TheResultPageAnswersTrueForAgainAndNothingForBack)
{
    router::ExerciseSuccessParams dictation;
    dictation.timeInterval = 75;
    dictation.spaceCount = 12;
    dictation.maxRightCount = 5;
    // The push returns a task that finishes when the page closes, so it is kept and awaited only
    // after the tap.
    auto again = pushExerciseSuccess(router(), dictation);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("exerciseSuccessPage"), 10'000));
    ASSERT_TRUE(movra::test::runUntil([&] { return shown(QStringLiteral("exerciseSuccessStat2")); }, 5'000));
    EXPECT_EQ(scene.textOf(QStringLiteral("exerciseSuccessHeading")), QStringLiteral("完美无缺"));
    EXPECT_TRUE(movra::test::runUntil([&] { return loaded(QStringLiteral("success.mp3")); }, 5'000));
    EXPECT_TRUE(movra::test::runUntil([&] { return confettiRunning(); }, 5'000));
    shoot(QStringLiteral("exercise-success-three-cards"));
    scene.tap(QStringLiteral("exerciseSuccessAgain"));
    EXPECT_EQ(movra::test::await(std::move(again)), std::optional<bool>(true));

    router::ExerciseSuccessParams recital;
    recital.timeInterval = 3725;
    recital.spaceCount = 6;
    recital.countLabel = QStringLiteral("句子数");
    recital.showCombo = false;
    recital.skippedCount = 2;
    // With reduced motion no confetti, once the page has shown its frames.
    struct ReducedMotion
    {
        // The setting lives in a shared instance, so the destructor puts it back even when a
        // failing ASSERT leaves the test early.
        ReducedMotion() { shared::AccessibilityHints::instance().setReduceMotion(true); }
        ~ReducedMotion() { shared::AccessibilityHints::instance().setReduceMotion(false); }
    } reducedMotion;
    auto back = pushExerciseSuccess(router(), recital);
    // Without the combo the cards end at index 1. Waiting for that last card first gives the
    // negative checks below a page that is really there.
    ASSERT_TRUE(movra::test::runUntil([&] { return shown(QStringLiteral("exerciseSuccessStat1")); }, 10'000));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("exerciseSuccessStat1"), 10'000));
    movra::test::processPending();
    EXPECT_FALSE(confettiRunning());
    EXPECT_FALSE(shown(QStringLiteral("exerciseSuccessStat2")));
    // The skipped count goes into the line: 2 gives "还有 2 句没做".
    EXPECT_EQ(scene.textOf(QStringLiteral("exerciseSuccessLine")), QStringLiteral("还有 2 句没做"));
    shoot(QStringLiteral("exercise-success-two-cards"));
    scene.tap(QStringLiteral("exerciseSuccessBack"));
    // Back closes the page without a result, which differs from an answer of false.
    EXPECT_EQ(movra::test::await(std::move(back)), std::nullopt);
}

} // namespace
} // namespace movra::features::sentence::exercise
