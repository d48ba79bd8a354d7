/*
 * Checks the functions through which other features enter the wordbook: opening the learning
 * pages, choosing a word's voice, confirming a mastered mark and picking a unit exercise.
 * Navigation runs on a real router over placeholder pages that records the state of each page
 * opened, so a test can rebuild the parameters the page would receive. Refused parameters are seen
 * from the other side, as a toast with no page recorded. The toast queue and the stored
 * confirmation time are shared by the whole process, so they are reset between tests or cases that
 * depend on them.
 */
#include "features/wordbook/wordbook_entry.h"

#include "features/wordbook/data/stores/wordbook_study_storage.h"
#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"
#include "features/wordbook/word_kit/presentation/widgets/word_kit_qml.h"
#include "tests/features/wordbook/word_kit/presentation/widgets/word_list/word_list_storage_fixture.h"
#include "tests/shared/widgets/widget_window.h"
#include "tests/support/await_task.h"

#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/async/clock.h"
#include "platform/router/router.h"
#include "platform/state/container.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace movra::features::wordbook {
namespace {

// A router over test pages at `paths` (and "/home", where it starts) that
// records the state of each page it opens.
struct RecordingRouter
{
    // All routes share one page builder, which notes the state it is given. The builder captures
    // `this`, so a RecordingRouter must stay where it was built and not be copied or moved.
    explicit RecordingRouter(const QStringList &paths)
    {
        platform::RouterConfig config;
        const auto page = [this](const platform::RouterState &state) {
            seen.push_back(state);
            return platform::PageDescriptor{QUrl(QStringLiteral("test:page"))};
        };
        config.routes.push_back({QStringLiteral("/home"), page});
        for (const QString &path : paths)
            config.routes.push_back({path, page});
        config.initialLocation = QStringLiteral("/home");
        router = std::make_shared<platform::Router>(config);
        router->start();
        // Starting the router opens "/home", which is recorded too; clearing here leaves `seen`
        // with just the pages a test opens.
        seen.clear();
    }

