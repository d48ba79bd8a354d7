// The battles' shared parts without a window: the game music over a fake
// player (held loads, a covered scope, a failed start, no runtime), the
// music button and the quit question of PkGameActions over scripted
// dialogs, the ready countdown's steps and the result's texts and pictures
// on a fake clock.

#include "features/game/presentation/pk_background_music.h"
#include "features/game/presentation/pk_game_actions.h"
#include "features/game/presentation/pk_ready_countdown.h"
#include "features/game/presentation/pk_result.h"

#include "features/game/data/game_providers.h"

#include "tests/support/await_task.h"
#include "tests/support/switchable_auth.h"
#include "tests/support/test_support.h"
#include "tests/vanto_audio/fake_media_player.h"

#include "platform/async/clock.h"
#include "platform/router/app_lifecycle.h"
#include "platform/state/container.h"
#include "shared/widgets/app_dialogs.h"
#include "vanto_audio/src/audio/system_audio_adapter.h"
#include "vanto_audio/src/scope/app_audio_runtime.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <deque>

namespace movra::features::game {
namespace {

using vanto_audio::test::FakeMediaPlayer;

// A task started and left to run; done() once it ended.
struct PkStartedTask
{
    // Shared, because copies of this struct, such as those in a vector, must see the same
    // completion as the running task.
    std::shared_ptr<movra::test::detail::AwaitState<void>> state =
        std::make_shared<movra::test::detail::AwaitState<void>>();
    bool done() const { return state->done; }
};

// Unlike await(), this returns without waiting for the end, so a test can make further calls while
// a load is held. The shared state is handed to the task's completion and to the caller alike.
PkStartedTask startPkTask(QCoro::Task<void> task)
{
    PkStartedTask started;
    movra::test::detail::settle<void>(std::move(task), started.state);
    return started;
}

// The line the fake player logs for loading the game music from its beginning; tests count it to
// tell a fresh load from a resume.
QString musicLoad()
{
    return QStringLiteral("load %1 at 0").arg(QLatin1String(vanto_audio::BackgroundAudioSession::kGameMusicAsset));
}

// A player of its own for the music, and the application's runtime with the
// page's scope as a background scope, so that the runtime says whether the
// music is registered.
class PkMusicFixture : public ::testing::Test
{
protected:
    PkMusicFixture()
    {
        auto owned = std::make_unique<FakeMediaPlayer>(log);
        // Ownership moves into the service a few lines on. This plain pointer stays only to steer
        // the fake (holdLoads, failLoad, releaseLoad) and is valid as long as the service keeps
        // its player.
        player = owned.get();
        vanto_audio::AudioPlayerService::Options playerOptions;
        playerOptions.player = std::move(owned);
        service = vanto_audio::AudioPlayerService::create(std::move(playerOptions));

        vanto_audio::AppAudioRuntime::AppOptions options;
        options.engine.adapter = std::make_shared<vanto_audio::SystemAudioAdapter>(
            std::make_shared<vanto_audio::AudioSessionPlatformAdapter>(), false);
        // The runtime's own players write to the same log as the music's player. The log is
        // captured by value as a shared pointer, so the factory does not depend on the fixture's
        // members.
        options.engine.playerFactory = [l = log] {
            vanto_audio::AudioPlayerService::Options o;
            o.player = std::make_unique<FakeMediaPlayer>(l);
            return vanto_audio::AudioPlayerService::create(std::move(o));
        };
        options.lifecycle = &lifecycle;
        // Does nothing but complete, so no real audio background mode is switched in a test.
        options.backgroundSwitch = [](bool) -> QCoro::Task<void> { co_return; };
        runtime = vanto_audio::AppAudioRuntime::create(std::move(options));
        // Run to its end first, so that the scope is registered with an initialized runtime.
        movra::test::await(runtime->initialize());
        runtime->registerBackgroundScope(scope);
    }
    // Music still present is disposed while its scope is registered and the runtime alive. Tests
    // may have disposed it already, so this relies on a second dispose() being harmless.
    ~PkMusicFixture() override
    {
        if (music)
            movra::test::await(music->dispose());
        runtime->unregisterBackgroundScope(scope);
    }

