// The meaning card in a window over the application's router, dialogs and
// audio runtime, with fake players: the tap on a page's word, the card's
// sounds and their marks, the foreground rule, the star and "去学习".

#include "held_meaning_repository.h"

#include "features/wordbook/word_elaboration/presentation/pages/word_elaboration_qml.h"
#include "features/wordbook/word_elaboration/presentation/providers/word_meaning_content_state.h"
#include "features/wordbook/word_elaboration/presentation/providers/word_meaning_dialog.h"

#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"

#include "core/theme/qml_theme.h"
#include "core/toast/app_toast.h"
#include "platform/async/clock.h"
#include "platform/router/app_lifecycle.h"
#include "platform/router/router.h"
#include "platform/router/router_presenter.h"
#include "platform/state/container.h"
#include "router/app_router.h"
#include "router/platform_page.h"
#include "router/router_qml.h"
#include "shared/widgets/app_dialogs.h"
#include "shared/widgets/sentences/word_tap_handler.h"
#include "tests/support/await_task.h"
#include "tests/support/quick_scene.h"
#include "tests/support/test_support.h"
#include "tests/vanto_audio/fake_media_player.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/scope/app_audio_runtime.h"
#include "vanto_audio/src/scope/audio_scope_host.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

namespace movra::features::wordbook::word_elaboration {
namespace {

using test::HeldMeaningRepository;
using test::meaningOf;
using vanto_audio::test::FakeMediaPlayer;

// One QML page serves every probe route; its `name` property tells the copies apart, as in
// "meaningProbeWord:page".
const QUrl kProbePage = QUrl::fromLocalFile(QStringLiteral(MOVRA_MEANING_TEST_DIR "/MeaningProbePage.qml"));

// These three addresses are repeated inside kApple, and the tests compare them with what the
// players load, so both places must change together.
const QString kEn = QStringLiteral("https://media.example/apple-en.mp3");
const QString kUs = QStringLiteral("https://media.example/apple-us.mp3");
const QString kSentence = QStringLiteral("https://media.example/apple-sentence.mp3");

// The full card: both accents with voices, an id for collecting and studying, a sentence, and a
// second meaning whose part of speech is empty.
const char *const kApple = R"({"wordName":"apple","wordSymbolEn":"/ˈæpl/","wordSymbolUs":"/ˈæpəl/",
    "wordVoiceEn":"https://media.example/apple-en.mp3","wordVoiceUs":"https://media.example/apple-us.mp3",
    "wordsBasicId":7,"collectStatus":0,
    "wordMeaningsList":[{"wordPos":"n.","wordMeaning":"苹果；苹果树"},{"wordPos":"","wordMeaning":"苹果公司"}],
    "sentencesData":{"wordSentence":"I like apples very much, and I eat one every day.","sentenceMeaning":"我非常喜欢苹果，每天吃一个。",
    "sentencesVoiceUs":"https://media.example/apple-sentence.mp3"}})";

// Words played through the cache: none is cached, the address plays.
class NothingCached final : public vanto_audio::AudioCache
{
public:
    // With no cached file the player is given the original address, which is what lets loads() be
    // compared with kEn, kUs and kSentence.
    QCoro::Task<std::optional<QString>> get(QString, bool) override { co_return std::nullopt; }
    void warm(const QString &) override {}
    void evict(const QString &) override {}
};

