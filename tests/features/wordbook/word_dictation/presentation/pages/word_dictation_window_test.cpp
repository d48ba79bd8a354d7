// The dictation page in the application's router against the in-process
// stand-in, logged in, its sounds on the fake player and its pauses on the
// fake clock: manual mode with the word hidden, the settings sheet acting on
// the page, and the skeleton. Screenshots go to the build folder's
// screenshots/ when the platform can draw.

#include "features/wordbook/word_dictation/data/word_dictation_loader.h"
#include "features/wordbook/word_dictation/presentation/pages/word_dictation_page.h"
#include "features/wordbook/word_dictation/presentation/pages/word_dictation_qml.h"
#include "features/wordbook/word_dictation/presentation/widgets/dictation_complete_dialog.h"

#include "tests/features/wordbook/dialog_text_sizes.h"
#include "tests/features/wordbook/skeleton_bones.h"
#include "tests/features/wordbook/wordbook_window_test.h"

#include "core/sizing/size_units.h"
#include "platform/async/clock.h"
#include "tools/api_stand_in/word_learning_stand_in.h"

#include <QQuickItem>
#include <QTest>

namespace movra::features::wordbook::word_dictation {
namespace {

// A test sets up its conditions first, either a stored form or a rule on the server, and only then
// routes to the page. From there it acts through the scene's buttons and judges by two sources:
// the page object's maps and the items present in the scene. Sounds and pauses do not advance by
// themselves; drive() has to push them on.
class WordDictationWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    void SetUp() override
    {
        showSignedIn([this](QQmlEngine &engine) { registerWordDictationQml(engine, app); });
        params.selectType = router::FastSelectType::bookUnit;
        params.bookId = 102;
        params.bookType = 1;
        params.wordsType = 1;
        params.courseId = tools::kWordLearningSampleCourse;
    }
    void TearDown() override
    {
        // Mirrors open(): the fake clock is installed before the page is routed to and taken off
        // after it is left, so the page spends its whole life on one clock.
        returnHome(QStringLiteral("wordDictationPage"));
        leaveFakeClock();
    }

