// The course text's player on fake players: a unit's pages as one list of
// sentence files, the interval on the fake clock, the loop modes at the end
// of the unit, tapped sentences, reveals, and the silent sentence.

#include "features/sentence/reading/presentation/course_text_reading_session.h"

#include "tests/features/sentence/reading/presentation/listen_session_fixture.h"

namespace movra::features::sentence {
namespace {

using shared::SentenceTextWordBean;
using shared::UnitSentenceInfoBean;

// A short form of a page for the tests: an empty name leaves the bean's pageName unset, and each
// entry of clips becomes one sentence.
struct CoursePage
{
    QString name;
    // A sentence's clip name; empty: a sentence without audio.
    QStringList clips;
};

// All sentences have the same text and timing and differ only by clip. The text has three entries,
// "Hi", "," and "there", but only two have a time, so the loader has to deal with a comma that was
// never timed.
std::vector<UnitPageAllInfoBean> coursePages(const std::vector<CoursePage> &pages)
{
    std::vector<UnitPageAllInfoBean> out;
    for (const CoursePage &page : pages) {
        UnitPageAllInfoBean bean;
        if (!page.name.isEmpty())
            bean.pageName = page.name;
        std::vector<UnitSentenceInfoBean> sentences;
        for (const QString &clip : page.clips) {
            UnitSentenceInfoBean sentence;
            sentence.nameEn = QStringLiteral("Hi, there");
            // An empty clip leaves the address unset, which makes the silent sentence some tests
            // need.
            if (!clip.isEmpty())
                sentence.voiceUsUrl = QStringLiteral("https://a/%1.mp3").arg(clip);
            sentence.textList = std::vector<SentenceTextWordBean>{SentenceTextWordBean{.words = QStringLiteral("Hi")},
                                                                  SentenceTextWordBean{.words = QStringLiteral(",")},
                                                                  SentenceTextWordBean{.words = QStringLiteral("there")}};
            // Between 400 and 500 ms no word is timed. The word test below uses this gap with a
            // position of 450.
            sentence.sentenceWordsTimeData = std::vector<shared::SentenceVoiceBean>{
                shared::SentenceVoiceBean{.beginTime = 0, .endTime = 400, .word = QStringLiteral("Hi")},
                shared::SentenceVoiceBean{.beginTime = 500, .endTime = 900, .word = QStringLiteral("there")}};
            sentences.push_back(sentence);
        }
        bean.sentenceList = sentences;
        out.push_back(bean);
    }
    return out;
}

class CourseTextReadingSessionTest : public listen_test::ListenSessionFixture
{
protected:
    // The player calls back into chapterChanges, which is declared after it and so would be
    // destroyed first. Resetting the player here, before any member goes, keeps that callback's
    // target alive.
    ~CourseTextReadingSessionTest() override { player.reset(); }

