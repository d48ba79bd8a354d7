// The walkman page's object without a window, over a scripted playlist, fake
// players and the fake clock: what opening sets up and closing releases,
// the playback intent under the application's runtime only, the state's
// effect on the player, the meaning and the settings on a stopped player,
// and the settings' changes.

#include "features/wordbook/walkman/walkman_page.h"

#include "tests/features/wordbook/walkman/walkman_api.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/walkman/walkman_loader.h"

#include "tests/platform/state/deferred.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"
#include "tests/vanto_audio/fake_media_player.h"
#include "tests/vanto_audio/fake_player_runtime.h"

#include "core/storage/app_storage.h"
#include "platform/async/clock.h"
#include "platform/prefs/preferences_store.h"
#include "platform/router/app_lifecycle.h"
#include "platform/state/container.h"
#include "shared/widgets/app_dialogs.h"
#include "shared/widgets/sentences/word_tap_handler.h"
#include "vanto_audio/src/scope/app_audio_runtime.h"
#include "vanto_audio/src/scope/background_playback_host.h"

#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook::walkman {
namespace {

using platform::Json;
using Mode = WalkmanPlaybackMode;

// Every lookup misses, and warming and evicting do nothing, so no result here depends on a clip
// that was cached earlier.
class NothingCached final : public vanto_audio::AudioCache
{
public:
    QCoro::Task<std::optional<QString>> get(QString, bool) override { co_return std::nullopt; }
    void warm(const QString &) override {}
    void evict(const QString &) override {}
};

// The rows have an English voice and no American one, which fits the English accent that open()
// gives the page.
Json twoWords()
{
    return test::listReply(Json::array({test::wordRow("cat", 1), test::wordRow("dog", 2)}));
}

// Chooses between the application's runtime, which counts playback intents, and a plain one
// without them; only the first kind sets appRuntime.
enum class RuntimeKind { application, plain };

// Builds the page without QML: a runtime, a background host, a container and then the page object,
// in the order open() needs. Time stands still unless a test advances the clock, and a clip ends
// only when finish() is called on its fake player.
class WalkmanPageTest : public ::testing::Test
{
protected:
    WalkmanPageTest()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        client->addInterceptor(api);
        params.selectType = router::FastSelectType::bookUnit;
        params.bookId = 101;
        params.bookType = 1;
        api->lists = {twoWords()};
        // The presenter is a process-wide hook. It notes the player's mode at the moment the sheet
        // is asked for and then stays open until the test resolves sheetClosed, as a sheet would
        // until the user closes it.
        shared::AppDialogs::setPresenterForTests(
            [this](QUrl url, QVariantMap properties, shared::DialogOptions) -> QCoro::Task<std::optional<QVariant>> {
                sheets.push_back({url, properties, page ? page->player()->state().mode : Mode::idle});
                co_return co_await sheetClosed->wait();
            });
    }
    // The page goes first, as it uses the container and the host's audio. The host is deleted by
    // hand while pageItem and rootHost, which are members, still exist. Tests that never call
    // open() leave all three null, which is harmless here. The presenter is cleared because it
    // captures this fixture.
    ~WalkmanPageTest() override
    {
        page.reset();
        container.reset();
        delete host;
        shared::AppDialogs::setPresenterForTests({});
        core::AppStorage::resetForTests();
    }