    // Waits twice, for the page item and then for its first word, since the item exists while the
    // words still load. A failure is recorded and gives nullptr, which does not stop the caller,
    // so callers need their own ASSERT on the result.
    WordDictationPage *open()
    {
        // The page's pauses on the fake clock, from here on.
        runOnFakeClock();
        router().open(params.toLocation(router::WordDictationParams::path()));
        if (!scene.waitFor(QStringLiteral("wordDictationPage"), 10'000)) {
            ADD_FAILURE() << "not shown at " << router().currentUri().toStdString();
            return nullptr;
        }
        QQuickItem *item = scene.find(QStringLiteral("wordDictationPage"));
        // A missing or foreign "model" ends as a null page, and the check below tests that first,
        // so the polling lambda does not run on a null pointer.
        auto *page = item ? qobject_cast<WordDictationPage *>(item->property("model").value<QObject *>()) : nullptr;
        if (!page || !movra::test::runUntil([&] { return shown(page, "hasWord").toBool(); }, 10'000)) {
            ADD_FAILURE() << "no word";
            return nullptr;
        }
        return page;
    }
    // A key that is not in the map gives an invalid QVariant, which reads as false or 0. A
    // misspelt key therefore looks like a real "not playing" or "first word".
    static QVariant shown(WordDictationPage *page, const char *key)
    {
        return page->playback().value(QString::fromLatin1(key));
    }
    bool visible(const QString &name) const { return !scene.findAll(name).empty(); }
    // Counts log entries that contain "load ", so the number only grows as sounds are loaded and
    // can serve as a position in the log.
    int loads() const { return static_cast<int>(log->calls.filter(QStringLiteral("load ")).size()); }
    // Plays every sound to its end and lets the pauses pass until `done`.
    bool drive(const std::function<bool()> &done)
    {
        // The number of loads already dealt with. With one load logged, the first poll sees 1 > 0
        // and ends the clip; the next sees 1 > 1 fail and turns to the timers, so a clip is not
        // finished twice. It starts at 0 in each call, so a clip already playing is ended too.
        int answered = 0;
        return movra::test::runUntil(
            [&] {
                if (done())
                    return true;
                // A clip ends once it plays; only the newest load sounds.
                if (loads() > answered && !players.empty() && players.back()->isPlaying()) {
                    // Taken before finish(): if ending the clip starts the next load at once, that
                    // load must still count as unanswered.
                    answered = loads();
                    players.back()->finish();
                } else if (clock.pendingTimers() > 0) {
                    // One timer for each poll, so done() is asked between two pauses and the drive
                    // stops at the first state that satisfies it.
                    clock.fireNext();
                }
                return false;
            },
            20'000);
    }
    void shoot(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_DICTATION_SCREENSHOT_DIR), name);
    }

    platform::FakeClock &clock = fakeClock();
    router::WordDictationParams params;
};

TEST_F(WordDictationWindowTest, ManualModeStepsByItsButtonsAndTheWordCanBeHidden)
{
    // Stored before open(), because the checks right after it expect the page to come up in manual
    // mode already.
    WordDictationLoader::saveForm({.syllable = true, .automatic = false, .interval = 5, .times = 1});
    WordDictationPage *page = open();
    ASSERT_TRUE(page);
    EXPECT_FALSE(visible(QStringLiteral("playPreviousButton")));
    EXPECT_FALSE(visible(QStringLiteral("playToggleButton")));
    EXPECT_TRUE(visible(QStringLiteral("dictationReplay")));
    shoot(QStringLiteral("dictation-manual"));

    // The flag in the page's view map turns first; the word item is then awaited separately, as it
    // may leave the scene later than the flag changes.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("playWordsButton"), 0,
                               [&] { return !page->view().value(QStringLiteral("eyesShow")).toBool(); }));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("dictationWordView")));
    EXPECT_TRUE(visible(QStringLiteral("dictationPlayPicture")));
    shoot(QStringLiteral("dictation-hidden"));

    // The next-word button plays the next word once.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("dictationNextWord"), 0,
                               [&] { return shown(page, "currentIndex").toInt() == 1; }));
    // Stepping on starts playback, and with one pass in manual mode it has to come to rest. If it
    // ran on, drive() would use up its time and return false.
    ASSERT_TRUE(drive([&] { return !shown(page, "playing").toBool(); }));

    ASSERT_TRUE(scene.tapUntil(QStringLiteral("playWordsButton"), 0,
                               [&] { return page->view().value(QStringLiteral("eyesShow")).toBool(); }));
    EXPECT_TRUE(scene.waitFor(QStringLiteral("dictationWordView")));
}