    // Builds the player and waits until its content is loaded. The assertion only leaves this
    // helper and not the calling test. Tests that call it again reset the old player first, so two
    // players do not share the session.
    void make(const std::vector<CoursePage> &pages, double interval = 0)
    {
        player = std::make_unique<CourseTextReadingSession>(
            session, [this](int loop) { chapterChanges.push_back(loop); }, QStringLiteral("Unit 1"),
            coursePages(pages));
        player->setInterval(interval);
        ASSERT_TRUE(movra::test::runUntil([this] { return player->contentStatus()->isLoaded(); }, 10'000));
    }
    int cursor() const { return player->selection().sentence(); }
    // Waits until a clip is sounding before ending it, so the end belongs to the clip just started
    // and not to an earlier one. The events it causes are run before the test goes on.
    void finishClip()
    {
        waitSounding();
        latest()->finish();
        movra::test::processPending();
    }

    std::unique_ptr<CourseTextReadingSession> player;
    std::vector<int> chapterChanges;
};

TEST(CourseTextReadingLoaderTest, PagesBecomeOneListWithTitlesOnEachNamedPagesFirstSentence)
{
    // Five sentences on three pages: the second page has no name and the third starts with a
    // silent sentence.
    auto pages = coursePages({{"Page A", {"a0", "a1"}}, {"", {"b0"}}, {"Page C", {"", "c1"}}});
    // Blanked sentences win over the plain ones.
    UnitSentenceInfoBean blanked;
    blanked.nameEn = QStringLiteral("Dig");
    blanked.voiceUsUrl = QStringLiteral("https://a/dig.mp3");
    // Replaces the sentences of the second page, so "dig" appears in the addresses below where
    // "b0" would have been.
    pages[1].sentenceDigWordsList = std::vector<UnitSentenceInfoBean>{blanked};

    const CourseTextReadingTabState state = CourseTextReadingLoader::buildState(pages, QStringLiteral("Unit 1"));
    // One title per sentence: only the first of a named page has one, and the others, like the
    // whole unnamed page, hold an empty string. This keeps the list aligned with the sentences by
    // index.
    EXPECT_EQ(state.pageTitles, (QStringList{"Page A", "", "", "Page C", ""}));
    // The silent sentence keeps an empty entry and is not dropped, so an index means the same
    // sentence in both lists.
    EXPECT_EQ(state.sentenceVoiceUrls,
              (QStringList{"https://a/a0.mp3", "https://a/a1.mp3", "https://a/dig.mp3", "", "https://a/c1.mp3"}));
    EXPECT_EQ(state.sentences.at(2).sentenceEn, QStringLiteral("Dig"));
    EXPECT_TRUE(state.useSentenceAudio);
    EXPECT_EQ(state.unitName, QStringLiteral("Unit 1"));

    // Words take the timing; the comma is folded into the word before it.
    const auto &words = *state.sentences.at(0).textList;
    // Three text entries become two words, and each keeps its own time: the first begins at 0 and
    // the last ends at 900.
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words.front().words, QStringLiteral("Hi,"));
    EXPECT_EQ(words.front().beginTime.value_or(-1), 0);
    EXPECT_EQ(words.back().endTime.value_or(-1), 900);

    // One clip is enough for sentence audio, as above; with no clip in the whole unit it is off.
    EXPECT_FALSE(CourseTextReadingLoader::buildState(coursePages({{"P", {"", ""}}}), {}).useSentenceAudio);
}

TEST_F(CourseTextReadingSessionTest, EndOfASentenceByLoopModeAndInterval)
{
    // Single sentence: again at once, whatever the interval.
    make({{"A", {"s0", "s1"}}}, 3);
    movra::test::await(player->play());
    // The interval is 3 seconds and the fake clock is not moved, so the second load can only come
    // from a repeat without a wait.
    player->changeLoop(4);
    finishClip();
    waitLoads(2);
    EXPECT_EQ(loads(), (QStringList{"s0@0", "s0@0"}));
    player.reset();

    // Single page at the end of the unit: the first sentence of the first
    // page after the interval.
    log->calls.clear();
    make({{"A", {"s0"}}, {"B", {"s1"}}});
    player->changeLoop(5);
    // Selecting also starts the sentence, which is why s1 is the first load. The interval is 0
    // here, so going back to s0 needs no move of the clock.
    movra::test::await(player->selectSentence(1));
    finishClip();
    waitLoads(2);
    EXPECT_EQ(loads(), (QStringList{"s1@0", "s0@0"}));
    EXPECT_EQ(cursor(), 0);
    player.reset();

    // Whole book and random ask for another unit; the rest stop on the last.
    for (int loop : {1, 3, 2, 8}) {
        SCOPED_TRACE(loop);
        // The fixture's list is shared by the four rounds and would carry an earlier round's call
        // into the next.
        chapterChanges.clear();
        make({{"A", {"s0"}}});
        player->changeLoop(loop);
        movra::test::await(player->play());
        finishClip();
        EXPECT_FALSE(player->state().playing);
        EXPECT_EQ(cursor(), 0);
        // Loops 1 and 3 call back once, with their own number. Loops 2 and 8 stop in the same
        // place without a call.
        EXPECT_EQ(chapterChanges, loop == 1 || loop == 3 ? std::vector<int>{loop} : std::vector<int>{});
        player.reset();
    }
}

TEST_F(CourseTextReadingSessionTest, TheIntervalIsSecondsAtAnySpeedAndAPauseEndsIt)
{
    make({{"A", {"s0", "s1"}}}, 3);
    // At double speed an interval scaled with playback would end after 1500 ms. The checks at 2999
    // and 3000 ms show that it does not.
    movra::test::await(player->changeSpeed(2.0));
    movra::test::await(player->play());
    finishClip();
    EXPECT_TRUE(player->state().playing) << "the wait counts as playing";
    clock.advance(platform::Millis(2999));
    movra::test::processPending();
    // Still only s0: one millisecond is missing from the 3000.
    EXPECT_EQ(loads().size(), 1);
    clock.advance(platform::Millis(1));
    waitLoads(2);
    EXPECT_EQ(loads().last(), QStringLiteral("s1@0"));

    // Paused during the wait: nothing moves on; play again plays the
    // sentence that just ended.
    movra::test::await(player->selectSentence(0));
    finishClip();
    movra::test::await(player->pause());
    clock.advance(platform::Millis(5000));
    movra::test::processPending();
    EXPECT_EQ(cursor(), 0);
    // The three loads are s0, s1 and s0 again from the selection; the 5000 ms after the pause
    // added none.
    EXPECT_EQ(loads().size(), 3);
    movra::test::await(player->play());
    waitLoads(4);
    EXPECT_EQ(loads().last(), QStringLiteral("s0@0"));
}

TEST_F(CourseTextReadingSessionTest, ASilentSentenceReachedInSequenceStopsThePlayer)
{
    make({{"A", {"s0", "", "s2"}}});
    movra::test::await(player->play());
    finishClip();
    movra::test::processPending();
    // The cursor moves onto the silent sentence and stays there; it does not skip ahead to s2.
    EXPECT_EQ(cursor(), 1);
    EXPECT_FALSE(player->state().playing);
    EXPECT_EQ(loads(), QStringList{"s0@0"});

    // Neither a tap nor play() gets a sentence without a clip to sound, so the load count stays at
    // 1.
    movra::test::await(player->playTappedSentence(1));
    movra::test::await(player->play());
    movra::test::processPending();
    EXPECT_FALSE(player->state().playing) << "a sentence without audio never plays";
    EXPECT_EQ(loads().size(), 1);
}

TEST_F(CourseTextReadingSessionTest, ATappedSentencePlaysAloneAndIsUncovered)
{
    make({{"A", {"s0", "s1", "s2"}}});
    // A cover has to be on for reveals to be recorded, and loop 4 would repeat the sentence if a
    // tap did not overrule it.
    player->changeCover(3);
    player->changeLoop(4);
    movra::test::await(player->playTappedSentence(1));
    EXPECT_EQ(player->state().revealedSentenceIndices, QSet<int>{1});
    finishClip();
    EXPECT_FALSE(player->state().playing) << "the tapped sentence ends alone, whatever the loop";
    EXPECT_EQ(cursor(), 1);
    EXPECT_FALSE(player->tappedSentence());
    EXPECT_EQ(loads(), QStringList{"s1@0"});

    // Next during a tapped sentence goes back to playing on.
    player->changeLoop(1);
    movra::test::await(player->playTappedSentence(0));
    movra::test::await(player->nextSentence());
    finishClip();
    // The four loads are s1 from the first tap, s0 from the second, s1 from next, and s2 because
    // playback now goes on after the end of s1.
    waitLoads(4);
    EXPECT_EQ(loads().last(), QStringLiteral("s2@0"));
    // Only tapped sentences are uncovered: 2 was reached by playing on and stays covered.
    EXPECT_EQ(player->state().revealedSentenceIndices, (QSet<int>{0, 1}));

    // The current cover again covers the tapped ones; then it is a no-op.
    player->changeCover(3);
    EXPECT_TRUE(player->state().revealedSentenceIndices.isEmpty());
    EXPECT_EQ(storedSetting().value(QStringLiteral("coverIndex")).toInt(), 3);
    // The stored settings are emptied so that a write by the next call would be seen. Choosing the
    // same cover with nothing revealed must not write.
    core::AppStorage::setString(QStringLiteral("PAGE_FAST_SENTENCE_MENU_SETTING"), QStringLiteral("{}"));
    player->changeCover(3);
    EXPECT_FALSE(storedSetting().contains(QStringLiteral("coverIndex")));

    // Without a cover a tap reveals nothing.
    player->changeCover(0);
    movra::test::await(player->playTappedSentence(2));
    EXPECT_TRUE(player->state().revealedSentenceIndices.isEmpty());
}

TEST_F(CourseTextReadingSessionTest, GrammarWhilePlayingPausesAndTheWordsFollowTheClip)
{
    make({{"A", {"s0", "s1"}}});
    movra::test::await(player->play());
    waitSounding();
    // 450 ms lies in the gap after "Hi" ends at 400 and before "there" starts at 500, so the word
    // stays 0. In whole seconds it rounds down to 0.
    latest()->emitPosition(450);
    movra::test::processPending();
    EXPECT_EQ(player->selection().word(), 0);
    EXPECT_EQ(player->state().currentTime, 0);
    // 700 ms is inside 500 to 900, so the word becomes 1, and the time rounds up to 1 second.
    latest()->emitPosition(700);
    movra::test::processPending();
    EXPECT_EQ(player->selection().word(), 1);
    EXPECT_EQ(player->state().currentTime, 1) << "rounded to the nearest second";
    EXPECT_EQ(cursor(), 0) << "playback never moves to another sentence by position";

    movra::test::await(player->toggleGrammar());
    EXPECT_TRUE(player->state().showGrammar);
    EXPECT_FALSE(player->state().playing);
    movra::test::await(player->toggleGrammar());
    EXPECT_FALSE(player->state().showGrammar);
    EXPECT_EQ(player->selection().page(), 0);
}

TEST_F(CourseTextReadingSessionTest, ANewUnitAutoplaysOnlyWhenPrepared)
{
    make({{"A", {"s0"}}});
    // No call to play() is needed for the first unit: it starts by itself once this delay has
    // passed on the fake clock.
    clock.advance(platform::Millis(CourseTextReadingSession::kInitialPlayDelayMs));
    waitLoads(1);
    // The pages are built afresh, so they are equal by value and not the same objects.
    movra::test::await(player->updateContent(coursePages({{"A", {"s0"}}}), QStringLiteral("Unit 1")));
    EXPECT_EQ(loads().size(), 1) << "equal pages and name: nothing reloads";

    // Has to come before the update it is meant for. It covers one unit only: the third, loaded
    // without another call, stays silent.
    player->prepareContentPlayback();
    movra::test::await(player->updateContent(coursePages({{"B", {"t0"}}}), QStringLiteral("Unit 2")));
    EXPECT_EQ(player->state().unitName, QStringLiteral("Unit 2"));
    clock.advance(platform::Millis(CourseTextReadingSession::kInitialPlayDelayMs));
    waitLoads(2);
    EXPECT_EQ(loads().last(), QStringLiteral("t0@0"));

    movra::test::await(player->updateContent(coursePages({{"C", {"u0"}}}), QStringLiteral("Unit 3")));
    clock.advance(platform::Millis(1000));
    movra::test::processPending();
    EXPECT_EQ(loads().size(), 2) << "not prepared: no autoplay";
    EXPECT_FALSE(player->state().playing);
}

} // namespace
} // namespace movra::features::sentence
