// The choice practice's page in the application's router against the
// in-process stand-in, logged in, its sounds on the engine's fake player:
// kinds 2, 3 and 4 of the study unit drawn and answered wrong, then right,
// their four options inside the card on a phone, the empty view of a source
// without a list, and a failed list's error view with its retry.
// Screenshots of each view go to the build folder's screenshots/.

#include "features/wordbook/vocabulary_choice_practice/vocabulary_choice_practice_page.h"
#include "features/wordbook/vocabulary_choice_practice/vocabulary_choice_practice_qml.h"

#include "tests/features/wordbook/wordbook_window_test.h"

#include "tools/api_stand_in/word_learning_stand_in.h"

#include <QQuickItem>

#include <algorithm>

namespace movra::features::wordbook::vocabulary_choice_practice {
namespace {

using platform::Json;

// Also the text loadsOf() looks for in the players' log, so it must stay the exact source the page
// loads.
const QString kDing = QStringLiteral("assets/mp3/ding.mp3");

class ChoicePracticeWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    void SetUp() override
    {
        // The stand-in's word addresses are loopback http.
        showSignedIn([this](QQmlEngine &engine) { registerVocabularyChoicePracticeQml(engine, app); },
                     wordbook::test::WindowSound::fakePlayersOverLoopback);
        params.selectType = router::FastSelectType::bookUnit;
        params.bookId = 102;
        params.bookType = 1;
        params.wordsType = 1;
        params.courseId = tools::kWordLearningSampleCourse;
    }
    void TearDown() override { returnHome(QStringLiteral("vocabularyChoicePracticePage")); }

