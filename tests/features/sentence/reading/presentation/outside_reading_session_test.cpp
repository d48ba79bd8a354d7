// The extracurricular chapter's player on fake players and a scripted video
// engine: which sentence and word the positions light, where each play
// starts, the loop modes at the end of the media, the speed, reloads, and
// the sleep timer on the fake clock.

#include "features/sentence/reading/presentation/listen_tab_support.h"
#include "features/sentence/reading/presentation/outside_reading_session.h"

#include "tests/features/sentence/reading/presentation/listen_session_fixture.h"

namespace movra::features::sentence {
namespace {

using listen_test::ScriptedVideoEngine;
using shared::SentenceTextWordBean;

// One sentence per start (none: no start), each with two timed words at
// 0-500 and 600-1500 ms into the sentence.
BookCatalogueBean chapterWithStarts(const std::vector<std::optional<qint64>> &starts,
                                    const QString &media = QStringLiteral("https://a/ch.mp3"), qint64 mediaType = 1)
{
    BookCatalogueBean chapter;
    chapter.catalogueId = 7;
    chapter.catalogueName = QStringLiteral("Chapter");
    chapter.mediaUrl = media;
    chapter.mediaType = mediaType;
    chapter.duration = 60;
    std::vector<BookCatalogueSentenceBean> sentences;
    // A nullopt start is copied as it is, which gives a sentence that has timed words but no place
    // of its own in the media.
    for (const auto &start : starts) {
        BookCatalogueSentenceBean sentence;
        sentence.sentenceEn = QStringLiteral("Hi there");
        sentence.startMillisecond = start;
        SentenceTextWordBean hi{.words = QStringLiteral("Hi")};
        // Word times count from the start of the sentence, not of the media. In a sentence
        // starting at 3000 ms, "Hi" covers 3000 to 3500 and "there" covers 3600 to 4500.
        hi.beginTime = 0;
        hi.endTime = 500;
        SentenceTextWordBean there{.words = QStringLiteral("there")};
        there.beginTime = 600;
        there.endTime = 1500;
        sentence.textList = std::vector<SentenceTextWordBean>{hi, there};
        sentences.push_back(sentence);
    }
    chapter.sentenceDtoList = sentences;
    return chapter;
}

// Holds the player under test on top of the fake players, log, clock and settings of the base
// fixture. Tests build the player with make(), drive it through latest() or a video engine, and
// read the result from state(), cursor(), word() and the call log.
class OutsideReadingSessionTest : public listen_test::ListenSessionFixture
{
protected:
    // chapterChanges is declared after player and would be destroyed first, while the player's
    // callback still refers to it. Resetting the player here ends it while that vector is alive.
    ~OutsideReadingSessionTest() override { player.reset(); }