    std::shared_ptr<vanto_audio::AudioRuntime> makeRuntime(RuntimeKind kind)
    {
        // Returns before appRuntime is set, so a null appRuntime tells a test that it runs on the
        // plain runtime.
        if (kind == RuntimeKind::plain)
            return vanto_audio::test::makeFakePlayerRuntime(std::make_shared<NothingCached>(), log, players);
        vanto_audio::AppAudioRuntime::AppOptions options;
        options.engine.adapter = std::make_shared<vanto_audio::SystemAudioAdapter>(
            std::make_shared<vanto_audio::AudioSessionPlatformAdapter>(), false);
        options.engine.cache = std::make_shared<NothingCached>();
        options.engine.playerFactory = [this] {
            auto player = std::make_unique<vanto_audio::test::FakeMediaPlayer>(log);
            // The raw pointer is noted before the move, because afterwards the service owns the
            // player. It lets a test end a clip or make a stop hang.
            players.push_back(player.get());
            vanto_audio::AudioPlayerService::Options playerOptions;
            playerOptions.player = std::move(player);
            return vanto_audio::AudioPlayerService::create(std::move(playerOptions));
        };
        options.lifecycle = &lifecycle;
        options.backgroundSwitch = [](bool) -> QCoro::Task<void> { co_return; };
        appRuntime = vanto_audio::AppAudioRuntime::create(std::move(options));
        // The runtime has to be ready before the host and the page are placed on it.
        movra::test::await(appRuntime->initialize());
        return appRuntime;
    }

    // The page in its own container under a background host (as the router
    // puts it) on a runtime of `kind`, its first state delivered.
    WalkmanPage &open(RuntimeKind kind = RuntimeKind::application)
    {
        // The runtime is set on the root host before the background host is created beneath it,
        // and the page item is placed under that host before the page is built, so the page can
        // find its audio scope through its parents.
        runtime = makeRuntime(kind);
        rootHost.setRuntime(runtime);
        host = new vanto_audio::BackgroundPlaybackHost(&rootHost);
        pageItem.setParentItem(host);
        container = std::make_unique<platform::Container>(platform::ContainerOptions{
            .overrides = {wordBookRepositoryProvider.overrideWithValue(repository),
                          wordAudioTypeControllerProvider.overrideWithValue(WordAudioType::en),
                          shared::wordTapHandlerProvider.overrideWithValue(shared::WordTapHandler::of(
                              [this](QObject *, QString word) -> QCoro::Task<void> {
                                  // Reads the page's player when a meaning is shown, which records
                                  // whether the player had already been stopped by then.
                                  meanings.push_back({word, page->player()->state().mode});
                                  co_return;
                              }))}});
        page = std::make_unique<WalkmanPage>(&pageItem);
        // Container and params have to be in place before componentComplete(), since the page
        // starts loading with them there.
        page->setContainer(container.get());
        page->setParams(params);
        page->componentComplete();
        // An EXPECT and not an ASSERT, because the function returns a reference and a fatal
        // assertion needs a void one. Loading also ends on a failure, so a test may open the page
        // on a refused list.
        EXPECT_TRUE(movra::test::runUntil([&] { return !page->state().isLoading; }));
        return *page;
    }

    QVariant shown(const char *key) const { return page->playback().value(QString::fromLatin1(key)); }
    // Counts the load entries in the log shared by all the fake players, so the number grows over
    // the whole test and does not start again with a new page.
    int loads() const { return static_cast<int>(log->calls.filter(QStringLiteral("load ")).size()); }
    // Plays until the loop has sounded its first clip and waits between
    // parts; the clip is ended until the session takes the end.
    bool playUntilAPause()
    {
        page->play();
        return movra::test::runUntil([&] {
            // A pending timer alone could belong to something else, so a clip must have been
            // loaded and the mode must be automatic too. As nobody advances the clock, the pause
            // lasts until the test moves on.
            if (clock.pendingTimers() > 0)
                return loads() > 0 && page->player()->state().mode == Mode::automatic;
            // Repeated on each turn, because an end reported before the session listens for it
            // would otherwise leave the loop waiting for ever.
            if (!players.empty() && players.back()->isPlaying())
                players.back()->finish();
            return false;
        });
    }

    // Keeps the mode as it was when the sheet was shown; the mode read afterwards could not tell
    // whether the player stopped before or after.
    struct Sheet
    {
        QUrl url;
        QVariantMap properties;
        Mode modeWhenShown;
    };
    struct Meaning
    {
        QString word;
        Mode modeWhenShown;
    };