    // The location is built from params at this moment, so changes to them have to come before the
    // call. Callers assert the result before they use the page.
    VocabularyChoicePracticePage *open()
    {
        return openPage<VocabularyChoicePracticePage>(params.toLocation(router::VocabularyChoicePracticeParams::path()), QStringLiteral("vocabularyChoicePracticePage"));
    }
    // Waits for the page's item to leave the scene. Without that wait, a following open() could
    // find the old page or its options under the same object names.
    void close()
    {
        router().go(QStringLiteral("/wordbook"));
        EXPECT_TRUE(scene.waitGone(QStringLiteral("vocabularyChoicePracticePage"), 10'000));
    }
    // Waits up to ten seconds for the first option. The height is tested too, because an item can
    // exist and count as visible before layout has given it any room.
    bool cardShown() const
    {
        return movra::test::runUntil(
            [&] {
                QQuickItem *option = scene.find(QStringLiteral("choicePracticeOption0"));
                return option && option->isVisible() && option->height() > 0;
            },
            10'000);
    }
    // The same test as cardShown() but taken once, for checks that no option is there; waiting for
    // one would spend the full ten seconds each time.
    bool optionShown() const
    {
        QQuickItem *option = scene.find(QStringLiteral("choicePracticeOption0"));
        return option && option->isVisible() && option->height() > 0;
    }
    // Gives the option's mark as a number: 0 before it is tapped, 1 for right, 2 for wrong. The
    // item found is used directly, so the option has to be in the scene; call this after
    // cardShown().
    int markOf(int index) const
    {
        return scene.find(QStringLiteral("choicePracticeOption") + QString::number(index))->property("state").toInt();
    }
    QString positionText() const { return scene.textOf(QStringLiteral("choicePracticePosition")); }
    // Counts log entries that contain the text, going back to the last time the log was cleared.
    // Callers who want one word's loads compare with a count taken earlier.
    int loadsOf(const QString &source) const
    {
        return static_cast<int>(log->calls.filter(QStringLiteral("load ") + source).size());
    }
    // The loads of the word's own voice, served by the stand-in.
    int voiceLoadsOf(const QString &name) const
    {
        // For the name apple this looks for "/word_apple.mp3 at ". The slash and the ending keep a
        // word from matching another whose name merely contains it.
        const QString clip = QStringLiteral("/word_%1.mp3 at ").arg(name);
        return static_cast<int>(std::count_if(log->calls.cbegin(), log->calls.cend(), [&](const QString &call) {
            return call.startsWith(QLatin1String("load ")) && call.contains(clip);
        }));
    }
    int listRequests() const
    {
        const auto calls = server->calls();
        return static_cast<int>(std::count_if(calls.cbegin(), calls.cend(), [](const auto &call) {
            return call.path == "bookV2/getBookCourseWordExerciseList";
        }));
    }
    // Plays the clip loaded last to its end, once a clip loaded after the
    // last one finished here plays.
    bool finishClip()
    {
        // With heard at 1, a log holding two loads and ending in "play" passes. A log whose last
        // entry is the second load does not yet, as that clip has not started.
        const auto next = [&] {
            return log->calls.filter(QStringLiteral("load ")).size() > heard && !log->calls.isEmpty()
                   && log->calls.last() == QLatin1String("play");
        };
        if (!movra::test::runUntil(next))
            return false;
        // Must be taken before finish(), which may lead straight to the next clip. Were it taken
        // afterwards, that clip's load would count as heard and the next finishClip() would wait
        // in vain.
        heard = log->calls.filter(QStringLiteral("load ")).size();
        players.back()->finish();
        // Lets the work queued by the clip's end run, so the page has reacted when the caller goes
        // on.
        movra::test::processPending();
        return true;
    }
    void shoot(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_CHOICE_PRACTICE_SCREENSHOT_DIR), name);
    }

    router::VocabularyChoicePracticeParams params;
    // The number of loads in the log when finishClip() last ended a clip. It is an index into the
    // log in effect, so it goes back to 0 whenever the log is cleared.
    qsizetype heard = 0;
};

TEST_F(ChoicePracticeWindowTest, EachKindIsDrawnAndAnsweredWrongThenRight)
{
    const struct
    {
        qint64 kind;
        const char *title;
        // Object name of the item that carries the question for this kind: the meaning, the
        // speaker or the written word.
        const char *question;
        const char *screenshot;
    } kinds[] = {
        {2, "中文选词", "choicePracticeMeaning", "choice-meaning-to-word"},
        {3, "听音选义", "choicePracticeSpeaker", "choice-sound-to-meaning"},
        {4, "英文选义", "choicePracticeWord", "choice-word-to-meaning"},
    };
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.title);
        params.exerciseType = kind.kind;
        VocabularyChoicePracticePage *page = open();
        ASSERT_TRUE(page);
        ASSERT_TRUE(cardShown());
        EXPECT_EQ(scene.textOf(QStringLiteral("choicePracticeTitle")), QString::fromUtf8(kind.title));
        EXPECT_EQ(positionText(), QStringLiteral("1/%1").arg(page->total()));
        QQuickItem *question = scene.find(QString::fromLatin1(kind.question));
        ASSERT_TRUE(question);
        EXPECT_TRUE(question->isVisible());
        QQuickItem *speaker = scene.find(QStringLiteral("choicePracticeSpeaker"));
        // The speaker belongs to kinds 3 and 4, though it is the question itself only in kind 3.
        // For kind 2 both a missing and a hidden speaker pass.
        EXPECT_EQ(speaker != nullptr && speaker->isVisible(), kind.kind != 2);
        ASSERT_TRUE(page->shownState() && page->shownState()->currentObj());
        // The arrival sound has to end here, so that the next clip finishClip() meets is the ding.
        if (kind.kind != 2) {
            ASSERT_TRUE(finishClip()) << "the first word sounds on arrival";
        }
        shoot(QString::fromLatin1(kind.screenshot));