    // The new player is constructed before the assignment destroys an old one. A test that makes a
    // second player therefore resets the first beforehand, so that the two do not overlap.
    void make(BookCatalogueBean chapter)
    {
        player = std::make_unique<OutsideReadingSession>(session, std::move(chapter),
                                                         [this](int loop) { chapterChanges.push_back(loop); });
        waitLoaded();
    }
    void waitLoaded()
    {
        // A failed ASSERT leaves only this helper, not the calling test, so later failures in a
        // test may merely follow from a chapter that did not load.
        ASSERT_TRUE(movra::test::runUntil([this] { return player->contentStatus()->isLoaded(); }, 10'000));
    }
    int cursor() const { return player->selection().sentence(); }
    int word() const { return player->selection().word(); }
    // Plays to the end of the media from sentence `index`.
    void endOfMediaFrom(int index, qint64 positionMs)
    {
        // Selecting a sentence while paused also starts playback. The fake player can report
        // positions only once it is sounding, hence the wait.
        movra::test::await(player->selectSentence(index));
        waitSounding();
        // Sent before finish() because the modes that stop in place keep this last position: 4900
        // ms leaves currentTime at 4.
        latest()->emitPosition(positionMs);
        latest()->finish();
        movra::test::processPending();
    }

    std::unique_ptr<OutsideReadingSession> player;
    std::vector<int> chapterChanges;
};

TEST_F(OutsideReadingSessionTest, PositionsLightTheSentenceWithTheLatestStartAndItsWord)
{
    // Indexes 1 and 2 share a start and index 3 has none, which sets up the tie and the skipped
    // sentence in the frames below.
    make(chapterWithStarts({1500, 3000, 3000, std::nullopt, 6000}));
    movra::test::await(player->play());
    waitSounding();
    // The first play begins at the first sentence's start, 1500 ms, and not at the beginning of
    // the file. Log entries read as media name, then start in milliseconds.
    EXPECT_EQ(loads(), QStringList{"ch@1500"});

    struct Frame
    {
        qint64 positionMs;
        int sentence;
        int word;
        qint64 currentTime;
        const char *why;
    };
    // At 3700 the latest start reached is 3000, so the offset is 700 and falls into the second
    // word's 600 to 1500. At 6100 the offset into the sentence at 6000 is 100, which is the first
    // word. The time is cut to whole seconds, so 3700 gives 3.
    const Frame frames[] = {
        {1200, 0, -1, 1, "before the first start: neither sentence nor word moves, the time does"},
        {3200, 1, 0, 3, "of two equal starts the earlier sentence"},
        {3700, 1, 1, 3, "the word under the offset into the sentence"},
        {6100, 4, 0, 6, "a sentence without a start is passed over"},
    };
    // The frames go to one player in this order. The first row must come first, since it expects
    // the initial cursor 0 and no word (-1).
    for (const Frame &frame : frames) {
        latest()->emitPosition(frame.positionMs);
        movra::test::processPending();
        EXPECT_EQ(cursor(), frame.sentence) << frame.why;
        EXPECT_EQ(word(), frame.word) << frame.why;
        EXPECT_EQ(player->state().currentTime, frame.currentTime) << frame.why;
    }
}

TEST_F(OutsideReadingSessionTest, EndOfTheMediaByLoopMode)
{
    struct Case
    {
        int loop;
        QStringList loadsAfterEnd;
        bool playing;
        int cursor;
        qint64 currentTime;
        std::vector<int> chapterChanges;
        // Where the next play starts.
        QString nextPlay;
    };
    // Starts are 500, 2000 and 4000, and the media ends after a position of 4900 in the last
    // sentence. Mode 4 loads that sentence again and mode 5 goes back to the first one. Modes 1
    // and 3 call the chapter callback with their own number and stop at the first sentence. Mode 2
    // stops in place, and 9 shows that an unknown mode does the same.
    const Case cases[] = {
        {4, {"ch@4000", "ch@4000"}, true, 2, 0, {}, {}},
        {5, {"ch@4000", "ch@500"}, true, 0, 0, {}, {}},
        // Another chapter is asked for; the same one plays from its start.
        {1, {"ch@4000"}, false, 0, 0, {1}, "ch@500"},
        {3, {"ch@4000"}, false, 0, 0, {3}, "ch@500"},
        // Stops where it ended: the next play at the last whole second.
        {2, {"ch@4000"}, false, 2, 4, {}, "ch@4000"},
        {9, {"ch@4000"}, false, 2, 4, {}, "ch@4000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.loop);
        // The log belongs to the fixture and outlives the player, so it has to be emptied for
        // loads() to show this case alone.
        log->calls.clear();
        chapterChanges.clear();
        make(chapterWithStarts({500, 2000, 4000}));
        // Set in each case, so no row depends on the loop mode left behind by the one before it.
        player->changeLoop(c.loop);
        endOfMediaFrom(2, 4900);
        // Only the looping modes start a second load by themselves. Waiting for one in the other
        // modes would run into the timeout.
        if (c.playing)
            waitLoads(2);
        EXPECT_EQ(loads(), c.loadsAfterEnd);
        EXPECT_EQ(player->state().playing, c.playing);
        EXPECT_EQ(cursor(), c.cursor);
        EXPECT_EQ(player->state().currentTime, c.currentTime);
        EXPECT_EQ(chapterChanges, c.chapterChanges);
        // Empty for the looping modes, which are already playing again. For the others the second
        // load comes from this explicit play.
        if (!c.nextPlay.isEmpty()) {
            movra::test::await(player->play());
            waitLoads(2);
            EXPECT_EQ(loads().last(), c.nextPlay);
        }
        // Done before the next case clears the log, so that any calls made while the player shuts
        // down do not count towards that case.
        player.reset();
    }
}

TEST_F(OutsideReadingSessionTest, SingleSentenceLoopSeeksBackWhenThePositionLeavesTheSentence)
{
    make(chapterWithStarts({500, 2300, 4000}));
    player->changeLoop(4);
    movra::test::await(player->selectSentence(1));
    waitSounding();
    // 2500 lies within the selected sentence, 2300 to 4000. 4100 is past the next start and would
    // normally move the cursor to 2, but in mode 4 it causes a seek back to 2300.
    latest()->emitPosition(2500);
    latest()->emitPosition(4100);
    movra::test::processPending();
    EXPECT_EQ(cursor(), 1);
    // Exactly one seek: the selection itself was made while paused and went through a load
    // instead.
    EXPECT_EQ(playerCalls("seek"), QStringList{"seek 2300"});
    // Brings currentTime to 2, the whole second from which the resume below starts.
    latest()->emitPosition(2350);
    movra::test::processPending();
    EXPECT_EQ(player->state().currentTime, 2);

    // Resumed from the whole second before the sentence, which lies in the
    // sentence before it: the first frame goes back to the sentence's start.
    movra::test::await(player->pause());
    movra::test::await(player->play());
    waitLoads(2);
    EXPECT_EQ(loads().last(), QStringLiteral("ch@2000"));
    waitSounding();
    // 2050 belongs to the first sentence, 500 to 2300. Without the correction the loop would slip
    // to that sentence and go on repeating the wrong one.
    latest()->emitPosition(2050);
    movra::test::processPending();
    EXPECT_EQ(cursor(), 1);
    EXPECT_EQ(playerCalls("seek").last(), QStringLiteral("seek 2300"));
}

TEST_F(OutsideReadingSessionTest, SelectingAndSteppingSentences)
{
    make(chapterWithStarts({500, 12'345, std::nullopt}));
    // Paused: from the sentence's own start, not the whole second before it.
    movra::test::await(player->selectSentence(1));
    waitSounding();
    EXPECT_EQ(loads(), QStringList{"ch@12345"});
    // The load keeps the exact 12345 ms while the state shows only whole seconds.
    EXPECT_EQ(player->state().currentTime, 12);
    // Playing: a seek on the same file.
    movra::test::await(player->selectSentence(0));
    EXPECT_EQ(playerCalls("seek"), QStringList{"seek 500"});
    // Still one load, so the jump within playing media did not open the file again.
    EXPECT_EQ(loads().size(), 1);

    // With three sentences the valid indexes are 0 to 2. Both values here are just outside and
    // leave the cursor where it was.
    for (int outOfRange : {-1, 3}) {
        movra::test::await(player->selectSentence(outOfRange));
        EXPECT_EQ(cursor(), 0);
    }
    movra::test::await(player->previousSentence());
    EXPECT_EQ(cursor(), 0);
    EXPECT_EQ(playerCalls("seek").size(), 1) << "previous on the first sentence does nothing";

    // A sentence without a start plays from the beginning of the media.
    movra::test::await(player->pause());
    movra::test::await(player->selectSentence(2));
    // The selection after a pause opens the media again, which makes this the second load.
    waitLoads(2);
    EXPECT_EQ(loads().last(), QStringLiteral("ch@0"));
    movra::test::await(player->nextSentence());
    EXPECT_FALSE(player->state().playing) << "next on the last sentence pauses";
    EXPECT_EQ(cursor(), 2);
}

TEST_F(OutsideReadingSessionTest, SpeedGoesToTheAudioWhilePlayingAndToAVideoAtOnce)
{
    // Stored before make(), because the session takes its initial speed, loop mode and cover from
    // the stored settings. wordSize is not a field of the player and is there to show that saving
    // the speed leaves it alone.
    storeSetting(QStringLiteral(R"({"speed":0.8,"loopSelectId":5,"coverIndex":2,"wordSize":24})"));
    make(chapterWithStarts({0, 2000}));
    EXPECT_EQ(player->state().speed, 0.8);
    EXPECT_EQ(player->state().loopSelectId, 5);
    EXPECT_EQ(player->state().coverIndex, 2);

    movra::test::await(player->changeSpeed(1.5));
    EXPECT_TRUE(playerCalls("speed 1.5").isEmpty()) << "paused audio takes the speed at the next play";
    // The speed is saved at once, although the paused audio has not been given it yet.
    EXPECT_EQ(storedSetting().value(QStringLiteral("speed")).toDouble(), 1.5);
    EXPECT_EQ(storedSetting().value(QStringLiteral("wordSize")).toDouble(), 24) << "only the player's field changes";
    movra::test::await(player->play());
    waitSounding();
    movra::test::await(player->changeSpeed(2.0));
    EXPECT_FALSE(playerCalls("speed 2").isEmpty());
    // Ends the audio session first, so the video session that follows can get its speed only from
    // the stored settings.
    player.reset();

    ScriptedVideoEngine engine;
    make(chapterWithStarts({0, 2000}, QStringLiteral("https://a/v.mp4"), 2));
    EXPECT_EQ(player->state().speed, 2.0) << "the stored speed of the earlier change";
    player->attachVideo(&engine);
    movra::test::await(player->changeSpeed(0.5));
    // No play came before this, unlike with audio: an attached video gets the new speed while it
    // is still paused.
    EXPECT_TRUE(engine.calls.contains(QStringLiteral("speed 0.5"))) << engine.calls.join(' ').toStdString();
}

TEST_F(OutsideReadingSessionTest, ReloadsAutoplayOnlyWithAPreparedTask)
{
    make(chapterWithStarts({0, 2000}));
    // One millisecond short of the delay nothing may load, and the next millisecond starts the
    // chapter. This pins the delay exactly rather than merely showing that playback starts
    // sometime.
    clock.advance(platform::Millis(OutsideReadingSession::kInitialPlayDelayMs - 1));
    movra::test::processPending();
    EXPECT_TRUE(loads().isEmpty());
    clock.advance(platform::Millis(1));
    waitLoads(1);
    EXPECT_EQ(loads(), QStringList{"ch@0"});
    waitSounding();

    // The same chapter by value: nothing reloads.
    const OutsideReadingSessionState before = player->state();
    // The chapter is built anew, so it is a different object with equal content. Comparing the
    // whole state shows that playback was not disturbed.
    movra::test::await(player->updateContent(chapterWithStarts({0, 2000})));
    EXPECT_EQ(player->state(), before);

    // Another one without a prepared task: stopped, no autoplay.
    movra::test::await(player->updateContent(chapterWithStarts({0, 3000}, QStringLiteral("https://a/ch2.mp3"))));
    waitLoaded();
    clock.advance(platform::Millis(500));
    movra::test::processPending();
    EXPECT_FALSE(player->state().playing);
    // Only the first chapter's load is listed, so the switch stopped the player without opening
    // ch2.
    EXPECT_EQ(loads(), QStringList{"ch@0"});

    // Prepared by the lesson page: the next chapter plays by itself.
    player->prepareContentPlayback();
    movra::test::await(player->updateContent(chapterWithStarts({700, 3000}, QStringLiteral("https://a/ch3.mp3"))));
    waitLoaded();
    clock.advance(platform::Millis(OutsideReadingSession::kInitialPlayDelayMs));
    // The second load overall, because ch2 was not opened. ch3 then starts at its first sentence,
    // 700 ms.
    waitLoads(2);
    EXPECT_EQ(loads().last(), QStringLiteral("ch3@700"));
}

TEST_F(OutsideReadingSessionTest, TheVideoEngineDrivesPlayingAndEachCompletionRunsOnce)
{
    ScriptedVideoEngine engine;
    make(chapterWithStarts({500, 2000, 4000}, QStringLiteral("https://a/v.mp4"), 2));
    player->attachVideo(&engine);
    clock.advance(platform::Millis(1000));
    movra::test::processPending();
    EXPECT_TRUE(engine.calls.isEmpty()) << "a video never starts by itself";

    movra::test::await(player->play());
    // play() only passes the request on. The playing state, position and duration below change
    // when the engine reports them.
    EXPECT_EQ(engine.calls, QStringList{"play"});
    engine.report(true, 2500);
    EXPECT_TRUE(player->state().playing);
    // The chapter says 60, so 61 shows that the length known to the engine takes precedence.
    EXPECT_EQ(player->state().duration, 61);
    EXPECT_EQ(cursor(), 1);
    engine.report(false, 4100);
    EXPECT_FALSE(player->state().playing);
    EXPECT_EQ(cursor(), 2) << "paused frames (a seek) move the highlight too";

    // The third argument marks completion. The same completion is reported twice, and the second
    // report must not ask for another chapter.
    engine.report(false, 61'500, true);
    engine.report(false, 61'500, true);
    EXPECT_EQ(chapterChanges, std::vector<int>{1}) << "one completion, one end";
    EXPECT_EQ(engine.calls.last(), QStringLiteral("seek 0")) << "back to the start for the next play";
    EXPECT_EQ(cursor(), 0);
    // A playing frame ends the completed state, so the completion after it counts as a new one and
    // adds a second entry.
    engine.report(true, 100);
    engine.report(false, 61'500, true);
    EXPECT_EQ(chapterChanges, (std::vector<int>{1, 1}));

    // Selecting a sentence seeks, then plays.
    engine.calls.clear();
    movra::test::await(player->selectSentence(2));
    // The order matters: playing before the seek would let a moment of the old position be heard.
    EXPECT_EQ(engine.calls, (QStringList{"seek 4000", "play"}));
}

TEST(ReadingSleepTimerTest, MinutesFromTheHoursTextAndTheSameTextKeepsTheTimer)
{
    platform::FakeClock clock;
    // Installed before the timer is created and removed after it is destroyed, so the timer sees
    // only the fake clock during its whole life.
    platform::ScopedClock useClock{clock};
    int fired = 0;
    ReadingSleepTimer timer([&] { ++fired; });
    // Zero, empty, non-numeric and negative texts all mean no timer.
    for (const char *none : {"0", "", "x", "-1"}) {
        timer.update(QString::fromLatin1(none));
        EXPECT_FALSE(timer.isRunning()) << none;
    }
    timer.update(QStringLiteral("1.5"));
    // "1.5" stands for 90 minutes. After 60 of them the same text arrives again, and 30 more
    // complete the time. Had the second update restarted the timer, it would not be due for
    // another 60 minutes.
    clock.advance(platform::Millis(60 * 60'000));
    timer.update(QStringLiteral("1.5"));
    clock.advance(platform::Millis(30 * 60'000 - 1));
    EXPECT_EQ(fired, 0);
    clock.advance(platform::Millis(1));
    EXPECT_EQ(fired, 1) << "90 minutes from the first update";
    timer.update(QStringLiteral("1.5"));
    clock.advance(platform::Millis(3 * 60 * 60'000));
    EXPECT_EQ(fired, 1) << "a fired timer is not started again by the same text";

    // A different text does start a timer again, here for 30 minutes. dispose() cancels it, so the
    // three hours that follow leave the count at 1.
    timer.update(QStringLiteral("0.5"));
    timer.dispose();
    clock.advance(platform::Millis(3 * 60 * 60'000));
    EXPECT_EQ(fired, 1);
}

TEST(ListenTabSpeedSheetTest, TheSheetMarksTheExactSpeedElseOnePointZero)
{
    struct Case
    {
        double speed;
        int marked;
    };
    // The five offered speeds map to indexes 0 to 4 by exact value. 0.79 is not rounded to its
    // neighbour 0.8 but falls back to index 2, as 1.2 and 0.0 do.
    for (const Case &c : {Case{0.5, 0}, Case{0.8, 1}, Case{1.0, 2}, Case{1.5, 3}, Case{2.0, 4}, Case{1.2, 2},
                          Case{0.0, 2}, Case{0.79, 2}})
        EXPECT_EQ(ListenTabSupport::speedIndexOf(c.speed), c.marked) << c.speed;
}

} // namespace
} // namespace movra::features::sentence