// The fixture joins the real router, dialog and audio runtime with a fake clock, fake players and
// a repository whose answers the test controls. SetUp ends with the probe page on screen; a test
// then calls openCard, works on the returned content state, and reads the players' log through
// loads() and plays().
class MeaningCardWindow : public ::testing::Test
{
protected:
    // The runtime is initialized before the router shows anything, and the container is put into
    // the tap scope last. A failed ASSERT in here makes gtest skip the test body.
    void SetUp() override
    {
        // Pending toasts are shared by the whole process, so they are cleared here and again in
        // TearDown; otherwise toasts() could report another test's message.
        core::AppToast::resetForTests();
        vanto_audio::AppAudioRuntime::AppOptions options;
        options.engine.adapter = std::make_shared<vanto_audio::SystemAudioAdapter>(
            std::make_shared<vanto_audio::AudioSessionPlatformAdapter>(), false);
        options.engine.cache = std::make_shared<NothingCached>();
        // The raw pointer is noted before ownership moves into the service. The list therefore
        // owns nothing, and its last entry is the player created most recently.
        options.engine.playerFactory = [this] {
            auto player = std::make_unique<FakeMediaPlayer>(log);
            players.push_back(player.get());
            vanto_audio::AudioPlayerService::Options playerOptions;
            playerOptions.player = std::move(player);
            return vanto_audio::AudioPlayerService::create(std::move(playerOptions));
        };
        // The runtime watches the fixture's own lifecycle object, so setResumed in a test acts as
        // leaving or entering the foreground.
        options.lifecycle = &lifecycle;
        options.backgroundSwitch = [](bool) -> QCoro::Task<void> { co_return; };
        runtime = vanto_audio::AppAudioRuntime::create(std::move(options));
        movra::test::await(runtime->initialize());

        auto config = router::appRouterConfig({.isLoggedIn = [] { return true; }});
        // Makes a route builder for one name. The inner lambda keeps only the pointer, so the name
        // must outlive the router; string literals do.
        const auto probePage = [](const char *name) {
            return [name](const platform::RouterState &) {
                return platform::PageDescriptor{kProbePage, {{QStringLiteral("name"), QString::fromLatin1(name)}}, {}, {}};
            };
        };
        // The first two shell branches show the probe page instead of their real pages, and
        // "/probe" is put in front of the application's own routes. Everything else in the
        // configuration stays, including the learning page that "去学习" opens.
        config.shell->branches[0].builder = probePage("home");
        config.shell->branches[1].builder = probePage("reading");
        config.routes.insert(config.routes.begin(), router::platformRoute("/probe", probePage("page")));
        router = std::make_shared<platform::Router>(config);
        router->start();

        registerWordElaborationQml(scene.engine, container);
        scene.resize(QSize(400, 800));
        scene.window.show();
        // The audio scope root sits between the window and the router's pages. It gets its size
        // and runtime before showRouter fills it, so the first page already finds them.
        root.setParentItem(scene.window.contentItem());
        root.setSize(QSizeF(400, 800));
        root.setRuntime(runtime);
        presenter = router::showRouter(scene.engine, router, &root, false);
        ASSERT_NE(presenter, nullptr);
        router->open("/probe");
        ASSERT_TRUE(scene.waitFor(QStringLiteral("meaningProbeWord:page")));

        // Lookups are answered without waiting. Collect requests are still held until
        // settleCollect, which the star test relies on.
        repository->answerAtOnce = true;
        repository->meanings[QStringLiteral("apple")] = meaningOf(kApple);
        repository->meanings[QStringLiteral("pear")] = meaningOf(R"({"wordName":"pear","wordSymbolEn":"/peə/"})");
        shared::WordTapScope::setContainer(&container);
    }

    // The scope holds a bare pointer to the container member, so it has to be cleared before the
    // fixture and its container are destroyed.
    void TearDown() override
    {
        shared::WordTapScope::setContainer(nullptr);
        core::AppToast::resetForTests();
    }

    QQuickItem *probe() const { return scene.find(QStringLiteral("meaningProbeWord:page")); }
    // Taps the probe page's word; the card is shown.
    WordMeaningContentState *openCard(const char *word)
    {
        // The task is kept in the fixture because it stays unfinished while the card is open; its
        // isReady() later tells that the whole lookup has ended.
        shown.emplace(WordMeaningDialog::show(probe(), QString::fromUtf8(word)));
        if (!scene.waitFor(QStringLiteral("wordMeaningCard")))
            return nullptr;
        // The card hands out its state object through the `content` property. The cast gives null
        // if that is missing or of another type, so callers check the result.
        QQuickItem *card = scene.find(QStringLiteral("wordMeaningCard"));
        return qobject_cast<WordMeaningContentState *>(card->property("content").value<QObject *>());
    }
    QStringList loads() const
    {
        QStringList sources;
        for (const QString &call : log->calls) {
            if (call.startsWith(QLatin1String("load ")))
                sources << call.mid(5).section(QLatin1Char(' '), 0, 0);
        }
        return sources;
    }
    // Waits until the newest load, the card's mark and the session's status all agree. One alone
    // would not do: the mark could already be set while the session is not yet playing.
    bool plays(WordMeaningContentState *content, const QString &source, const char *mark)
    {
        return movra::test::runUntil([&] {
            return !loads().isEmpty() && loads().last() == source && content->playing() == QLatin1String(mark)
                   && content->session()
                   && content->session()->snapshot().status == vanto_audio::AudioSessionStatus::playing;
        });
    }
    QStringList toasts() const
    {
        QStringList messages;
        for (const core::ToastRequest &request : core::AppToast::pending())
            messages << request.message;
        return messages;
    }