TEST_F(WordDictationWindowTest, TheSheetShowsTheStoredSettingAndChangesThePage)
{
    // Stored outside the stepper's range: shown as it is, stepped back.
    WordDictationLoader::saveForm({.syllable = false, .automatic = true, .interval = 5, .times = 12});
    WordDictationPage *page = open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("dictationSettings"), 0,
                               [&] { return visible(QStringLiteral("walkmanSettingsSheet")); }));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("dictationSettingsContent")));
    shoot(QStringLiteral("dictation-settings"));
    wordbook::test::expectDialogTextFromTheme(scene, QStringLiteral("dictationSettingsContent"));

    const auto times = [&] { return page->form().value(QStringLiteral("times")).toInt(); };
    // findAll's order: the interval's stepper, then the passes'.
    scene.tapUntil(QStringLiteral("stepperIncrease"), 1, [] { return false; }, 1'000);
    EXPECT_EQ(times(), 12) << "+ does not work above the maximum";
    // One step down from 12 gives 11, so the stepper counts from the stored value and does not
    // first pull it to its maximum.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("stepperDecrease"), 1, [&] { return times() == 11; }));

    QQuickItem *automatic = scene.find(QStringLiteral("dictationSetting_automatic"));
    ASSERT_TRUE(automatic);
    // Invoked by name on the item instead of tapped. Within one thread the call is direct, so the
    // form can be read on the next line without waiting.
    QMetaObject::invokeMethod(automatic, "toggled", Q_ARG(bool, false));
    EXPECT_FALSE(page->form().value(QStringLiteral("automatic")).toBool());
    EXPECT_TRUE(scene.waitGone(QStringLiteral("playToggleButton")));
    // Read from storage, not from the page: the stepped value was saved, and switching the mode
    // afterwards did not bring back the 12.
    EXPECT_EQ(WordDictationLoader::loadForm().times, 11);

    QTest::keyClick(&scene.window, Qt::Key_Escape);
    ASSERT_TRUE(scene.waitGone(QStringLiteral("walkmanSettingsSheet"), 10'000));
}

TEST_F(WordDictationWindowTest, TheSkeletonShowsWhileTheWordsLoadWhereThePageWillBeAndTakesNoTaps)
{
    // Holds the words' answer until release() below, which keeps the skeleton up for as long as
    // the checks need. It must be in place before the route opens. The shared open() does not fit
    // here, since it waits for a word.
    rule(platform::Json{{"path", "*"}, {"hold", "words"}});
    runOnFakeClock();
    router().open(params.toLocation(router::WordDictationParams::path()));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("dictationSkeleton"), 10'000));
    ASSERT_TRUE(scene.waitForFrame());
    // Each pair names a bone and the real item that has to appear in its place.
    const std::vector<test::SkeletonBone> bones{
        {"dictationSkeletonTabs", "dictationSoundTabs"},
        {"dictationBottomBarSkeleton", "dictationPlayBar"},
    };
    // Measured now because the bones are gone once the words arrive; the rectangles are kept for
    // the comparison at the end.
    const std::vector<QRectF> rects = test::boneRects(scene, bones);
    shoot(QStringLiteral("dictation-skeleton"));
    test::expectBonesTakeNoInput(scene, {bones.front()});
    EXPECT_TRUE(scene.findAll(QStringLiteral("dictationPlayBar")).empty()) << "no bar to tap while loading";

    server->release("words");
    QQuickItem *item = scene.find(QStringLiteral("wordDictationPage"));
    ASSERT_TRUE(item);
    auto *page = qobject_cast<WordDictationPage *>(item->property("model").value<QObject *>());
    ASSERT_TRUE(page);
    ASSERT_TRUE(movra::test::runUntil([&] { return shown(page, "hasWord").toBool(); }, 10'000));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("dictationSkeleton")));
    // The content needs a drawn frame before its geometry is compared with the kept rectangles.
    ASSERT_TRUE(scene.waitForFrame());
    test::expectContentOnBones(scene, bones, rects);
}

TEST_F(WordDictationWindowTest, TheCompletionDialogKeepsItsLabelsInsideItsCard)
{
    ASSERT_TRUE(open());
    bool closed = false;
    // A QCoro task starts running when it is called, so the dialog opens here. The task is kept to
    // be awaited after the close tap, and `closed`, which the callback holds by reference,
    // outlives that await.
    QCoro::Task<void> showing =
        DictationCompleteDialog::show(scene.find(QStringLiteral("wordDictationPage")), {.close = [&] { closed = true; }});
    ASSERT_TRUE(scene.waitFor(QStringLiteral("dictationCompleteCard")));
    shoot(QStringLiteral("dictation-complete"));
    wordbook::test::expectDialogTextFromTheme(scene, QStringLiteral("dictationCompleteCard"));

    const QSize wide[] = {{1280, 720}, {1380, 720}, {400, 800}};
    for (const QSize &size : wide) {
        scene.resize(size);
        QQuickItem *card = scene.find(QStringLiteral("dictationCompleteCard"));
        ASSERT_TRUE(card);
        // The card's area less 40 rpx on the left and right, with the height untouched. The unit
        // is read after each resize because it may follow the window. If 40 rpx came to 20 pixels,
        // a card from 100 to 400 would leave the labels 120 to 380.
        const QRectF inner = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()))
                                 .adjusted(core::SizeUnits::current().rpx(40), 0, -core::SizeUnits::current().rpx(40), 0);
        for (const char *action : {"dictationComplete_replay", "dictationComplete_photo"}) {
            QQuickItem *label = scene.find(QString::fromLatin1(action));
            ASSERT_TRUE(label);
            // Mapped to the scene like the card, so that the edges of both can be compared
            // directly.
            const QRectF shown = label->mapRectToScene(QRectF(0, 0, label->width(), label->height()));
            EXPECT_GE(shown.left(), inner.left()) << action << " at " << size.width();
            EXPECT_LE(shown.right(), inner.right()) << action << " at " << size.width();
        }
    }
    scene.tap(QStringLiteral("dictationCompleteClose"));
    // Waits for the dialog's task to end, so the callback's effect is checked only after the
    // closing has run through.
    movra::test::await(std::move(showing));
    EXPECT_TRUE(closed);
}

} // namespace
} // namespace movra::features::wordbook::word_dictation