    // Overwrites the member without disposing what was there, so a test that makes music
    // repeatedly disposes and resets it first. Without a runtime the music gets null, while the
    // fixture keeps its own so that registered() still works.
    std::shared_ptr<PkBackgroundMusic> makeMusic(bool withRuntime = true)
    {
        music = PkBackgroundMusic::create(withRuntime ? runtime : nullptr, scope, service);
        return music;
    }
    // The tests start no other playback in this runtime, so an eligible one can only be the music.
    bool registered() const { return runtime->hasEligiblePlayback(); }
    int count(const QString &call) const { return int(log->calls.count(call)); }
    void settle() { movra::test::processPending(); }

    // Declared first, and therefore destroyed last: the service, the runtime and the music below
    // are gone before the fake clock is uninstalled.
    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    platform::AppLifecycle lifecycle;
    std::shared_ptr<FakeMediaPlayer::Log> log = std::make_shared<FakeMediaPlayer::Log>();
    FakeMediaPlayer *player = nullptr;
    vanto_audio::AudioPlayerService::Ptr service;
    vanto_audio::AppAudioRuntime::Ptr runtime;
    vanto_audio::AudioPlaybackScope::Ptr scope = vanto_audio::AudioPlaybackScope::create();
    std::shared_ptr<PkBackgroundMusic> music;
};

using PkBackgroundMusicTest = PkMusicFixture;

// Follows one music object through pause and stop, telling them apart by the number of loads:
// still 1 after a pause and start, 2 after a stop and start.
TEST_F(PkBackgroundMusicTest, PlaysTheLoopQuietlyAndResumesAfterAPause)
{
    makeMusic();
    movra::test::await(music->start());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->isActive());
    EXPECT_TRUE(registered());
    // Set exactly once for the start; a second entry would mean the volume is being applied again
    // somewhere.
    EXPECT_EQ(count(QStringLiteral("volume 0.3")), 1);
    EXPECT_EQ(count(musicLoad()), 1);
    EXPECT_EQ(count(QStringLiteral("loop 1")), 1);

    movra::test::await(music->pause());
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(registered());
    movra::test::await(music->start());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(count(musicLoad()), 1) << "a paused loop resumes";