    QTemporaryDir dir;
    platform::FakeClock clock;
    // Installs the clock above for the length of the test. It is declared after the clock, so it
    // is destroyed first and never refers to a clock that is gone.
    platform::ScopedClock useClock{clock};
    platform::AppLifecycle lifecycle;
    std::shared_ptr<test::WalkmanApi> api = std::make_shared<test::WalkmanApi>();
    std::shared_ptr<platform::HttpClient> client = std::make_shared<platform::HttpClient>(
        platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    std::shared_ptr<WordBookRepository> repository = std::make_shared<WordBookRepository>(client);
    std::shared_ptr<vanto_audio::test::FakeMediaPlayer::Log> log =
        std::make_shared<vanto_audio::test::FakeMediaPlayer::Log>();
    // Not owned: each player belongs to the audio service it was given to, and the last entry is
    // the one created most recently.
    std::vector<vanto_audio::test::FakeMediaPlayer *> players;
    std::shared_ptr<vanto_audio::AudioRuntime> runtime;
    std::shared_ptr<vanto_audio::AppAudioRuntime> appRuntime;
    vanto_audio::AudioScopeHost rootHost;
    // Owned by the fixture and deleted by hand; set to null when a test deletes it early, so the
    // destructor does not delete it twice.
    vanto_audio::BackgroundPlaybackHost *host = nullptr;
    QQuickItem pageItem;
    std::vector<Sheet> sheets;
    std::shared_ptr<movra::test::Deferred<std::optional<QVariant>>> sheetClosed =
        std::make_shared<movra::test::Deferred<std::optional<QVariant>>>();
    std::vector<Meaning> meanings;
    std::unique_ptr<platform::Container> container;
    router::WalkmanParams params;
    std::unique_ptr<WalkmanPage> page;
};

// The intent is registered by opening the page, before anything plays, but counts as eligible
// playback only while the loop runs. That keeps the loop alive in its silent gaps, when no player
// is sounding.
TEST_F(WalkmanPageTest, OpensIdleOnTheFirstWordAndTheIntentKeepsTheLoopEligibleDuringItsPauses)
{
    WalkmanPage &shownPage = open();
    EXPECT_EQ(shown("wordName").toString(), QStringLiteral("cat"));
    EXPECT_EQ(shown("mode").toString(), QStringLiteral("idle"));
    EXPECT_EQ(shownPage.positionText(), QStringLiteral("1/2"));
    EXPECT_EQ(appRuntime->intentCount(), 1);
    // Gives any playback that might start by itself the chance to do so before the loads are
    // counted.
    movra::test::processPending();
    EXPECT_EQ(loads(), 0) << "nothing plays by itself";
    EXPECT_FALSE(appRuntime->hasEligiblePlayback());

    // Between two parts nothing sounds, yet the loop stays eligible.
    ASSERT_TRUE(playUntilAPause());
    EXPECT_TRUE(appRuntime->hasEligiblePlayback());
    // Stopping ends eligibility, although the page and its intent are still there.
    movra::test::await(shownPage.player()->stop());
    EXPECT_FALSE(appRuntime->hasEligiblePlayback());
}

// Closes the page in a pause, the moment when a forgotten timer would show itself by starting the
// next clip.
TEST_F(WalkmanPageTest, ClosingReleasesTheSubscriptionTheIntentThePlayerAndTheAudio)
{
    WalkmanPage &shownPage = open();
    ASSERT_TRUE(playUntilAPause());
    shownPage.dispose();
    EXPECT_EQ(appRuntime->intentCount(), 0);
    EXPECT_TRUE(shownPage.player()->isDisposed());
    movra::test::processPending();
    // Taken after the pending work has run out, so that only a load caused by the clock can change
    // the count.
    const int before = loads();
    // A minute is meant to outlast the loop's pause, so a loop still alive would wake up and load
    // again.
    clock.advance(platform::Millis{60'000});
    movra::test::processPending();
    EXPECT_EQ(loads(), before) << "the loop ended with the page";
    // Once only: a second close and the destructor change nothing.
    shownPage.dispose();
    EXPECT_EQ(appRuntime->intentCount(), 0);
}

TEST_F(WalkmanPageTest, UnderAnotherRuntimeNoIntentIsRegisteredAndThePageStillPlays)
{
    WalkmanPage &shownPage = open(RuntimeKind::plain);
    // Makes sure that the plain runtime is in use, otherwise the rest would say nothing about a
    // page without an intent.
    EXPECT_EQ(appRuntime, nullptr);
    shownPage.play();
    EXPECT_TRUE(movra::test::runUntil([&] { return loads() > 0; }));
    EXPECT_EQ(shown("mode").toString(), QStringLiteral("automatic"));
    shownPage.dispose();
    EXPECT_TRUE(shownPage.player()->isDisposed());
}

// The player has words only while the state is plain data. During a retry the state is loading and
// still carries the old error, and that too has to leave the player empty.
TEST_F(WalkmanPageTest, DataConfiguresThePlayerAndAFailureOrItsRetryEmptiesIt)
{
    // Replaces the list queued by the constructor: the first reply answers the opening, the second
    // the retry.
    api->lists = {Json{{"code", 500}, {"msg", "服务器繁忙"}}, twoWords()};
    WalkmanPage &shownPage = open();
    EXPECT_TRUE(shownPage.state().hasError);
    EXPECT_FALSE(shownPage.hasData());
    EXPECT_EQ(shownPage.positionText(), QStringLiteral("--/--"));
    EXPECT_FALSE(shown("hasWord").toBool());

    // The retry keeps the failure shown until the new list arrives.
    api->holdLists = true;
    // Holding was switched on after the first load, so only this retry stops halfway for the
    // checks below.
    shownPage.retry();
    ASSERT_TRUE(movra::test::runUntil([&] { return !api->held.empty(); }));
    EXPECT_TRUE(shownPage.state().isRefreshing);
    EXPECT_TRUE(shownPage.state().hasError);
    EXPECT_FALSE(shownPage.hasData());
    EXPECT_FALSE(shown("hasWord").toBool());
    // The reply was taken before the wait, so releasing it delivers the two words.
    api->held.front()->resolve(true);
    ASSERT_TRUE(movra::test::runUntil([&] { return shownPage.hasData(); }));
    EXPECT_EQ(shown("wordName").toString(), QStringLiteral("cat"));
    EXPECT_EQ(shownPage.positionText(), QStringLiteral("1/2"));
    EXPECT_EQ(shown("mode").toString(), QStringLiteral("idle"));
}

// An empty list is still data and not a failure. The position is the index plus one over the size,
// which gives 1/0, while the dashes of a failed load are kept for having no data.
TEST_F(WalkmanPageTest, AnEmptyPlaylistShowsOneOfNoneAndPlayDoesNothing)
{
    api->lists = {test::listReply(Json::array())};
    WalkmanPage &shownPage = open();
    EXPECT_TRUE(shownPage.hasData());
    EXPECT_EQ(shownPage.positionText(), QStringLiteral("1/0"));
    // Each of these would need a current word; with none they must return without loading a clip.
    shownPage.play();
    shownPage.next();
    shownPage.playWord();
    movra::test::processPending();
    EXPECT_EQ(loads(), 0);
    EXPECT_FALSE(shown("hasWord").toBool());
}

TEST_F(WalkmanPageTest, TheMeaningAndTheSettingsStopThePlayerFirstAndNeverResumeIt)
{
    WalkmanPage &shownPage = open();
    ASSERT_TRUE(playUntilAPause());
    movra::test::await(shownPage.showWordMeaningNow(QStringLiteral("cat")));
    ASSERT_EQ(meanings.size(), 1u);
    EXPECT_EQ(meanings[0].word, QStringLiteral("cat"));
    EXPECT_EQ(meanings[0].modeWhenShown, Mode::idle);

    // Playing has to be asked for again, since showing the meaning left the player idle.
    ASSERT_TRUE(playUntilAPause());
    // Kept running and not awaited here, because it ends only when the sheet is closed, and the
    // test does that further down.
    auto showing = shownPage.showSettingsNow();
    ASSERT_TRUE(movra::test::runUntil([&] { return !sheets.empty(); }));
    EXPECT_EQ(sheets[0].modeWhenShown, Mode::idle);
    const QVariantMap sheet = sheets[0].properties;
    EXPECT_TRUE(sheet.value(QStringLiteral("contentUrl")).toUrl().toString().endsWith(
        QStringLiteral("/WalkmanSettingsContent.qml")));
    // The sheet gets the page object itself as its model, so changes made there go straight
    // through the page.
    EXPECT_EQ(sheet.value(QStringLiteral("contentProperties")).toMap().value(QStringLiteral("pageModel")).value<QObject *>(),
              &shownPage);
    sheetClosed->resolve(std::nullopt);
    movra::test::await(std::move(showing));
    const int loadsAfter = loads();
    // Time enough for a loop that had been resumed to load its next part.
    clock.advance(platform::Millis{60'000});
    movra::test::processPending();
    EXPECT_EQ(shown("mode").toString(), QStringLiteral("idle"));
    EXPECT_EQ(loads(), loadsAfter) << "nothing resumes after the sheet";
}

// Both actions stop the player first and show something afterwards. The page is destroyed in
// between, so the continuation must notice that and not use the page or open anything.
TEST_F(WalkmanPageTest, AMeaningOrSettingsAskedOfAPageClosedDuringTheStopShowNothing)
{
    // The constructor queued one list of two words, which the first round uses up; the second
    // round opens on the API's default single word, and that is enough to play.
    for (const bool settings : {false, true}) {
        SCOPED_TRACE(settings ? "settings" : "meaning");
        WalkmanPage &shownPage = open();
        ASSERT_TRUE(playUntilAPause());
        // The player's stop does not end before the page is gone.
        players.back()->hangStop = true;
        if (settings)
            shownPage.showSettings();
        else
            shownPage.showWordMeaning(QStringLiteral("cat"));
        page.reset();
        // Runs whatever was left of the interrupted action, which is where a sheet or a meaning
        // would appear.
        movra::test::processPending();
        EXPECT_TRUE(meanings.empty());
        EXPECT_TRUE(sheets.empty());
        // Taken down by hand in the destructor's order, because open() is called again in the next
        // round and would otherwise replace a host that is still alive.
        container.reset();
        delete host;
        host = nullptr;
    }
}

// A value is accepted only if its key is known and its kind fits. A number is refused for img, and
// a fraction or a bool for times, so 2.5 is turned away rather than cut to 2 as it is when read
// from storage.
TEST_F(WalkmanPageTest, EverySettingIsStoredAtOnceAndShownByTheOption)
{
    WalkmanPage &shownPage = open();
    int optionSignals = 0;
    QObject::connect(&shownPage, &WalkmanPage::optionChanged, [&] { ++optionSignals; });
    // Each accepted row differs from the default, so it is a real change and has to raise the
    // signal once.
    const struct
    {
        const char *key;
        QVariant value;
        bool stored;
    } cases[] = {
        {"chinese", false, true},  {"follow", false, true}, {"syllable", false, true},
        {"letter", true, true},    {"img", false, true},    {"times", 3, true},
        {"interval", 1.5, true},   {"img", 1, false},       {"times", 2.5, false},
        {"interval", "fast", false}, {"times", true, false}, {"speed", 2.0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        const QVariantMap before = shownPage.option();
        const int signalsBefore = optionSignals;
        shownPage.setOptionValue(QString::fromLatin1(c.key), c.value);
        const QVariantMap after = shownPage.option();
        const WalkmanOption stored = WalkmanLoader::loadOption();
        // Holds for refused values as well: what is shown and what is stored never drift apart.
        EXPECT_EQ(walkmanOptionMap(stored), after) << "stored as shown";
        if (c.stored) {
            EXPECT_EQ(after.value(QString::fromLatin1(c.key)), c.value);
            EXPECT_EQ(optionSignals, signalsBefore + 1);
        } else {
            EXPECT_EQ(after, before);
            EXPECT_EQ(optionSignals, signalsBefore);
        }
    }
    // The card's toggle is no change of the settings.
    const int signalsBefore = optionSignals;
    shownPage.setEyesShow(false);
    EXPECT_FALSE(shownPage.state().value.toMap().value(QStringLiteral("eyesShow")).toBool());
    EXPECT_EQ(optionSignals, signalsBefore);
}

// Works on a state made by hand, without opening a page. The word is shown in pieces from the
// syllable phase to the end of the automatic round, and only then is the index of 1 passed on as
// the highlighted piece; otherwise it is -1.
TEST_F(WalkmanPageTest, ThePlaybackMapFollowsModeAndPhase)
{
    using Phase = WalkmanPlaybackPhase;
    // The index stays 1 in every row, so the -1 expected in some of them must come from mode and
    // phase, not from the index.
    WalkmanPlaybackState state;
    state.currentWord = BookWordsWalkmanItemBean{};
    state.currentSyllableIndex = 1;
    const struct
    {
        Mode mode;
        Phase phase;
        bool split;
        int piece;
        bool word;
        bool sentence;
    } cases[] = {
        {Mode::idle, Phase::idle, false, -1, false, false},
        {Mode::automatic, Phase::firstWord, false, -1, true, false},
        {Mode::automatic, Phase::syllable, true, 1, false, false},
        {Mode::automatic, Phase::secondWord, true, 1, true, false},
        {Mode::automatic, Phase::letter, true, 1, false, false},
        {Mode::automatic, Phase::translation, true, 1, false, false},
        {Mode::automatic, Phase::sentence, true, 1, false, true},
        {Mode::word, Phase::idle, false, -1, true, false},
        {Mode::sentence, Phase::idle, false, -1, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(toText(c.mode)) + " " + toText(c.phase));
        state.mode = c.mode;
        state.phase = c.phase;
        const QVariantMap map = walkmanPlaybackMap(state);
        EXPECT_EQ(map.value(QStringLiteral("split")).toBool(), c.split);
        EXPECT_EQ(map.value(QStringLiteral("highlightedPiece")).toInt(), c.piece);
        EXPECT_EQ(map.value(QStringLiteral("wordSounding")).toBool(), c.word);
        EXPECT_EQ(map.value(QStringLiteral("sentenceSounding")).toBool(), c.sentence);
        EXPECT_EQ(map.value(QStringLiteral("automatic")).toBool(), c.mode == Mode::automatic);
    }
}

// The coloured words are taken from textList when there is one. The text wins over the name when
// both are given, as in the second row, and the name is used only when there is no text.
TEST_F(WalkmanPageTest, TheSentenceShowsItsWordsOrItsTextOrItsName)
{
    WalkmanPlaybackState state;
    state.currentWord = BookWordsWalkmanItemBean{};
    const struct
    {
        const char *name;
        Json sentence;
        int words;
        const char *text;
    } cases[] = {
        {"words", Json{{"text", "A cat."}, {"textList", Json::array({Json{{"words", "A"}}, Json{{"words", "cat"}, {"wordsColor", "#FF7043"}}})}}, 2, "A cat."},
        {"text", Json{{"text", "A cat."}, {"name", "n"}}, 0, "A cat."},
        {"name", Json{{"name", "Tom: hi"}}, 0, "Tom: hi"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        state.sentence = DialogueContentBean::fromJson(c.sentence);
        const QVariantMap sentence = walkmanPlaybackMap(state).value(QStringLiteral("sentence")).toMap();
        EXPECT_EQ(sentence.value(QStringLiteral("words")).toList().size(), c.words);
        EXPECT_EQ(sentence.value(QStringLiteral("text")).toString(), QString::fromUtf8(c.text));
    }
}

} // namespace
} // namespace movra::features::wordbook::walkman