    std::vector<platform::RouterState> seen;
    std::shared_ptr<platform::Router> router;
};

QStringList toasts()
{
    QStringList texts;
    for (const auto &request : core::AppToast::pending())
        texts.append(request.message);
    return texts;
}

// A prefill with a single tab at index 0. The tab and the word share one id, the value that
// decides whether the prefill belongs to the record being opened.
WordLearningPrefill prefillOf(qint64 id, const char *name)
{
    BookUnitWordBean word;
    word.autoId = id;
    word.wordName = QString::fromLatin1(name);
    return {0, {{.wordName = word.wordName, .wordsBasicId = id}}, word};
}

class WordbookEntryTest : public ::testing::Test
{
protected:
    WordbookEntryTest() { core::AppToast::resetForTests(); }
    ~WordbookEntryTest() override { core::AppToast::resetForTests(); }
};

// The record is for word 21. The prefill of word 21 reaches the page, while that of word 22 is
// left out and the page opens without one, with no toast.
TEST_F(WordbookEntryTest, WordLearningOpensThePlanReviewRecordWithThePrefillOfItsWord)
{
    const WordLearningPrefill own = prefillOf(21, "banana");
    const WordLearningPrefill other = prefillOf(22, "cake");
    const struct
    {
        const char *name;
        std::optional<WordLearningPrefill> prefill;
        bool carried;
    } cases[] = {{"the opened word", own, true}, {"another word", other, false}, {"none", std::nullopt, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingRouter routes({WordLearningParams::path()});
        // The push completes when the page closes; the page is open at once.
        openWordLearning(*routes.router, WordLearningParamsFactory::planReview(8, 2, 3, 21), c.prefill);
        ASSERT_EQ(routes.seen.size(), 1u);
        EXPECT_EQ(routes.seen.front().matchedLocation, WordLearningParams::path());
        // The page's parameters are rebuilt from the query and the extra object together, as the
        // prefill is not part of the record the factory makes.
        auto opened = WordLearningParams::fromQuery(routes.seen.front().queryParameters, routes.seen.front().extra);
        EXPECT_EQ(wordLearningPrefillOf(opened), c.carried ? c.prefill : std::nullopt);
        // The factory's record has no prefill, so it is taken off before the two are compared; the
        // rest must match in full.
        opened.prefill.reset();
        EXPECT_EQ(opened, WordLearningParamsFactory::planReview(8, 2, 3, 21));
        EXPECT_TRUE(toasts().isEmpty());
    }
}

TEST_F(WordbookEntryTest, WordLearningWithAnInvalidRecordToastsAndStays)
{
    RecordingRouter routes({WordLearningParams::path()});
    // Awaiting is possible here because a refused record pushes no page: the task ends by itself
    // with an invalid QVariant. After a successful opening it would wait for the page to close.
    const QVariant result =
        movra::test::await(openWordLearning(*routes.router, WordLearningParamsFactory::unit(8, 0, QString(), 21, 1)));
    EXPECT_FALSE(result.isValid());
    EXPECT_TRUE(routes.seen.empty());
    EXPECT_EQ(routes.router->currentMatchedLocation(), QStringLiteral("/home"));
    EXPECT_EQ(toasts(), QStringList{WordLearningPage::invalidParamsToast()});
}

// The chosen voice wins when it has an address; a missing or empty one falls back to the other
// voice, and with neither the result is empty. With British chosen but its address empty, the
// American one is returned. The setting is overridden in the container passed in, so a function
// reading it from elsewhere would fail these cases.
TEST_F(WordbookEntryTest, TheWordsVoiceFollowsThePupilsSettingOfTheCallersContainer)
{
    const QString british = QStringLiteral("https://cdn.example/en.mp3");
    const QString american = QStringLiteral("https://cdn.example/us.mp3");
    const struct
    {
        const char *name;
        WordAudioType type;
        std::optional<QString> british;
        std::optional<QString> american;
        QString voice;
    } cases[] = {
        {"British chosen", WordAudioType::en, british, american, british},
        {"American chosen", WordAudioType::us, british, american, american},
        {"American chosen, only British offered", WordAudioType::us, british, std::nullopt, british},
        {"British chosen but empty", WordAudioType::en, QString(), american, american},
        {"nothing offered", WordAudioType::en, std::nullopt, std::nullopt, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        platform::Container container{{.overrides = {wordAudioTypeControllerProvider.overrideWithValue(c.type)}}};
        EXPECT_EQ(wordVoiceFor(container, c.british, c.american), c.voice);
    }
}

TEST_F(WordbookEntryTest, APrefillRecordOpensItsWordOrNothing)
{
    WordLearningPrefillRecord record;
    record.syllables = std::vector<shared::WordsSyllableSplitDataBean>{
        {.letterSymbol = QStringLiteral("h"), .wordsLetter = QStringLiteral("h")},
        {.letterSymbol = QStringLiteral("elp"), .wordsLetter = QStringLiteral("elp")}};
    // Index 1 points at "help", id 21, the same id as `wordId` and as the page opened below. These
    // have to agree for the prefill to be carried to the page.
    record.tabsIndex = 1;
    record.tabsList = {{.wordName = QStringLiteral("need"), .wordsBasicId = 20},
                       {.wordName = QStringLiteral("help"), .wordsBasicId = 21}};
    record.wordName = QStringLiteral("help");
    record.phonetic = QStringLiteral("help");
    record.translations = QStringList{QStringLiteral("v. 帮助")};
    record.audioUrl = QStringLiteral("https://cdn.example/help.mp3");
    record.wordId = 21;
    record.collectStatus = 1;

    const std::optional<WordLearningPrefill> prefill = wordLearningPrefillFrom(record);
    ASSERT_TRUE(prefill.has_value());
    EXPECT_EQ(prefill->tabsIndex, 1);
    EXPECT_EQ(prefill->tabsList, record.tabsList);
    EXPECT_EQ(prefill->word.wordName, record.wordName);
    EXPECT_EQ(prefill->word.collectStatus, 1);
    RecordingRouter routes({WordLearningParams::path()});
    // Not awaited, since the task lasts as long as the page; the page itself is recorded before
    // the call returns.
    openWordLearning(*routes.router, WordLearningParamsFactory::singleWord(QStringLiteral("口语词汇"), 21, 9101),
                     prefill);
    ASSERT_EQ(routes.seen.size(), 1u);
    auto opened = WordLearningParams::fromQuery(routes.seen.front().queryParameters, routes.seen.front().extra);
    EXPECT_EQ(wordLearningPrefillOf(opened), prefill);

    // Without a name or an id there is no prefill; without an id nothing opens.
    WordLearningPrefillRecord unnamed = record;
    unnamed.wordName = QString();
    EXPECT_EQ(wordLearningPrefillFrom(unnamed), std::nullopt);
    WordLearningPrefillRecord noId = record;
    noId.wordId = 0;
    EXPECT_EQ(wordLearningPrefillFrom(noId), std::nullopt);
    // A second router keeps this attempt apart from the page recorded above. Word id 0 is refused,
    // so no page is seen.
    RecordingRouter refused({WordLearningParams::path()});
    movra::test::await(openWordLearning(
        *refused.router, WordLearningParamsFactory::singleWord(QStringLiteral("口语词汇"), 0, 9101),
        wordLearningPrefillFrom(noId)));
    EXPECT_TRUE(refused.seen.empty());
    // The queue holds exactly one toast, which also shows that the successful opening before it
    // raised none.
    EXPECT_EQ(toasts(), QStringList{WordLearningPage::invalidParamsToast()});
}

// fromQuery gets the query parameters alone here, with no extra object, so each field set below
// has to survive being turned into text and back. The fields get distinct values, so that two
// swapped ones would show.
TEST_F(WordbookEntryTest, FastLearningOpensItsPageWithTheRecord)
{
    RecordingRouter routes({router::FastLearningParams::path()});
    router::FastLearningParams params;
    params.selectType = router::FastSelectType::planReview;
    params.bookId = 8;
    params.bookType = 2;
    params.wordsType = 0;
    params.reviewDay = QStringLiteral("3");
    params.initWordsBasicId = 21;
    params.index = 4;
    openFastLearning(*routes.router, params);
    ASSERT_EQ(routes.seen.size(), 1u);
    EXPECT_EQ(routes.seen.front().matchedLocation, router::FastLearningParams::path());
    EXPECT_EQ(router::FastLearningParams::fromQuery(routes.seen.front().queryParameters), params);
}

class WordbookEntryMasterTest : public test::WordListStorageTest
{
protected:
    // Stands in for the confirmation dialog and counts how often it is asked. The answer is true
    // for confirmed with the tick, false for confirmed without it, and nullopt for cancelled.
    MasterConfirmAsk answering(std::optional<bool> answer)
    {
        // The captures live in the lambda, not in the coroutine. QCoro starts a task at once and
        // this body never suspends, so they are read during the call; a co_await ahead of them
        // could outlast the lambda.
        return [this, answer]() -> QCoro::Task<std::optional<bool>> {
            ++asked;
            co_return answer;
        };
    }
    // Stands in for the request that changes the mark; it counts the calls and succeeds at once.
    WordListAction sending()
    {
        return [this]() -> QCoro::Task<void> {
            ++sent;
            co_return;
        };
    }

    // The clock counts in milliseconds, while the stored confirmation time is in seconds: this
    // moment is 1'700'000'000 there.
    platform::FakeClock clock{1'700'000'000'000};
    platform::ScopedClock useClock{clock};
    QObject context;
    int asked = 0;
    int sent = 0;
};

// Marking asks first and sends on either confirmation, but stores the time just for the ticked
// one. Cancelling sends nothing, and un-marking sends without a question.
TEST_F(WordbookEntryMasterTest, MarkingAsksFirstAndOnlyATickedAnswerIsKept)
{
    const struct
    {
        const char *name;
        bool marking;
        std::optional<bool> answer;
        int asked;
        int sent;
        bool kept;
    } cases[] = {
        {"confirmed with the tick", true, true, 1, 1, true},
        {"confirmed without the tick", true, false, 1, 1, false},
        {"cancelled", true, std::nullopt, 1, 0, false},
        {"un-marking runs at once", false, std::nullopt, 0, 1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves a confirmation time behind; without this removal the next one
        // would mark without asking and its count of questions would be wrong.
        core::AppStorage::remove(QString::fromLatin1(WordbookStudyStorage::kMasterConfirmPretime));
        asked = sent = 0;
        movra::test::await(runMasterToggle(&context, c.marking, sending(), answering(c.answer)));
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(WordbookStudyStorage::masterConfirmPretime().has_value(), c.kept);
    }
    // Inside the window of the ticked confirmation it marks without asking.
    ASSERT_TRUE(WordbookStudyStorage::setMasterConfirmPretime(1'700'000'000 - 86'400));
    asked = sent = 0;
    // The prepared answer is a cancel, so the action can run only if the question was skipped.
    movra::test::await(runMasterToggle(&context, true, sending(), answering(std::nullopt)));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(sent, 1);
}

class WordbookEntryWindowTest : public movra::test::WidgetWindow
{
protected:
    void SetUp() override
    {
        // Registered before the base class sets up the window, so the word kit's types are known
        // to the engine by then.
        registerWordKitQml(engine);
        WidgetWindow::SetUp();
    }

    // Flags the end of the picker's task. The arguments are taken by value because the coroutine
    // waits while the picker is open, long after the caller's temporaries are gone; its frame
    // keeps the router and the flag alive.
    static QCoro::Task<void> run(std::shared_ptr<bool> done, std::shared_ptr<platform::Router> router,
                                 UnitTrainingSource source)
    {
        auto showing = showUnitTraining(std::move(router), source);
        co_await std::move(showing);
        *done = true;
    }
};

// The walkman page is the one route besides home, so a recorded page means that item 7 led there.
// The source's numbers arrive as text in the query, such as review day 3 as "3".
TEST_F(WordbookEntryWindowTest, TheUnitTrainingPickerPushesTheChosenExerciseOnTheRouter)
{
    RecordingRouter routes({QStringLiteral("/wordbook/walkman")});
    auto done = std::make_shared<bool>(false);
    // The task is not awaited, as it ends only after the click below; the coroutine runs on by
    // itself and reports through `done`.
    run(done, routes.router,
        UnitTrainingSource{.selectType = static_cast<qint64>(router::FastSelectType::planReview), .bookId = 8,
                           .bookType = 2, .reviewDay = 3, .selfBookId = 8});
    ASSERT_TRUE(movra::test::runUntil([this] { return find("unitTrainingItem7") != nullptr; }));
    click("unitTrainingItem7");
    // Waits for the picker's task to finish before the recorded page is checked, as the click
    // alone need not have pushed it yet.
    ASSERT_TRUE(movra::test::runUntil([&] { return *done; }));
    ASSERT_EQ(routes.seen.size(), 1u);
    const auto &query = routes.seen.front().queryParameters;
    EXPECT_EQ(query.value(QStringLiteral("selectType")),
              QString::number(static_cast<qint64>(router::FastSelectType::planReview)));
    EXPECT_EQ(query.value(QStringLiteral("bookId")), QStringLiteral("8"));
    EXPECT_EQ(query.value(QStringLiteral("reviewDay")), QStringLiteral("3"));
}

} // namespace
} // namespace movra::features::wordbook