    // The clock comes first and ScopedClock second, so the fake time is in force before the later
    // members are built and is lifted only after they are gone.
    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    std::shared_ptr<FakeMediaPlayer::Log> log = std::make_shared<FakeMediaPlayer::Log>();
    std::vector<FakeMediaPlayer *> players;
    platform::AppLifecycle lifecycle;
    vanto_audio::AppAudioRuntime::Ptr runtime;
    std::shared_ptr<HeldMeaningRepository> repository = std::make_shared<HeldMeaningRepository>();
    // The overrides put the held repository behind the provider and fix the preferred accent to
    // American, which is why a card with both voices starts with kUs.
    platform::Container container{
        {.overrides = {wordBookRepositoryProvider.overrideWithValue(std::shared_ptr<WordBookRepository>(repository)),
                       wordAudioTypeControllerProvider.overrideWithValue(WordAudioType::us)}}};
    std::shared_ptr<platform::Router> router;
    movra::test::QuickScene scene;
    vanto_audio::AudioScopeHost root;
    platform::RouterPresenter *presenter = nullptr;
    // Empty until openCard is called.
    std::optional<QCoro::Task<void>> shown;
};

TEST_F(MeaningCardWindow, OnlyTheNewestPlayClearsItsMarkAndTheCardFallsSilentInTheBackground)
{
    WordMeaningContentState *content = openCard("apple");
    ASSERT_NE(content, nullptr);
    // The preferred voice (American here) plays at once.
    ASSERT_TRUE(plays(content, kUs, "american"));

    // The British chip while the American voice plays: the American
    // request ends, the British mark stays.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("wordMeaningBritish"), 0, [&] { return loads().last() == kEn; }));
    ASSERT_TRUE(plays(content, kEn, "british"));
    // Gives the ended American request a chance to run its remaining steps. If it cleared the mark
    // without checking that it is still the newest, the next line would find an empty mark.
    movra::test::processPending();
    EXPECT_EQ(content->playing(), "british");
    // The newest player belongs to the British voice; its natural end is what may clear the mark.
    players.back()->finish();
    ASSERT_TRUE(movra::test::runUntil([&] { return content->playing().isEmpty(); }));

    // The sentence block plays its voice; leaving the foreground stops it.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("wordMeaningSentence"), 0, [&] { return loads().last() == kSentence; }));
    ASSERT_TRUE(plays(content, kSentence, "sentence"));
    lifecycle.setResumed(false);
    ASSERT_TRUE(movra::test::runUntil([&] { return content->playing().isEmpty(); }));
    // An empty mark alone would not prove silence, so the session itself is checked too.
    EXPECT_NE(content->session()->snapshot().status, vanto_audio::AudioSessionStatus::playing);
    lifecycle.setResumed(true);

    // Escape takes the card away first, and the show task ends after that. Only then must the
    // dialog be free for another lookup, with the router still on the page underneath.
    QTest::keyClick(&scene.window, Qt::Key_Escape);
    ASSERT_TRUE(scene.waitGone(QStringLiteral("wordMeaningCard")));
    ASSERT_TRUE(movra::test::runUntil([&] { return shown->isReady(); }));
    EXPECT_FALSE(WordMeaningDialog::isBusy());
    EXPECT_EQ(router->currentUri(), "/probe");
}

