// The selection page's flows without a window: its object over a scripted
// word list and the engine's fake player. Taps that stop the sound and the
// flows they cut short, the silent meaning question, the word's meaning
// through the tap-a-word handler, and the summary's record.

#include "features/wordbook/english_chinese_selection/english_chinese_selection_page.h"

#include "tests/features/wordbook/english_chinese_selection/selection_test_api.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/word_kit/data/learning_progress_service.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"
#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"
#include "tests/support/await_task.h"

#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/prefs/preferences_store.h"
#include "platform/router/route_uri.h"
#include "platform/state/container.h"
#include "shared/widgets/sentences/word_tap_handler.h"
#include "vanto_audio/src/scope/audio_scope_host.h"

#include <QQuickItem>
#include <QTemporaryDir>

namespace movra::features::wordbook::english_chinese_selection {
namespace {

using test::Json;

// The clip address expected for a word, so "ant" gives a name ending in ant-en.mp3. It has to
// match what the page plays exactly, since startsNext compares whole strings.
QString voiceOf(const char *name) { return QStringLiteral("https://audio.example/%1-en.mp3").arg(QLatin1String(name)); }

// Drives the page object directly, without QML. Requests are answered by the scripted api, and the
// sounds go to the fixture's fake player, whose call log shows what was loaded and played. A test
// lets the page move on by finishing the current clip, which is how it can act in the middle of a
// sound.
class EnglishChineseSelectionPageTest : public wordbook::test::SessionAudioFixture
{
protected:
    EnglishChineseSelectionPageTest()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        core::AppToast::resetForTests();
        // Two words, so index 1 is the last one and a wrong extra step is easy to notice.
        api->words = Json::array({test::selectionWord(1, "ant"), test::selectionWord(2, "bee")});
        client->addInterceptor(api);
        scopeHost.setRuntime(runtime);
        // The page's item sits below the scope host that carries the fake audio runtime. This sets
        // the visual parent only and passes no ownership.
        pageItem.setParentItem(&scopeHost);
        params.wordsType = 1;
    }
    ~EnglishChineseSelectionPageTest() override
    {
        // The page holds a pointer to the container, so it has to go first. The storage is reset
        // last, after everything that might still use it.
        page.reset();
        container.reset();
        core::AppToast::resetForTests();
        core::AppStorage::resetForTests();
    }

    // Opens the page; the first word sounds when the words arrive.
    EnglishChineseSelectionPage &open()
    {
        container = std::make_unique<platform::Container>(platform::ContainerOptions{
            .overrides = {wordBookRepositoryProvider.overrideWithValue(repository),
                          learningProgressServiceProvider.overrideWithValue(progress),
                          wordAudioTypeControllerProvider.overrideWithValue(WordAudioType::en),
                          shared::wordTapHandlerProvider.overrideWithValue(shared::WordTapHandler::of(
                              [this](QObject *, QString word) -> QCoro::Task<void> {
                                  // Stands in for the word dialog: the word is noted, then the
                                  // handler stays suspended until the test resolves dialog. The
                                  // member is read at the time of the tap, so a replacement counts
                                  // for later taps.
                                  looked.push_back(word);
                                  auto closing = dialog->wait();
                                  co_await std::move(closing);
                              }))}});
        page = std::make_unique<EnglishChineseSelectionPage>(&pageItem);
        page->setContainer(container.get());
        page->setParams(params);
        // No QML engine completes the object here, so the test does it by hand, after the
        // container and the parameters are in place.
        page->componentComplete();
        EXPECT_TRUE(movra::test::runUntil([&] { return page->body() == QLatin1String("content"); }));
        // Playing the first voice to its end counts it as heard, so the first clip a test waits
        // for after open() is the one its own action caused.
        EXPECT_TRUE(playsThrough(voiceOf("ant")));
        return *page;
    }
    // A copy, so each call gives a snapshot that later steps do not change. It needs an open page,
    // because the state is dereferenced unchecked.
    EnglishChineseSelectionState state() const { return *page->shownState(); }
    // The page's next clip is loaded and asked to play; true when it is `source`.
    bool startsNext(const QString &source)
    {
        const bool started = movra::test::runUntil([&] {
            qsizetype load = -1;
            // Finds the first load entry not yet heard. With heard at 1 and a log of load ant,
            // play, load ding, play, the second load is at index 2. seen moves on load entries
            // alone, and once it has passed heard the match cannot be overwritten.
            for (qsizetype i = 0, seen = 0; i < log->calls.size(); ++i) {
                if (log->calls[i].startsWith(QLatin1String("load ")) && seen++ == heard)
                    load = i;
            }
            // The play entry must come after that load. An earlier play belongs to an earlier
            // clip, and a missing one gives -1, so the wait goes on.
            return load >= 0 && log->calls.indexOf(QStringLiteral("play"), load) > load;
        });
        if (!started) {
            ADD_FAILURE() << "no clip started; expected " << source.toStdString();
            return false;
        }
        // The clip counts as heard even if it is the wrong one, so a mismatch does not make the
        // following checks look at the same clip again.
        const QString next = loads().at(heard++);
        EXPECT_EQ(next, source);
        return next == source;
    }
    bool playsThrough(const QString &source)
    {
        if (!startsNext(source))
            return false;
        // Finishing the clip wakes the flow that waits for it; the pending work is then run so the
        // page has reacted before the caller checks anything.
        player()->finish();
        movra::test::processPending();
        return true;
    }

