// The word tab over a scripted repository and fake players: the book's
// words as card rows, the playing card following the session's tag (another
// card tapped while one plays, a word without voice, another page's sound),
// a failed load, and the study button opening word learning or toasting.

#include "features/sentence/reading/ai_speaking_detail/presentation/words/word_tab_model.h"

#include "tests/features/sentence/reading/ai_speaking_detail/presentation/dialogue/scripted_scene_repository.h"

#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"
#include "features/wordbook/wordbook_entry.h"

#include "core/toast/app_toast.h"
#include "platform/async/clock.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "router/app_router_provider.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"
#include "tests/vanto_audio/fake_player_runtime.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/audio_session.h"

#include <gtest/gtest.h>

namespace movra::features::sentence::ai_speaking_detail {
namespace {

// Answers the word request from two public fields that are read at each call, so a test can change
// them between the first load and a retry.
class SceneWordsRepository final : public AiSpeakingDetailRepository
{
public:
    SceneWordsRepository() : AiSpeakingDetailRepository(movra::test::ScriptedClient().client) {}

    // Unset is a successful reply that carries no list, which is not the same as an engaged empty
    // vector. The last test relies on this difference.
    std::optional<std::vector<SceneBookWordItemBean>> words;
    bool failing = false;

    QCoro::Task<Data<SceneBookWordBean>> loadSceneBookWordList(qint64) override
    {
        // The co_return below makes this a coroutine, so the exception is stored in the task and
        // reaches whoever awaits it, just as a failed request would. It is not thrown at the
        // caller directly.
        if (failing)
            throw core::ResponseError(core::ResponseBase{500, QStringLiteral("服务器开小差了")});
        Data<SceneBookWordBean> reply;
        reply.data.sceneBookWordBeans = words;
        co_return reply;
    }
};

class WordsPassThroughCache final : public vanto_audio::AudioCache
{
public:
    QCoro::Task<std::optional<QString>> get(QString, bool) override { co_return std::nullopt; }
    void warm(const QString &) override {}
    void evict(const QString &) override {}
};

SceneBookWordItemBean sceneWord(std::optional<qint64> id, QString name, std::optional<QString> voice)
{
    SceneBookWordItemBean word;
    word.wordsBasicId = id;
    word.wordName = name;
    word.wordVoiceEn = std::move(voice);
    return word;
}

// A router over test pages at "/home", where it starts, and the word-learning
// path, recording the state of each page it opens there.
std::shared_ptr<platform::Router> testRouter(std::vector<platform::RouterState> &seen)
{
    platform::RouterConfig config;
    const auto home = [](const platform::RouterState &) {
        return platform::PageDescriptor{QUrl(QStringLiteral("test:page"))};
    };
    // The page builder writes through a reference to the caller's vector, so that vector must
    // outlive the router. In the fixture, seen is declared before router for this reason.
    const auto learning = [&seen](const platform::RouterState &state) {
        seen.push_back(state);
        return platform::PageDescriptor{QUrl(QStringLiteral("test:page"))};
    };
    config.routes.push_back({QStringLiteral("/home"), home});
    config.routes.push_back({wordbook::WordLearningParams::path(), learning});
    config.initialLocation = QStringLiteral("/home");
    auto router = std::make_shared<platform::Router>(config);
    router->start();
    return router;
}

// Members are initialised in the order they are declared, and several need an earlier one:
// useClock needs clock, router needs seen, and container takes both repository and router. Keep
// that order when adding members.
class WordTabModelTest : public ::testing::Test
{
protected:
    WordTabModelTest()
    {
        // Toasts are kept in static state shared by the tests in the process, so they are cleared
        // both here and in the destructor.
        core::AppToast::resetForTests();
        // Four rows, each with a role: 0 and 1 play and open normally, 2 has no voice, and 3 has a
        // voice but no id, so it cannot be studied.
        repository->words = std::vector<SceneBookWordItemBean>{
            sceneWord(21, QStringLiteral("help"), QStringLiteral("https://a/help.mp3")),
            sceneWord(22, QStringLiteral("thank"), QStringLiteral("https://a/thank.mp3")),
            sceneWord(23, QStringLiteral("need"), std::nullopt),
            sceneWord(std::nullopt, QStringLiteral("excuse"), QStringLiteral("https://a/excuse.mp3"))};
        runtime = vanto_audio::test::makeFakePlayerRuntime(std::make_shared<WordsPassThroughCache>(), log, players);
        session = runtime->session(&owner);
    }
    ~WordTabModelTest() override
    {
        // The model goes first, while the session and the container it was given are still there.
        // Only then is the session disposed under the key it was made with.
        model.reset();
        runtime->disposeSession(&owner);
        core::AppToast::resetForTests();
    }