    // A stop forgets the asset: the next start loads it again.
    movra::test::await(music->stop());
    movra::test::await(music->start());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(count(musicLoad()), 2);
}

// The rule is that the last call wins, however many came while the first load was pending. Each
// case issues its calls against a held load, releases it and checks the player, the activity flag
// and the registration together.
TEST_F(PkBackgroundMusicTest, OnlyALastStartWhileLoadingLeavesItPlaying)
{
    enum Call { start, pause, stop };
    struct Case
    {
        const char *name;
        std::vector<Call> calls;
        bool playing;
    };
    // For "off and on", start waits in the load, pause withdraws the wish to play and the second
    // start renews it, so playing is expected. With one more pause at the end, the same sequence
    // has to end silent.
    const Case cases[] = {
        {"pause before the start returns", {start, pause}, false},
        {"off and on", {start, pause, start}, true},
        {"off, on, off", {start, pause, start, pause}, false},
        {"stop and on", {start, stop, start}, true},
        {"on twice", {start, start}, true},
        {"on and stop", {start, start, stop}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log->calls.clear();
        makeMusic();
        // Keeps the first start suspended, so that the calls after it really arrive during the
        // load and not after it.
        player->holdLoads = true;
        std::vector<PkStartedTask> running;
        for (Call call : c.calls) {
            if (call == start)
                running.push_back(startPkTask(music->start()));
            else
                running.push_back(startPkTask(call == pause ? music->pause() : music->stop()));
            // Lets each call run as far as it can before the next is made, which fixes their
            // order.
            settle();
        }
        // Cleared before the release, so that a load begun as a consequence of it is not held in
        // turn, which would leave its task unfinished.
        player->holdLoads = false;
        player->releaseLoad();
        // Every call has to complete, including those overtaken by a later one; a task left
        // hanging fails the case here.
        ASSERT_TRUE(movra::test::runUntil([&] {
            return std::all_of(running.begin(), running.end(), [](auto &t) { return t.done(); });
        }));
        settle();
        EXPECT_EQ(music->isPlaying(), c.playing);
        EXPECT_EQ(music->isActive(), c.playing);
        EXPECT_EQ(registered(), c.playing);
        // Ends this case's music before the next round replaces it, since all rounds share the
        // player, the scope and the runtime.
        movra::test::await(music->dispose());
        music.reset();
    }
}

// Covering the scope stops the music by itself, and uncovering does not bring it back: only
// another start() could.
TEST_F(PkBackgroundMusicTest, ACoveredScopeStopsItForGood)
{
    makeMusic();
    movra::test::await(music->start());
    ASSERT_TRUE(music->isPlaying());
    // Remembered because stop may already be in the log from before; only an increase shows that
    // the cover caused one.
    const int stopsBefore = count(QStringLiteral("stop"));
    scope->setActive(false);
    settle();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(music->isActive());
    EXPECT_FALSE(registered());
    EXPECT_GT(count(QStringLiteral("stop")), stopsBefore);

    // Uncovered, it stays silent; a start while covered does nothing.
    scope->setActive(true);
    settle();
    EXPECT_FALSE(music->isPlaying());
    scope->setActive(false);
    log->calls.clear();
    movra::test::await(music->start());
    // An empty log shows that the start was refused before reaching the player, not started and
    // then stopped again.
    EXPECT_TRUE(log->calls.isEmpty()) << log->calls.join(", ").toStdString();
    EXPECT_FALSE(registered());
}

// The scope is covered and uncovered while the load is held, so it is active again when the play
// returns. Looking at the scope only at that moment would miss the cover; it has to be remembered
// from when it happened.
TEST_F(PkBackgroundMusicTest, ACoverDuringTheLoadStopsItWhenThePlayReturns)
{
    makeMusic();
    player->holdLoads = true;
    auto started = startPkTask(music->start());
    settle();
    // Registration happens before the load completes, so the runtime counts the music as playback
    // while it is still loading.
    EXPECT_TRUE(registered());
    scope->setActive(false);
    scope->setActive(true);
    player->holdLoads = false;
    player->releaseLoad();
    ASSERT_TRUE(movra::test::runUntil([&] { return started.done(); }));
    settle();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(registered());
}

TEST_F(PkBackgroundMusicTest, AFailedStartLeavesItSilentAndUnregistered)
{
    makeMusic();
    player->failLoad = QStringLiteral("no music");
    // The failed load does not come out of start() as an exception: await() returns normally and
    // the failure shows only in the state.
    movra::test::await(music->start());
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(music->isActive());
    EXPECT_FALSE(registered());

    // The battle goes on; a later start tries again.
    player->failLoad.clear();
    movra::test::await(music->start());
    EXPECT_TRUE(music->isPlaying());
}

// A missing runtime costs only the registration. Playing, disposing and the guard against calls
// after dispose work as they do with one.
TEST_F(PkBackgroundMusicTest, WithoutTheRuntimeItPlaysUnregisteredAndDisposesOnce)
{
    makeMusic(false);
    movra::test::await(music->start());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(registered());

    movra::test::await(music->dispose());
    EXPECT_EQ(log->disposed, 1);
    // Neither this start nor the second dispose may reach the player, hence the unchanged count of
    // 1. The fixture's destructor then disposes once more.
    movra::test::await(music->start());
    movra::test::await(music->dispose());
    EXPECT_EQ(log->disposed, 1) << "nothing runs after dispose";
    EXPECT_FALSE(music->isPlaying());
}

// Dialogs answered from a queue (none when it is empty), each recorded.
class PkScriptedDialogs
{
public:
    // The presenter is static and captures this object, so only one instance can be in force at a
    // time, and the object must stay where it is until its destructor takes the presenter out.
    PkScriptedDialogs()
    {
        shared::AppDialogs::setPresenterForTests(
            [this](QUrl source, QVariantMap properties, shared::DialogOptions options) -> QCoro::Task<std::optional<QVariant>> {
                shown.push_back({std::move(source), std::move(properties), options});
                // An empty optional is what a dialog gives when it goes away without an answer. An
                // exhausted queue gives the same result, so a test that scripts too few answers
                // sees dismissed dialogs rather than an error.
                std::optional<QVariant> next;
                if (!answers.empty()) {
                    next = answers.front();
                    answers.pop_front();
                }
                co_return next;
            });
    }
    ~PkScriptedDialogs() { shared::AppDialogs::setPresenterForTests({}); }

    struct Shown
    {
        QUrl source;
        QVariantMap properties;
        shared::DialogOptions options;
    };
    // In the order of showing, so front() is the first dialog and back() the latest.
    std::vector<Shown> shown;
    std::deque<std::optional<QVariant>> answers;
};

// Adds the actions to the music fixture. The members here are destroyed before the base class
// disposes the music, and the base is complete before makeMusic() runs in this constructor.
class PkGameActionsTest : public PkMusicFixture
{
protected:
    PkGameActionsTest()
    {
        makeMusic();
        actions.setMusic(music);
    }

    PkScriptedDialogs dialogs;
    int changes = 0;
    int quits = 0;
    // The quit callback writes into the player's log, which puts "quit" and the player's "stop" in
    // one sequence whose order can be compared.
    PkGameActions actions{QStringLiteral("是否退出当前pk，对方直接获胜？"),
                          {.quitPk = [this]() -> QCoro::Task<void> {
                               ++quits;
                               log->calls << QStringLiteral("quit");
                               co_return;
                           },
                           .changed = [this] { ++changes; }}};
};

// A tap before gameStarted() is ignored entirely: the flag stays on, nothing is reported and the
// player is not touched. After it, each tap flips the flag, pauses or starts the music and reports
// one change.
TEST_F(PkGameActionsTest, TheMusicButtonWorksOnlyOnceTheGameStarted)
{
    movra::test::await(actions.toggleBackgroundMusic());
    EXPECT_TRUE(actions.musicOn());
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(log->calls.isEmpty()) << "no music before the start";

    movra::test::await(actions.gameStarted());
    EXPECT_TRUE(music->isPlaying());

    movra::test::await(actions.toggleBackgroundMusic());
    EXPECT_FALSE(actions.musicOn());
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(log->calls.last(), QStringLiteral("pause"));
    movra::test::await(actions.toggleBackgroundMusic());
    EXPECT_TRUE(actions.musicOn());
    EXPECT_TRUE(music->isPlaying());
    // One report for each of the two effective taps; neither the ignored tap nor gameStarted()
    // counts.
    EXPECT_EQ(changes, 2);
}

TEST_F(PkGameActionsTest, WithoutMusicTheFlagStillFlipsAndATapBeforeTheStartChangesNothing)
{
    actions.setMusic(nullptr);
    movra::test::await(actions.gameStarted());
    movra::test::await(actions.toggleBackgroundMusic());
    EXPECT_FALSE(actions.musicOn()) << "the flag flips without music";
    // Built with empty callbacks; the tap before the start and the start itself have to work
    // without them. The flag is still on afterwards, so the start plays the music.
    PkGameActions quiet{QString(), {}};
    quiet.setMusic(music);
    movra::test::await(quiet.toggleBackgroundMusic());
    movra::test::await(quiet.gameStarted());
    EXPECT_TRUE(quiet.musicOn());
    EXPECT_TRUE(music->isPlaying());
}

// A false answer and no answer at all both leave the battle and its music running. Only true
// quits, and it stops the music before calling quitPk.
TEST_F(PkGameActionsTest, OnlyTheConfirmQuitsAndTheMusicStopsFirst)
{
    movra::test::await(actions.gameStarted());
    struct Case
    {
        const char *name;
        std::optional<QVariant> answer;
        int quits;
    };
    // The confirmed case has to be last: it stops the music, which the other two expect to be
    // playing.
    const Case cases[] = {{"closed", QVariant(false), 0}, {"tapped outside", std::nullopt, 0},
                          {"confirmed", QVariant(true), 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.answers.push_back(c.answer);
        movra::test::await(actions.confirmQuitPk());
        EXPECT_EQ(quits, c.quits);
        EXPECT_EQ(music->isPlaying(), c.quits == 0);
    }
    ASSERT_EQ(dialogs.shown.size(), 3u);
    const auto &props = dialogs.shown.back().properties;
    EXPECT_EQ(props.value(QStringLiteral("title")).toString(), QStringLiteral("提示"));
    EXPECT_EQ(props.value(QStringLiteral("message")).toString(), QStringLiteral("是否退出当前pk，对方直接获胜？"));
    EXPECT_TRUE(dialogs.shown.back().options.barrierDismissible);
    // Compares the last stop with the first quit, so a stop logged after the quit would fail the
    // test as well.
    const qsizetype stop = log->calls.lastIndexOf(QStringLiteral("stop"));
    ASSERT_GE(stop, 0);
    EXPECT_LT(stop, log->calls.indexOf(QStringLiteral("quit")));
}

// Only the confirming answer runs the retry. Both dialogs get the same callback, so the count of 1
// belongs to the first answer, true, and the second, false, adds nothing.
TEST(PkQuitDialogTest, AFailedSettlementsConfirmRetriesAndWaits)
{
    PkScriptedDialogs dialogs;
    dialogs.answers = {QVariant(true), QVariant(false)};
    int retries = 0;
    auto retry = [&retries]() -> QCoro::Task<void> {
        ++retries;
        co_return;
    };
    movra::test::await(PkQuitDialog::show(QStringLiteral("网络异常"), retry));
    movra::test::await(PkQuitDialog::show(QStringLiteral("网络异常"), retry));
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(dialogs.shown.front().properties.value(QStringLiteral("message")).toString(), QStringLiteral("网络异常"));
}

// Hiding the countdown ends the chain of steps at whatever point it has reached: the steps already
// taken stay, the later ones do not come, and showing it again does not restart it.
TEST(PkReadyCountdownTest, EachStepRunsOnlyWhileShown)
{
    struct Case
    {
        const char *name;
        int hideAtMs; // -1: never hidden
        int sounds;
        bool go;
        int finished;
    };
    // Hidden at 1000 ms, the sound has played but go, due at 1200 ms, has not come. Hidden at 3000
    // ms, go stays shown but the end, due at 3200 ms, is not signalled.
    const Case cases[] = {
        {"shown throughout", -1, 1, true, 1},
        {"hidden before the sound", 200, 0, false, 0},
        {"hidden before go", 1000, 1, false, 0},
        {"hidden before the end", 3000, 1, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        platform::FakeClock clock;
        platform::ScopedClock useClock{clock};
        PkReadyCountdown countdown;
        QSignalSpy sounds(&countdown, &PkReadyCountdown::readySound);
        QSignalSpy finished(&countdown, &PkReadyCountdown::finished);
        // Time passing before setShown(true) must not count; the steps are measured from the
        // moment it is shown.
        clock.advance(platform::Millis(1000));
        EXPECT_EQ(sounds.count(), 0) << "nothing before it is shown";
        countdown.setShown(true);
        clock.advance(platform::Millis(299));
        EXPECT_EQ(sounds.count(), 0);
        if (c.hideAtMs >= 0) {
            // hideAtMs counts from the showing, of which 299 ms have already passed: for 3000 the
            // clock moves on by 2701.
            clock.advance(platform::Millis(c.hideAtMs - 299));
            countdown.setShown(false);
        }
        clock.advance(platform::Millis(10'000));
        EXPECT_EQ(sounds.count(), c.sounds);
        EXPECT_EQ(countdown.showGo(), c.go);
        EXPECT_EQ(finished.count(), c.finished);
        // Shown again, it does not start over.
        countdown.setShown(true);
        clock.advance(platform::Millis(10'000));
        EXPECT_EQ(sounds.count(), c.sounds);
        // Neither the ended chain nor the repeated setShown(true) may leave a timer behind.
        EXPECT_EQ(clock.pendingTimers(), 0);
    }
}

// Tests both limits from each side: 1199 ms shows no go and 1200 does; 1199 + 1 + 1999 = 3199 ms
// gives no end and 3200 does.
TEST(PkReadyCountdownTest, GoComesAtOnePointTwoAndTheEndAtThreePointTwoSeconds)
{
    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    PkReadyCountdown countdown;
    QSignalSpy finished(&countdown, &PkReadyCountdown::finished);
    countdown.setShown(true);
    clock.advance(platform::Millis(1199));
    EXPECT_FALSE(countdown.showGo());
    clock.advance(platform::Millis(1));
    EXPECT_TRUE(countdown.showGo());
    clock.advance(platform::Millis(1999));
    EXPECT_EQ(finished.count(), 0);
    clock.advance(platform::Millis(1));
    EXPECT_EQ(finished.count(), 1);
}

// While the prop shows, the status alone picks the text: 2 is the acceleration card in gold, and
// others, even an unknown 7, give the freeze card. Afterwards the outcome counts too: a win gives
// +1, or +2 with status 2; a loss gives -1, or keeps the star with status 1.
TEST(PkResultRulesTest, TheLevelLineByOutcomeAndProp)
{
    struct Case
    {
        bool win;
        int goodsStatus;
        bool propShowing;
        const char *text;
        bool gold;
    };
    const Case cases[] = {
        {true, 0, false, "段位等级 +1", true},   {false, 0, false, "段位等级 -1", false},
        {true, 1, false, "段位等级 +1", true},   {false, 1, false, "保留星级", false},
        {true, 2, false, "段位等级 +2", true},   {false, 2, false, "段位等级 -1", false},
        {true, 2, true, "升级加速卡生效", true}, {false, 1, true, "段位冻结卡生效", false},
        {true, 1, true, "段位冻结卡生效", false}, {false, 7, true, "段位冻结卡生效", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.win << " " << c.goodsStatus << " " << c.propShowing);
        EXPECT_EQ(pkResultLevelLine(c.win, c.goodsStatus, c.propShowing),
                  (PkResultLevelLine{QString::fromUtf8(c.text), c.gold}));
    }
}

// Out-of-range values are drawn to the nearest picture instead of giving a missing file: rank 0
// uses the first sign and rank 9 the last, number -2 gives "num" and 9 gives "num5".
TEST(PkResultRulesTest, TheLogoPicturesByRankStarsAndNumber)
{
    struct Case
    {
        int rank;
        int star;
        int rankNum;
        const char *sign;
        const char *stars; // "" for none
        const char *badge;
    };
    // The star limit depends on the rank: 5 stars at rank 2 show as 3, 9 at rank 3 as 4, and 7 at
    // rank 6 as 5. From rank 7 on, and for zero or negative stars, there is no star picture.
    const Case cases[] = {
        {0, 1, 0, "sign1", "sign1_1", "num"},      {1, 0, 1, "sign1", "", "num"},
        {2, 5, 2, "sign1-1", "sign1_3", "num2"},   {3, 9, 3, "sign2", "sign2_4", "num3"},
        {4, 2, 4, "sign2-1", "sign2_2", "num4"},   {5, 5, 5, "sign3", "sign3_5", "num5"},
        {6, 7, 9, "sign3-1", "sign3_5", "num5"},   {7, 3, 1, "sign3-2", "", "num"},
        {9, 3, -2, "sign3-2", "", "num"},          {4, -1, 1, "sign2-1", "", "num"},
    };
    // An empty name becomes an empty string and not a path without a name, as "no picture" is what
    // the functions return for it.
    const auto path = [](const char *name) {
        return *name ? QStringLiteral("assets/image/game/%1.png").arg(QLatin1String(name)) : QString();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rank << " " << c.star << " " << c.rankNum);
        EXPECT_EQ(pkResultSign(c.rank), path(c.sign));
        EXPECT_EQ(pkResultStars(c.rank, c.star), path(c.stars));
        EXPECT_EQ(pkResultBadge(c.rankNum), path(c.badge));
    }
}

// The result is the same whether the whole level is missing or just its fields: rank 1, number 1,
// no stars and no prop. The last case sets four different values, so that a mix-up between fields
// would show.
TEST(PkResultRulesTest, MissingLevelValuesShowTheFirstRank)
{
    const PkResultValues none = PkResultValues::of(true, std::nullopt);
    EXPECT_EQ(none, (PkResultValues{.win = true, .star = 0, .rank = 1, .rankNum = 1, .goodsStatus = 0}));
    EXPECT_EQ(PkResultValues::of(false, SysDictionaryBean{}), (PkResultValues{}));
    SysDictionaryBean level;
    level.rank = 4;
    level.star = 2;
    level.rankNum = 3;
    level.goodsStatus = 1;
    EXPECT_EQ(PkResultValues::of(false, level),
              (PkResultValues{.win = false, .star = 2, .rank = 4, .rankNum = 3, .goodsStatus = 1}));
}

// The view goes through two phases. During the first the card picks the rays, the picture and the
// text; after 2000 ms the outcome picks the rays, and the level line takes over.
TEST(PkResultModelTest, APropShowsForTwoSecondsThenTheLevel)
{
    struct Case
    {
        bool win;
        int goodsStatus;
        const char *rays;     // during the prop ("" none)
        const char *prop;
        const char *propText;
        const char *raysAfter; // with the level
        const char *levelText;
    };
    // A loss with status 1 first shows prop1 with its rays and the freeze text, then no rays and
    // the kept star. A win with the same status differs only in the second phase, where it gets
    // the winner's rays and +1.
    const Case cases[] = {
        {true, 2, "candy/ray.png", "prop2.png", "升级加速卡生效", "candy/ray.png", "段位等级 +2"},
        {false, 1, "candy/ray1.png", "prop1.png", "段位冻结卡生效", "", "保留星级"},
        {true, 1, "candy/ray1.png", "prop1.png", "段位冻结卡生效", "candy/ray.png", "段位等级 +1"},
        {false, 2, "candy/ray.png", "prop2.png", "升级加速卡生效", "", "段位等级 -1"},
    };
    const auto path = [](const char *name) {
        return *name ? QStringLiteral("assets/image/game/") + QLatin1String(name) : QString();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.win << " " << c.goodsStatus);
        platform::FakeClock clock;
        platform::ScopedClock useClock{clock};
        PkResultModel model;
        // The order QML uses for a parsed object: the properties are set between classBegin() and
        // componentComplete(), so the model decides about the prop only when win and goodsStatus
        // are both known.
        model.classBegin();
        model.setWin(c.win);
        model.setGoodsStatus(c.goodsStatus);
        model.componentComplete();
        EXPECT_TRUE(model.propShowing());
        EXPECT_EQ(model.rays(), path(c.rays));
        EXPECT_EQ(model.prop(), path(c.prop));
        EXPECT_EQ(model.levelText(), QString::fromUtf8(c.propText));
        // One millisecond short of the two seconds the prop must still show; the next one ends it.
        clock.advance(platform::Millis(1999));
        EXPECT_TRUE(model.propShowing());
        clock.advance(platform::Millis(1));
        EXPECT_FALSE(model.propShowing());
        EXPECT_EQ(model.rays(), path(c.raysAfter));
        EXPECT_EQ(model.levelText(), QString::fromUtf8(c.levelText));
        // The title depends on the outcome alone and not on the card.
        EXPECT_EQ(model.title(), path(c.win ? "candy/success.png" : "candy/error.png"));
    }
}

// Without a goodsStatus there is no prop phase, hence no timer and the level line at once. With
// one, exactly one timer is pending, and destroying the model has to remove it.
TEST(PkResultModelTest, WithoutAPropTheLevelShowsAtOnceAndAGoneViewStopsItsTimer)
{
    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    {
        PkResultModel plain;
        plain.setWin(false);
        plain.componentComplete();
        EXPECT_FALSE(plain.propShowing());
        EXPECT_EQ(plain.rays(), QString());
        EXPECT_EQ(plain.levelText(), QStringLiteral("段位等级 -1"));
        EXPECT_FALSE(plain.levelGold());
        EXPECT_EQ(clock.pendingTimers(), 0);
    }
    {
        PkResultModel withProp;
        withProp.setGoodsStatus(2);
        withProp.componentComplete();
        EXPECT_EQ(clock.pendingTimers(), 1);
    }
    EXPECT_EQ(clock.pendingTimers(), 0);
    // Runs past the two seconds after the model is gone, when a timer still set would call into a
    // destroyed object.
    clock.advance(platform::Millis(5000));
}

// The close action runs only when the dialog returns an answer from its button. An empty result
// means the dialog was removed from outside, and then there is nothing left to close.
TEST(PkResultDialogTest, OnlyItsButtonClosesItAndThenTheCloseActionRuns)
{
    PkScriptedDialogs dialogs;
    dialogs.answers = {QVariant(true), std::nullopt};
    int closed = 0;
    auto close = [&closed]() -> QCoro::Task<void> {
        ++closed;
        co_return;
    };
    const PkResultValues values{.win = true, .star = 2, .rank = 3, .rankNum = 2, .goodsStatus = 2};
    movra::test::await(PkResultDialog::show(nullptr, values, close));
    EXPECT_EQ(closed, 1);
    // Taken away (the page went): no close action.
    movra::test::await(PkResultDialog::show(nullptr, values, close));
    EXPECT_EQ(closed, 1);

    const auto &shown = dialogs.shown.front();
    EXPECT_TRUE(shown.source.toString().endsWith(QStringLiteral("PkResultOverlay.qml")));
    // Neither a tap on the barrier nor going back may close the dialog, which leaves its button as
    // the user's only way out.
    EXPECT_FALSE(shown.options.barrierDismissible);
    EXPECT_FALSE(shown.options.canPop);
    EXPECT_NEAR(shown.options.barrierOpacity, 128.0 / 255.0, 1e-6);
    EXPECT_EQ(shown.properties.value(QStringLiteral("rank")).toInt(), 3);
    EXPECT_EQ(shown.properties.value(QStringLiteral("goodsStatus")).toInt(), 2);
    EXPECT_TRUE(shown.properties.value(QStringLiteral("win")).toBool());
}

// closeBattle() only returns the action; the marking and the leaving happen when it is called. The
// mark is set for a won battle only.
TEST(PkResultDialogTest, ClosingAWonBattleMarksTheRewardThenLeaves)
{
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won);
        platform::Container container({.overrides = {movra::test::switchableAuth()}});
        movra::test::switchableAuthOf(container).become(QStringLiteral("sd-1001"));
        bool markedWhenLeaving = false;
        int left = 0;
        auto close = PkResultDialog::closeBattle(container, won, [&] {
            // Read inside the leave callback to prove the order: the reward has to be marked
            // already when the page is left, and checking afterwards alone would not show that.
            markedWhenLeaving = container.read(pkVictoryRewardProvider);
            ++left;
        });
        movra::test::await(close());
        EXPECT_EQ(left, 1);
        EXPECT_EQ(markedWhenLeaving, won);
        EXPECT_EQ(container.read(pkVictoryRewardProvider), won);
    }
}

} // namespace
} // namespace movra::features::game