    QTemporaryDir dir;
    std::shared_ptr<test::SelectionApi> api = std::make_shared<test::SelectionApi>();
    std::shared_ptr<platform::HttpClient> client = std::make_shared<platform::HttpClient>(
        platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    std::shared_ptr<WordBookRepository> repository = std::make_shared<WordBookRepository>(client);
    // Each of these services is built from the one declared above it, so the order from client to
    // progress must be kept.
    std::shared_ptr<LearningProgressService> progress = std::make_shared<LearningProgressService>(
        repository, QStringLiteral("sd-1"), [] { return std::optional<QString>(QStringLiteral("sd-1")); });
    std::vector<QString> looked;
    std::shared_ptr<movra::test::Deferred<bool>> dialog = std::make_shared<movra::test::Deferred<bool>>();
    std::unique_ptr<platform::Container> container;
    vanto_audio::AudioScopeHost scopeHost;
    // Declared after scopeHost and therefore destroyed before it, so the item leaves its parent
    // while that still exists.
    QQuickItem pageItem;
    router::EnglishChineseSelectionParams params;
    std::unique_ptr<EnglishChineseSelectionPage> page;
};

TEST_F(EnglishChineseSelectionPageTest, ARightAnswerThenAnImmediateNextMovesOnce)
{
    open();
    // Option 0 is the right one for the test words. The ding is started but not finished, so
    // next() below arrives while the answer's own move is still waiting for the sound.
    page->selectOption(0);
    ASSERT_TRUE(startsNext(QStringLiteral("assets/mp3/ding.mp3")));
    EXPECT_EQ(page->view().value(QStringLiteral("options")).toList().at(0).toMap().value(QStringLiteral("mark")), 1);
    page->next();
    ASSERT_TRUE(playsThrough(voiceOf("bee")));
    EXPECT_EQ(state().currentIndex, 1);
    // If the interrupted flow still moved on, another clip or a changed index would show it here.
    EXPECT_TRUE(nothingMorePlays());
    EXPECT_EQ(state().currentIndex, 1);
}

TEST_F(EnglishChineseSelectionPageTest, ARightAnswerMovesOnAfterTheDing)
{
    open();
    page->selectOption(0);
    // The ding is finished and next() is not called, so the step to "bee" comes from the page
    // itself.
    ASSERT_TRUE(playsThrough(QStringLiteral("assets/mp3/ding.mp3")));
    ASSERT_TRUE(playsThrough(voiceOf("bee")));
    EXPECT_EQ(state().currentIndex, 1);
}

TEST_F(EnglishChineseSelectionPageTest, ASecondOptionCutsTheFirstWrongOptionsFeedbackShort)
{
    open();
    page->selectOption(1);
    // The clip is left unfinished, so the feedback of option 1 is still running when option 2 is
    // tapped.
    ASSERT_TRUE(startsNext(voiceOf("ant1")));
    page->selectOption(2);
    ASSERT_TRUE(startsNext(voiceOf("ant2")));
    // The first flow reveals nothing and replays nothing.
    EXPECT_TRUE(state().solvedMap.empty());
    // Ends the clip of option 2. Only this second flow goes on: the asked word sounds once more,
    // one entry appears in solvedMap, and the page stays on the first word.
    player()->finish();
    movra::test::processPending();
    ASSERT_TRUE(playsThrough(voiceOf("ant")));
    EXPECT_EQ(state().solvedMap, (std::map<QString, bool>{{QStringLiteral("1_1"), true}}));
    EXPECT_TRUE(nothingMorePlays());
    // Both wrong options show their word; the right one is revealed.
    const auto options = page->view().value(QStringLiteral("options")).toList();
    EXPECT_EQ(options.at(0).toMap().value(QStringLiteral("mark")), 1);
    EXPECT_EQ(options.at(0).toMap().value(QStringLiteral("text")), QStringLiteral("ant ant的意思"));
    EXPECT_EQ(options.at(1).toMap().value(QStringLiteral("text")), QStringLiteral("ant1 ant1的意思"));
    // Option 3 was not tapped and is not the right one, so it keeps showing the meaning alone.
    EXPECT_EQ(options.at(3).toMap().value(QStringLiteral("text")), QStringLiteral("ant3的意思"));
    EXPECT_EQ(state().currentIndex, 0);
}

TEST_F(EnglishChineseSelectionPageTest, TheMeaningQuestionIsSoundedOnlyAfterADrawerJumpOrAReload)
{
    open();
    // The argument is a position counted from zero, while the state counts from one: position 1
    // becomes typeId 2, as checked further down. That type also outlives the reload by retry().
    page->changeType(1);
    EXPECT_TRUE(nothingMorePlays());
    page->next();
    EXPECT_EQ(state().currentIndex, 1);
    EXPECT_TRUE(nothingMorePlays());
    page->toCurrentWord(0);
    ASSERT_TRUE(playsThrough(voiceOf("ant")));
    page->retry();
    ASSERT_TRUE(playsThrough(voiceOf("ant")));
    EXPECT_EQ(state().typeId, 2);
    // Options of the meaning question are the words.
    EXPECT_EQ(page->view().value(QStringLiteral("options")).toList().at(1).toMap().value(QStringLiteral("text")),
              QStringLiteral("ant1"));
}

TEST_F(EnglishChineseSelectionPageTest, AnOptionTappedAgainShowsItsWordThroughTheTapHandler)
{
    open();
    page->selectOption(1);
    // Both clips of the wrong answer have to end first, so that the second tap on option 1 meets
    // an option already revealed rather than feedback in progress.
    ASSERT_TRUE(playsThrough(voiceOf("ant1")));
    ASSERT_TRUE(playsThrough(voiceOf("ant")));
    page->selectOption(1);
    ASSERT_TRUE(movra::test::runUntil([&] { return looked.size() == 1; }));
    EXPECT_EQ(looked[0], QStringLiteral("ant1"));
    // The state names the word as long as the handler is suspended; the name is cleared after
    // dialog is resolved.
    EXPECT_EQ(state().wordModalWord, QStringLiteral("ant1"));
    dialog->resolve(true);
    ASSERT_TRUE(movra::test::runUntil([&] { return state().wordModalWord.isEmpty(); }));
    // The same word opens again next time.
    dialog = std::make_shared<movra::test::Deferred<bool>>();
    // This needs the fresh Deferred, as the resolved one would let the handler return at once. A
    // second entry in looked shows that the earlier opening does not block a new one.
    page->selectOption(1);
    ASSERT_TRUE(movra::test::runUntil([&] { return looked.size() == 2; }));
    EXPECT_TRUE(nothingMorePlays());
}

TEST_F(EnglishChineseSelectionPageTest, TheSummaryGetsTheBookTheWordsCameFrom)
{
    using router::FastSelectType;
    // For an own book the summary's bookId is selfBookId when that is set, so 30 replaces 9. With
    // selfBookId 0 the bookId 9 stays and selfBookId is left out of the query. A unit keeps bookId
    // 9 even though selfBookId is 30.
    const struct
    {
        const char *name;
        FastSelectType type;
        qint64 selfBookId;
        const char *location;
    } rows[] = {
        {"own book named", FastSelectType::selfBook, 30,
         "/wordbook/complete-exercise?selectType=4&bookId=30&bookType=1&unitId=5&wordsType=1&selfBookId=30"
         "&showKnow=2&times=01:05"},
        {"own book through bookId", FastSelectType::selfBook, 0,
         "/wordbook/complete-exercise?selectType=4&bookId=9&bookType=1&unitId=5&wordsType=1&showKnow=2&times=01:05"},
        {"a unit", FastSelectType::bookUnit, 30,
         "/wordbook/complete-exercise?selectType=2&bookId=9&bookType=1&unitId=5&wordsType=1&selfBookId=30"
         "&showKnow=2&times=01:05"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        router::EnglishChineseSelectionParams source;
        source.selectType = row.type;
        source.bookId = 9;
        source.bookType = 1;
        source.unitId = 5;
        source.wordsType = 1;
        source.selfBookId = row.selfBookId;
        const auto summary = completeExerciseParamsOf(source, QStringLiteral("01:05"));
        const QString location = summary.toLocation(router::CompleteExerciseParams::path());
        // Compares parsed parameters, so the way the location is written out does not matter. The
        // check after it reads the location back and expects equal parameters, which shows that
        // nothing is lost on the way.
        EXPECT_EQ(platform::RouteUri::parse(location).queryParameters(),
                  platform::RouteUri::parse(QString::fromUtf8(row.location)).queryParameters());
        EXPECT_EQ(router::CompleteExerciseParams::fromQuery(platform::RouteUri::parse(location).queryParameters()),
                  summary);
    }
}

TEST_F(EnglishChineseSelectionPageTest, TheCollectToastFollowsTheNewMark)
{
    open();
    // Each flow is awaited to its end, so the second call starts from the mark the first one set
    // and cancels it. This gives one request of each kind and the two toasts in that order.
    movra::test::await(page->collectFlow());
    movra::test::await(page->collectFlow());
    QStringList toasts;
    for (const auto &request : core::AppToast::pending())
        toasts << request.message;
    EXPECT_EQ(toasts, (QStringList{QStringLiteral("已收藏"), QStringLiteral("取消收藏")}));
    EXPECT_EQ(api->to(QStringLiteral("addCollectWord")).size(), 1u);
    EXPECT_EQ(api->to(QStringLiteral("cancelCollectWord")).size(), 1u);
}

} // namespace
} // namespace movra::features::wordbook::english_chinese_selection