        // Wrong, then right: the stand-in's right option comes first.
        ASSERT_TRUE(scene.tapUntil(QStringLiteral("choicePracticeOption1"), 0, [&] { return markOf(1) == 2; }));
        ASSERT_TRUE(scene.tapUntil(QStringLiteral("choicePracticeOption0"), 0, [&] { return markOf(0) == 1; }));
        // The right answer does not wipe the earlier wrong mark; both stay until the next word.
        EXPECT_EQ(markOf(1), 2);
        ASSERT_TRUE(movra::test::runUntil([&] { return loadsOf(kDing) > 0; }));
        if (kind.kind == 2)
            shoot(QStringLiteral("choice-marks"));
        // Taken once the ding has loaded, so the comparison after the move to the second word
        // shows that no further ding was loaded on the way.
        const int dings = loadsOf(kDing);
        // Ends the ding. Kinds 3 and 4 then move on, while kind 2 first says the answered word,
        // which has to be ended as well before the position changes.
        ASSERT_TRUE(finishClip());
        if (kind.kind == 2) {
            ASSERT_TRUE(finishClip()) << "the answered word";
        }
        ASSERT_TRUE(movra::test::runUntil([&] { return positionText().startsWith(QStringLiteral("2/")); }, 10'000));
        // The options of the second word start unmarked, although the same object names carried
        // marks a moment ago.
        EXPECT_EQ(markOf(0), 0);
        EXPECT_EQ(loadsOf(kDing), dings);
        close();
        log->calls.clear();
        heard = 0;
    }
}

// Every word of each kind answered right in turn, with its sounds: kinds 3
// and 4 sound each word on arrival, kind 2 only after the word's ding; kite
// has no voice. The last word stays: its right mark stays and a later tap
// on another option is judged there. The list is asked once.
TEST_F(ChoicePracticeWindowTest, EachKindWalksEveryWordAndTheLastOneStays)
{
    for (const qint64 kind : {2, 3, 4}) {
        SCOPED_TRACE(kind);
        params.exerciseType = kind;
        // Makes listRequests() count this kind's requests alone, so the expected 1 holds in each
        // round.
        server->clearCalls();
        VocabularyChoicePracticePage *page = open();
        ASSERT_TRUE(page);
        ASSERT_TRUE(cardShown());
        const int total = page->total();
        // With a single word the first would also be the last, and the walk would show no move
        // from word to word.
        ASSERT_GT(total, 1);
        bool voiceless = false;
        for (int position = 1; position <= total; ++position) {
            const QString at = QStringLiteral("%1/%2").arg(position).arg(total);
            // The position has to change before the word is read, or name could still be that of
            // the word before.
            ASSERT_TRUE(movra::test::runUntil([&] { return positionText() == at; }, 10'000)) << at.toStdString();
            const QString name = page->word().value(QStringLiteral("name")).toString();
            SCOPED_TRACE(name.toStdString());
            const bool voiced = name != QLatin1String("kite");
            // Remembers whether the walk met kite, so the check after the loop fails if the list
            // no longer holds a word without voice and that branch went untested.
            voiceless = voiceless || !voiced;
            EXPECT_EQ(markOf(0), 0);
            if (kind != 2 && voiced) {
                ASSERT_TRUE(finishClip()) << "the word sounds on arrival";
                EXPECT_EQ(voiceLoadsOf(name), 1);
            } else {
                // Holds for kind 2 before the answer, where an early sound would give the word
                // away, and for kite in each kind.
                EXPECT_EQ(voiceLoadsOf(name), 0);
            }
            // The log runs on through the whole walk, so the count before the tap is the base: on
            // the third word dings is 2 and the wait ends at 3.
            const int dings = loadsOf(kDing);
            ASSERT_TRUE(scene.tapUntil(QStringLiteral("choicePracticeOption0"), 0, [&] { return markOf(0) == 1; }));
            ASSERT_TRUE(movra::test::runUntil([&] { return loadsOf(kDing) > dings; }));
            ASSERT_TRUE(finishClip()) << "the ding";
            if (kind == 2 && voiced) {
                ASSERT_TRUE(finishClip()) << "the word after its ding";
                EXPECT_EQ(voiceLoadsOf(name), 1);
            }
        }
        EXPECT_TRUE(voiceless) << "the walk met a word without voice";
        // Both places take the same number, so a total of 5 gives "5/5".
        const QString last = QStringLiteral("%1/%1").arg(total);
        // The last word has been answered and its sounds have ended, yet the page still judges a
        // tap. Option 2 turns wrong while the other marks and the position stay as they were.
        ASSERT_TRUE(scene.tapUntil(QStringLiteral("choicePracticeOption2"), 0, [&] { return markOf(2) == 2; }));
        EXPECT_EQ(positionText(), last);
        EXPECT_EQ(markOf(0), 1);
        EXPECT_EQ(markOf(1), 0);
        EXPECT_EQ(markOf(3), 0);
        EXPECT_EQ(listRequests(), 1);
        close();
        log->calls.clear();
        heard = 0;
    }
}

// On a phone the question takes the room the options leave: each kind's four
// options lie wholly inside the card's view, which stands inside the page,
// with nothing scrolled.
TEST_F(ChoicePracticeWindowTest, AllFourOptionsShowOnAPhoneWithoutScrolling)
{
    scene.resize(movra::test::kSceneWindowSizes[0].size);
    // Maps an item's own rectangle to scene coordinates, so that items with different parents can
    // be compared.
    const auto inScene = [](QQuickItem *item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    for (const qint64 kind : {2, 3, 4}) {
        SCOPED_TRACE(kind);
        params.exerciseType = kind;
        ASSERT_TRUE(open());
        ASSERT_TRUE(cardShown());
        // Positions are read only after a frame, when the layout for the phone size has been
        // applied.
        ASSERT_TRUE(scene.waitForFrame());
        QQuickItem *page = scene.find(QStringLiteral("vocabularyChoicePracticePage"));
        QQuickItem *scroller = scene.find(QStringLiteral("choicePracticeScroller"));
        ASSERT_TRUE(page && scroller);
        EXPECT_EQ(scroller->property("contentY").toReal(), 0.0);
        // The scroller's own rectangle is the part of the card that can be seen. The checks form a
        // chain: option inside scroller, scroller inside page, page inside window. An option that
        // passes them all is on the screen.
        const QRectF shown = inScene(scroller);
        EXPECT_TRUE(QRectF(QPointF(0, 0), scene.window.size()).contains(inScene(page)));
        EXPECT_TRUE(inScene(page).contains(shown));
        EXPECT_FALSE(scene.find(QStringLiteral("choicePracticeOption4")));
        for (int index = 0; index < 4; ++index) {
            QQuickItem *option = scene.find(QStringLiteral("choicePracticeOption") + QString::number(index));
            ASSERT_TRUE(option) << index;
            const QRectF rect = inScene(option);
            EXPECT_TRUE(option->isVisible() && rect.height() > 0 && shown.contains(rect))
                << "option " << index << " spans " << rect.top() << " to " << rect.bottom() << ", the card shows "
                << shown.top() << " to " << shown.bottom();
        }
        close();
        // The arrival sounds of kinds 3 and 4 are never finished here, so their entries must not
        // reach the next round.
        log->calls.clear();
        heard = 0;
    }
}

TEST_F(ChoicePracticeWindowTest, ASourceWithoutAListShowsTheEmptyView)
{
    // Only the source type changes; the book and course set in SetUp() stay, so the empty view
    // comes from the type and not from missing ids.
    params.selectType = router::FastSelectType::scene;
    params.exerciseType = 3;
    server->clearCalls();
    ASSERT_TRUE(open());
    ASSERT_TRUE(scene.waitFor(QStringLiteral("appEmptyState"), 10'000));
    // The position counts from 1 even when there is nothing to count, hence "1/0".
    EXPECT_EQ(positionText(), QStringLiteral("1/0"));
    EXPECT_FALSE(optionShown());
    const auto calls = server->calls();
    // Matches the ending, not one full path, so a list asked for under another source's path would
    // fail the test too.
    EXPECT_TRUE(std::none_of(calls.cbegin(), calls.cend(),
                             [](const auto &call) { return call.path.ends_with("ExerciseList"); }));
    shoot(QStringLiteral("choice-empty"));
}

TEST_F(ChoicePracticeWindowTest, AFailedListShowsTheErrorViewAndItsRetry)
{
    tools::StandInRule rule;
    rule.path = "bookV2/getBookCourseWordExerciseList";
    rule.code = 500;
    rule.msg = Json("服务繁忙");
    rule.times = 1;
    server->setRule(rule);
    params.exerciseType = 4;
    VocabularyChoicePracticePage *page = open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("retryButton"), 10'000));
    EXPECT_EQ(scene.textOf(QStringLiteral("errorStateMessage")), QStringLiteral("服务繁忙"));
    shoot(QStringLiteral("choice-error"));
    EXPECT_FALSE(optionShown());
    // The total turns positive only when the second list has arrived, so this waits for the
    // retry's result and not just for the tap.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("retryButton"), 0, [&] { return page->total() > 0; }));
    EXPECT_TRUE(cardShown());
    // One failed request and one from the button; a retry made by the page on its own would show
    // up as a third.
    EXPECT_EQ(listRequests(), 2);
    EXPECT_EQ(positionText(), QStringLiteral("1/%1").arg(page->total()));
}

} // namespace
} // namespace movra::features::wordbook::vocabulary_choice_practice