    // Does by hand what QML does for an element: the properties are set first, then
    // componentComplete() is called. The wait ends on a value or an error, so a load that fails
    // ends it at once and does not run into the timeout.
    void open()
    {
        model = std::make_unique<WordTabModel>();
        model->setContainer(&container);
        model->setAudioSession(session);
        model->setBookId(9101);
        model->componentComplete();
        ASSERT_TRUE(movra::test::runUntil([this] { return model->state().hasValue || model->state().hasError; }));
    }
    QStringList loads() const
    {
        QStringList out;
        for (const QString &call : log->calls)
            if (call.startsWith(QLatin1String("load ")))
                out << call.mid(5).remove(QStringLiteral("https://a/")).section(QLatin1Char(' '), 0, 0);
        return out;
    }
    QStringList toasts() const
    {
        QStringList out;
        for (const auto &request : core::AppToast::pending())
            out << request.message;
        return out;
    }
    bool playingCard(int index) const { return model->playingIndex() == index; }

    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    std::shared_ptr<SceneWordsRepository> repository = std::make_shared<SceneWordsRepository>();
    std::vector<platform::RouterState> seen;
    std::shared_ptr<platform::Router> router = testRouter(seen);
    platform::Container container{{.overrides = {
                                       aiSpeakingDetailRepositoryProvider.overrideWithValue(
                                           std::shared_ptr<AiSpeakingDetailRepository>(repository)),
                                       wordbook::wordAudioTypeControllerProvider.overrideWithValue(
                                           wordbook::WordAudioType::en),
                                       router::appRouterProvider.overrideWithValue(router),
                                   }}};
    std::shared_ptr<vanto_audio::test::FakeMediaPlayer::Log> log =
        std::make_shared<vanto_audio::test::FakeMediaPlayer::Log>();
    std::vector<vanto_audio::test::FakeMediaPlayer *> players;
    vanto_audio::AudioRuntime::Ptr runtime;
    // Only the address is used, as the key under which the runtime hands out and disposes the
    // session. The value itself has no meaning.
    int owner = 0;
    vanto_audio::AudioSession::Ptr session;
    std::unique_ptr<WordTabModel> model;
};

TEST_F(WordTabModelTest, ThePlayingCardFollowsTheTagOfTheSessionsSound)
{
    open();
    ASSERT_EQ(model->words().size(), 4);
    EXPECT_EQ(model->selectedIndex(), 0);
    // -1 stands for no playing card; opening the tab selects card 0 but does not start it.
    EXPECT_EQ(model->playingIndex(), -1);

    model->tapCard(0);
    // The playing card is set by the session's state and not by the tap itself, so the test has to
    // poll for it.
    ASSERT_TRUE(movra::test::runUntil([this] { return playingCard(0); })) << loads().join(' ').toStdString();
    // Card 1 tapped while card 0 plays: selected, and only it plays.
    model->tapCard(1);
    EXPECT_EQ(model->selectedIndex(), 1);
    ASSERT_TRUE(movra::test::runUntil([this] { return playingCard(1); })) << loads().join(' ').toStdString();
    // One load per tap, in tap order: switching cards does not load the first word again.
    EXPECT_EQ(loads(), (QStringList{QStringLiteral("help.mp3"), QStringLiteral("thank.mp3")}));
    players.back()->finish();
    ASSERT_TRUE(movra::test::runUntil([this] { return playingCard(-1); }));

    // A word without voice is selected and plays nothing.
    model->tapCard(2);
    // Pending events run before the checks, so a load wrongly started by the tap would show up in
    // the log.
    movra::test::processPending();
    EXPECT_EQ(model->selectedIndex(), 2);
    EXPECT_EQ(loads().size(), 2);
    EXPECT_EQ(model->playingIndex(), -1);

    // Another page's sound on the same session lights no card.
    vanto_audio::AudioRequest other;
    other.source = vanto_audio::UrlAudioSource{QStringLiteral("https://a/other.mp3")};
    // The tag starts with 42, while the book's ids are 21, 22 and 23. The model can still read a
    // word from the tag, as playingWord() shows below, but finds no card for it.
    other.tag = QVariantList{qint64(42), 0};
    // The task is held and not awaited; the next line waits for the session's own status instead.
    auto playing = session->playRequest(other);
    ASSERT_TRUE(movra::test::runUntil(
        [this] { return session->snapshot().status == vanto_audio::AudioSessionStatus::playing; }));
    EXPECT_EQ(model->playingIndex(), -1);
    ASSERT_TRUE(model->playingWord().has_value());
    EXPECT_EQ(model->playingWord()->first, 42);
}

TEST_F(WordTabModelTest, StudyOpensTheWordWithItsStripOrToasts)
{
    open();
    // Row 3 has no id, so no route is opened and the invalid-parameters toast is the only result.
    movra::test::await(model->goStudy(3));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(toasts(), QStringList{wordbook::WordLearningPage::invalidParamsToast()});

    // study() returns nothing to await, unlike goStudy(), so the test polls until the route has
    // been built.
    model->study(1);
    ASSERT_TRUE(movra::test::runUntil([this] { return !seen.empty(); }));
    // The parameters are split between the query and the route's extra object, and both are needed
    // to rebuild them together with the prefill.
    const auto opened = wordbook::WordLearningParams::fromQuery(seen.front().queryParameters, seen.front().extra);
    EXPECT_EQ(opened.wordsBasicId, 22);
    EXPECT_EQ(opened.bookId, 9101);
    EXPECT_EQ(opened.unitTitle, WordTabModel::kUnitTitle);
    const auto prefill = wordbook::wordLearningPrefillOf(opened);
    ASSERT_TRUE(prefill.has_value());
    EXPECT_EQ(prefill->tabsIndex, 1);
    // All four words are in the strip, including the one that has no id and the one without voice.
    EXPECT_EQ(prefill->tabsList.size(), 4u);
    // Out of the list nothing happens.
    core::AppToast::resetForTests();
    // Index 7 is past the four words. The toasts were cleared just above, so the one from row 3
    // cannot be mistaken for a new one.
    movra::test::await(model->goStudy(7));
    EXPECT_TRUE(toasts().isEmpty());
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(WordTabModelTest, AMissingListIsAnEmptyBookAndAFailureAnError)
{
    // This has to come before open(), as the list is read while the tab loads.
    repository->words.reset();
    open();
    EXPECT_TRUE(model->state().hasValue);
    EXPECT_TRUE(model->words().isEmpty());
    // With no rows even card 0 is out of range, and the tap must be ignored without a load.
    model->tapCard(0);
    EXPECT_TRUE(loads().isEmpty());

    repository->failing = true;
    // The model already holds a value here, so the retry has to bring the failure into the state
    // and not just keep showing the old empty list.
    model->retry();
    ASSERT_TRUE(movra::test::runUntil([this] { return model->state().hasError; }));
}

} // namespace
} // namespace movra::features::sentence::ai_speaking_detail