TEST_F(MeaningCardWindow, TheStarTogglesAndGoStudyOpensTheWordsLearningPage)
{
    WordMeaningContentState *content = openCard("apple");
    ASSERT_NE(content, nullptr);
    // The request is held, so the star is examined while the server has not answered. It already
    // counts as collected at that point; the toast comes only after the answer is settled.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("wordMeaningStar"), 0, [&] { return !repository->heldCollects.empty(); }));
    EXPECT_EQ(repository->calls.back(), "add 7");
    EXPECT_TRUE(content->collected());
    repository->settleCollect(true);
    ASSERT_TRUE(movra::test::runUntil([&] { return toasts() == QStringList{"已收藏"}; }));

    // The card closes before the router moves on, and the word's id from the bean (7) travels in
    // the address.
    scene.tap(QStringLiteral("wordMeaningStudy"));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("wordMeaningCard")));
    ASSERT_TRUE(movra::test::runUntil([&] { return router->currentUri().startsWith("/wordbook/detail"); }));
    EXPECT_TRUE(router->currentUri().contains("wordsBasicId=7"));
    // The lookup is over while the learning page is open.
    ASSERT_TRUE(movra::test::runUntil([&] { return shown->isReady(); }));
    EXPECT_FALSE(WordMeaningDialog::isBusy());
}

TEST_F(MeaningCardWindow, GoStudyWithoutAWordIdEndsInTheLearningPagesRefusal)
{
    // Replaces the apple of SetUp with an entry that has a single sound symbol and neither a name,
    // an id nor a voice.
    repository->meanings[QStringLiteral("apple")] = meaningOf(R"({"wordSymbolEn":"/ˈæpl/"})");
    WordMeaningContentState *content = openCard("apple");
    ASSERT_NE(content, nullptr);
    // With no name in the bean the title falls back to the word that was tapped.
    EXPECT_EQ(content->card().value("title"), "apple");
    EXPECT_TRUE(scene.findAll(QStringLiteral("wordMeaningAmerican")).empty());
    // A symbol is enough for an accent's chip, even without a voice; the American one is absent
    // because the entry gives nothing for it.
    EXPECT_FALSE(scene.findAll(QStringLiteral("wordMeaningBritish")).empty());
    scene.tap(QStringLiteral("wordMeaningStudy"));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("wordMeaningCard")));
    // The toast is awaited first, because the address is also "/probe" before anything has
    // happened and would prove nothing by itself.
    ASSERT_TRUE(movra::test::runUntil([&] { return !toasts().isEmpty(); }));
    EXPECT_EQ(toasts(), QStringList{"单词或教材信息异常，请刷新后重试"});
    EXPECT_EQ(router->currentUri(), "/probe");
    EXPECT_FALSE(WordMeaningDialog::isBusy());
}

TEST_F(MeaningCardWindow, Screenshots)
{
    ASSERT_NE(openCard("apple"), nullptr);
    // The root has a fixed size and does not follow the window, so it must be resized for each
    // screenshot size, and a frame drawn, before the picture is taken.
    const auto followWindow = [&] {
        root.setSize(scene.window.contentItem()->size());
        scene.waitForFrame();
    };
    EXPECT_TRUE(scene.screenshotEverySize(QStringLiteral(MOVRA_MEANING_SCREENSHOT_DIR), QStringLiteral("word-meaning-card"),
                                          followWindow));
    // The card stays open while the setting changes, so this also covers an open card taking on
    // the larger text.
    core::QmlTheme::of(scene.engine)->setBigWords(true);
    EXPECT_TRUE(scene.screenshotEverySize(QStringLiteral(MOVRA_MEANING_SCREENSHOT_DIR),
                                          QStringLiteral("word-meaning-card-big-words"), followWindow));
    // Fits the root to the window's present size again before the key press closes the card.
    followWindow();
    QTest::keyClick(&scene.window, Qt::Key_Escape);
    ASSERT_TRUE(scene.waitGone(QStringLiteral("wordMeaningCard")));
    // Waits for the show task to end so that no lookup is still open when the fixture is torn
    // down.
    ASSERT_TRUE(movra::test::runUntil([&] { return shown->isReady(); }));
}

} // namespace
} // namespace movra::features::wordbook::word_elaboration
