// The selection controller over a scripted API: answers per subsection, the
// retry round, the moves, the clock on the fake clock, the collect mark
// and the wrong-word report around completion and disposal.

#include "features/wordbook/english_chinese_selection/english_chinese_selection_controller.h"

#include "tests/features/wordbook/english_chinese_selection/selection_test_api.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"
#include "features/wordbook/word_kit/data/learning_progress_service.h"
#include "features/wordbook/word_kit/data/word_learning_progress_flushes.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"

#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/async/clock.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook::english_chinese_selection {
namespace {

using test::Json;
using test::selectionWord;
using Kind = EnglishChineseSelectionAnswerKind;
using State = platform::AsyncValue<EnglishChineseSelectionState>;
using namespace std::chrono_literals;

// The right option is 0 for A and C, 2 for B.
constexpr int kWrongOption = 1;

// Runs the selection controller on three scripted words, with a fake clock and a real progress
// service on top of the scripted API. Opening subscribes to the provider, waits for the words and
// sets the wrong-word option; the subscription keeps the controller alive, and dropping it closes
// the exercise. Answers, moves and the clock then change one state, which the helpers read anew on
// each call. The repository and the progress service outlive a restart of the container, so
// reports still held can be followed past the end of a controller. Storage and toasts are shared
// by the process and are set up and reset around each test.
class EnglishChineseSelectionControllerTest : public ::testing::Test
{
protected:
    EnglishChineseSelectionControllerTest()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        core::AppToast::resetForTests();
        api->words = Json::array({selectionWord(1, "ant"), selectionWord(2, "bee", 2), selectionWord(3, "cat")});
        client->addInterceptor(api);
    }
    ~EnglishChineseSelectionControllerTest() override
    {
        subscription = {};
        core::AppToast::resetForTests();
        core::AppStorage::resetForTests();
    }

    // Opens the exercise on the current container and returns its controller. `wrong` says whether
    // wrong answers are kept for the wrong-word book.
    EnglishChineseSelectionController &open(bool wrong = true)
    {
        params.wordsType = 1;
        // The empty listener is there for its subscription, which holds the provider open between
        // reads.
        subscription = container->listen(englishChineseSelectionControllerProvider(params), [](const State &) {});
        // A value alone is not enough, since the state can have one while its words are still
        // loading.
        EXPECT_TRUE(movra::test::runUntil([&] { return state().hasValue() && !value().loading; }));
        EXPECT_EQ(value().list.size(), 3u);
        controller().setOption(ChineseSelectionOption{wrong});
        return controller();
    }
    EnglishChineseSelectionController &controller()
    {
        return container->read(englishChineseSelectionControllerProvider(params).notifier());
    }
    State state() { return container->read(englishChineseSelectionControllerProvider(params)); }
    EnglishChineseSelectionState value() { return state().value(); }
    int rightOf(const EnglishChineseSelectionState &s) const
    {
        // `options` refers into this local object, so it has to stay alive through the loop.
        const auto word = s.currentObj();
        const auto &options = *word->optionsList;
        for (std::size_t i = 0; i < options.size(); ++i) {
            // An option without the flag counts as not right.
            if (options[i].rightFlg.value_or(false))
                return static_cast<int>(i);
        }
        return -1;
    }
    // Answers the current word in the current subsection and returns the kind of the result. The
    // fixed wrong index works because none of the three words has its right option there.
    Kind answer(bool right) { return controller().selectOption(right ? rightOf(value()) : kWrongOption).kind; }
    std::vector<QString> names() const
    {
        std::vector<QString> found;
        const State shown = container->read(englishChineseSelectionControllerProvider(params));
        for (const auto &word : shown.value().list)
            found.push_back(word.name.value_or(QString()));
        return found;
    }
    // Each container gets the same repository and progress service, so a new one starts a fresh
    // controller while the service keeps the ids it still holds.
    std::unique_ptr<platform::Container> makeContainer()
    {
        return std::make_unique<platform::Container>(platform::ContainerOptions{
            .overrides = {wordBookRepositoryProvider.overrideWithValue(repository),
                          learningProgressServiceProvider.overrideWithValue(progress)}});
    }
    void restart()
    {
        // Ends the old controller before its container is replaced.
        subscription = {};
        container = makeContainer();
    }
    std::vector<qint64> pendingWrong() const
    {
        // The service groups the ids it has yet to send by a key; this finds the group of wrong
        // words and returns an empty list if there is none.
        for (const auto &[key, ids] : progress->pending()) {
            if (key.action == ProgressAction::wrong)
                return ids;
        }
        return {};
    }

    QTemporaryDir dir;
    platform::FakeClock clock;
    // Puts the fake clock in place before the container is made, so the exercise's timers run on
    // it.
    platform::ScopedClock scopedClock{clock};
    std::shared_ptr<test::SelectionApi> api = std::make_shared<test::SelectionApi>();
    std::shared_ptr<platform::HttpClient> client = std::make_shared<platform::HttpClient>(
        platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    std::shared_ptr<WordBookRepository> repository = std::make_shared<WordBookRepository>(client);
    std::shared_ptr<LearningProgressService> progress = std::make_shared<LearningProgressService>(
        repository, QStringLiteral("sd-1"), [] { return std::optional<QString>(QStringLiteral("sd-1")); });
    // Initialised after the repository and the progress service, which it hands out as overrides.
    std::unique_ptr<platform::Container> container = makeContainer();
    platform::Subscription<State> subscription;
    router::EnglishChineseSelectionParams params;
};

TEST_F(EnglishChineseSelectionControllerTest, TheWordsComeWithTheirOptionsAndTheSelectionFlags)
{
    open();
    const auto sent = api->requests.front().jsonBody();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->at("spellFlg"), 0);
    EXPECT_EQ(sent->at("useOptions"), 1);
    // At the start the list to work through equals the original one; a retry round later makes the
    // first longer.
    EXPECT_EQ(value().originalList, value().list);
    EXPECT_EQ(value().leftNavList.size(), 3u);
}

TEST_F(EnglishChineseSelectionControllerTest, TheRetryRoundAsksTheWrongWordsAgainWithTheirMarksCleared)
{
    auto &selection = open();
    // A wrong in the first and the second subsection, B right, C wrong.
    EXPECT_EQ(answer(false), Kind::wrong);
    selection.subsectionChange(1);
    EXPECT_EQ(answer(false), Kind::wrong);
    selection.subsectionChange(0);
    // Moves on to the second word, back in the first subsection.
    EXPECT_TRUE(selection.next());
    EXPECT_EQ(answer(true), Kind::correct);
    selection.next();
    EXPECT_EQ(answer(false), Kind::wrong);
    selection.markSolved(kSolvedKey(3, 1));
    // Two marks for "ant", one in each subsection answered, one for "bee" and one for "cat".
    EXPECT_EQ(value().optionStatus.size(), 4u);

    // Leaving the last word with wrong ones open starts the retry round: "ant" and "cat" are
    // appended, and index 3 is the first of them. "ant" comes once, though it was wrong twice.
    EXPECT_TRUE(selection.next());
    const auto round = value();
    EXPECT_EQ(names(), (std::vector<QString>{"ant", "bee", "cat", "ant", "cat"}));
    EXPECT_EQ(round.currentIndex, 3);
    EXPECT_TRUE(round.errorRetryList.empty());
    // Only B's mark is left, in every subsection.
    EXPECT_EQ(round.optionStatus, (std::map<QString, int>{{kOptionKey(2, 1, 2), 1}}));
    // The solved mark of "cat" goes as well, or its right option would already be revealed in the
    // retry round.
    EXPECT_TRUE(round.solvedMap.empty());
    // The navigation and the original list keep their three words; only the list to work through
    // grows to five.
    EXPECT_EQ(round.leftNavList.size(), 3u);
    EXPECT_EQ(round.originalList.size(), 3u);

    // Right in the retry round: still wrong.
    EXPECT_EQ(answer(true), Kind::correct);
    EXPECT_TRUE(selection.next());
    EXPECT_EQ(answer(true), Kind::correct);
    // Nothing is left to ask, so this call ends the exercise and reports no move.
    EXPECT_FALSE(selection.next());
    ASSERT_TRUE(movra::test::runUntil([&] { return value().showComplete; }));
    EXPECT_EQ(value().successList, std::vector<qint64>{2});
    EXPECT_EQ(value().errorList, (std::vector<qint64>{1, 3}));
    // The ids are stored with the right words first and the wrong ones after them: 2, then 1 and
    // 3.
    EXPECT_EQ(WordbookStudyStorage::studyWordIds(), (QStringList{"2", "1", "3"}));
    const Json handed = Json::parse(WordbookStudyStorage::studyWords().value_or(QString()).toStdString());
    // Three words are handed on, not five: the repeats of the retry round are left out.
    ASSERT_EQ(handed.size(), 3u);
    EXPECT_EQ(handed[2].at("name"), "cat");
}

TEST_F(EnglishChineseSelectionControllerTest, AWordMovesToTheErrorListOnItsFirstWrongAnswerOnly)
{
    const struct
    {
        const char *name;
        bool firstRight;
        bool secondRight;
        std::vector<qint64> success;
        std::vector<qint64> error;
    } rows[] = {
        {"right after wrong stays wrong", false, true, {}, {1}},
        {"wrong in subsection 2 after right in 1 moves the id", true, false, {}, {1}},
        {"right twice", true, true, {1}, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh controller per row, so that no mark or list carries over.
        restart();
        auto &selection = open();
        answer(row.firstRight);
        // Checked between the two answers, because in the second row the id is first in the
        // success list and then has to leave it.
        EXPECT_EQ(value().successList.empty(), !row.firstRight);
        selection.subsectionChange(1);
        answer(row.secondRight);
        EXPECT_EQ(value().successList, row.success);
        EXPECT_EQ(value().errorList, row.error);
        // A word goes into the retry list once, together with its id in the error list.
        EXPECT_EQ(value().errorRetryList.size(), row.error.size());
    }
}

TEST_F(EnglishChineseSelectionControllerTest, ATappedOptionAgainOrTheRevealedRightOneOpensItsWord)
{
    auto &selection = open();
    const auto wrong = selection.selectOption(kWrongOption);
    EXPECT_EQ(wrong.kind, Kind::wrong);
    ASSERT_TRUE(wrong.option);
    EXPECT_EQ(wrong.option->name, QStringLiteral("ant1"));
    // The key is made of the word id 1 and the type 1 of the first subsection.
    EXPECT_EQ(wrong.solvedKey, QStringLiteral("1_1"));

    // The option already has its mark, so a second tap is no new answer but opens the option's own
    // word.
    EXPECT_EQ(selection.selectOption(kWrongOption).kind, Kind::replay);
    EXPECT_EQ(value().wordModalWord, QStringLiteral("ant1"));
    selection.clearWordModal();
    EXPECT_TRUE(value().wordModalWord.isEmpty());

    // Reveals the right option. After this a tap on option 0 opens the word instead of counting as
    // a right answer.
    selection.markSolved(wrong.solvedKey);
    EXPECT_EQ(selection.selectOption(0).kind, Kind::replay);
    EXPECT_EQ(value().wordModalWord, QStringLiteral("ant"));
    // Still one wrong answer only.
    EXPECT_EQ(value().errorList, std::vector<qint64>{1});
    EXPECT_EQ(value().optionStatus.size(), 1u);

    // An option without a name opens nothing.
    restart();
    // Changed before the opening, since the words are read from the API when they load.
    api->words[0]["optionsList"][3].erase("name");
    auto &other = open();
    // The first tap is the wrong answer; the second is the replay, which finds no name to open.
    other.selectOption(3);
    EXPECT_EQ(other.selectOption(3).kind, Kind::replay);
    EXPECT_TRUE(value().wordModalWord.isEmpty());
}

TEST_F(EnglishChineseSelectionControllerTest, OutOfRangeTapsAndMovesChangeNothing)
{
    auto &selection = open(false);
    // A full copy of the state, so the comparison below covers every field it compares, not just
    // the index.
    const auto before = value();
    EXPECT_EQ(selection.selectOption(-1).kind, Kind::ignored);
    // Each word has four options, 0 to 3, so 4 is the first index out of range; with three words
    // and three subsections it is 3.
    EXPECT_EQ(selection.selectOption(4).kind, Kind::ignored);
    EXPECT_FALSE(selection.previous());
    EXPECT_FALSE(selection.toCurrentWord(3));
    EXPECT_FALSE(selection.toCurrentWord(-1));
    EXPECT_FALSE(selection.subsectionChange(3));
    EXPECT_FALSE(selection.subsectionChange(-1));
    EXPECT_EQ(value(), before);

    // The meaning question is not sounded after a move, a drawer jump is.
    EXPECT_FALSE(selection.subsectionChange(1));
    // The move happened although the call returned false: the result says whether to sound the
    // word, not whether the index changed. The type is the index plus one.
    EXPECT_EQ(value().typeId, 2);
    EXPECT_FALSE(selection.next());
    EXPECT_EQ(value().currentIndex, 1);
    // The jump returns true in the same meaning question in which the step before returned false.
    EXPECT_TRUE(selection.toCurrentWord(0));
    EXPECT_TRUE(selection.subsectionChange(2));
    EXPECT_EQ(value().typeId, 3);

    // With the option off wrong answers are not kept for the book.
    EXPECT_EQ(answer(false), Kind::wrong);
    // The answer still counts as wrong within the exercise; just the list for the book stays
    // empty.
    EXPECT_EQ(value().errorList, std::vector<qint64>{1});
    EXPECT_TRUE(value().wordsErrorList.empty());
}

TEST_F(EnglishChineseSelectionControllerTest, TheTimeTextHasMinutesAndTwoDigitSeconds)
{
    const struct
    {
        // Minutes are not turned into hours: 3600 seconds give 60:00, and 7500 / 60 gives 125:00.
        qint64 seconds;
        const char *text;
    } rows[] = {{0, "00:00"}, {65, "01:05"}, {3599, "59:59"}, {3600, "60:00"}, {7500, "125:00"}};
    for (const auto &row : rows) {
        EnglishChineseSelectionState s;
        s.showTime = row.seconds;
        EXPECT_EQ(s.showTimeText(), QString::fromLatin1(row.text)) << row.seconds;
    }
}

TEST_F(EnglishChineseSelectionControllerTest, TheClockStandsWhileTheExerciseIsComplete)
{
    auto &selection = open(false);
    clock.advance(3s);
    EXPECT_EQ(value().showTime, 3);
    selection.toCurrentWord(2);
    // Leaving the last word completes the exercise even with words unanswered, since there is no
    // wrong one to ask again.
    selection.next();
    ASSERT_TRUE(movra::test::runUntil([&] { return value().showComplete; }));
    clock.advance(5s);
    EXPECT_EQ(value().showTime, 3);
    selection.clearComplete();
    clock.advance(1s);
    // 3 + 1: the 5 seconds spent on the completion page are not added later.
    EXPECT_EQ(value().showTime, 4);
}

TEST_F(EnglishChineseSelectionControllerTest, ARefusedCollectPutsTheOldMarkBack)
{
    api->refuseCollect = true;
    // Holds the answer back, so that the mark can be looked at while the request runs.
    api->heldCollect = std::make_shared<movra::test::Deferred<bool>>();
    auto &selection = open();
    auto collecting = selection.collectWordChange();
    EXPECT_TRUE(value().isCollected());
    // Makes sure the request has reached the API, so the next tap really falls into it.
    ASSERT_TRUE(movra::test::runUntil([&] { return api->heldCollect->isWaitedOn(); }));
    // A second tap while the request runs does nothing.
    EXPECT_EQ(movra::test::await(selection.collectWordChange()), -1);
    // -1 means that no new mark was set; an ignored tap returns it, and so does the refused
    // request below.
    movra::test::processPending();
    EXPECT_EQ(api->to(QStringLiteral("CollectWord")).size(), 1u);
    api->heldCollect->resolve(true);
    EXPECT_EQ(movra::test::await(std::move(collecting)), -1);
    EXPECT_FALSE(value().isCollected());
    EXPECT_FALSE(core::AppToast::pending().isEmpty());

    api->refuseCollect = false;
    api->heldCollect.reset();
    // A successful change returns the new mark.
    EXPECT_EQ(movra::test::await(selection.collectWordChange()), 1);
    EXPECT_TRUE(value().isCollected());
}

TEST_F(EnglishChineseSelectionControllerTest, TheWrongWordsAreReportedBeforeCompletionIsShown)
{
    api->heldWrongWords = std::make_shared<movra::test::Deferred<bool>>();
    auto &selection = open();
    selection.toCurrentWord(2);
    answer(false);
    // The wrong answer on the last word first opens a retry round with "cat"; the second call
    // leaves that round and ends the exercise.
    selection.next();
    selection.next();
    ASSERT_TRUE(movra::test::runUntil([&] { return api->to(QStringLiteral("addUserWrongWord")).size() == 1; }));
    // The report is under way but unanswered, and completion has to wait for it.
    EXPECT_FALSE(value().showComplete);
    EXPECT_EQ(api->to(QStringLiteral("addUserWrongWord"))[0].jsonBody()->at("wordsBasicIdList"), Json::array({3}));
    api->heldWrongWords->resolve(true);
    ASSERT_TRUE(movra::test::runUntil([&] { return value().showComplete; }));
    // The service holds nothing more after the accepted report, which is why closing sends none.
    EXPECT_TRUE(progress->pending().empty());

    // Nothing is sent again when the exercise closes.
    subscription = {};
    // The controller goes some time after its last subscription, so the test waits until the
    // provider is really gone.
    ASSERT_TRUE(movra::test::runUntil([&] { return !container->exists(englishChineseSelectionControllerProvider(params)); }));
    movra::test::processPending();
    EXPECT_EQ(api->to(QStringLiteral("addUserWrongWord")).size(), 1u);
}

TEST_F(EnglishChineseSelectionControllerTest, ARefusedOrSlowReportStillCompletesAndIsSentAgainAtClose)
{
    for (const bool slow : {false, true}) {
        SCOPED_TRACE(slow ? "slow" : "refused");
        restart();
        // Both rounds count the reports from zero.
        api->requests.clear();
        api->refuseWrongWords = !slow;
        // In the refused round nothing is held, so the refusal comes at once.
        api->heldWrongWords = slow ? std::make_shared<movra::test::Deferred<bool>>() : nullptr;
        auto &selection = open();
        selection.toCurrentWord(2);
        answer(false);
        selection.next();
        selection.next();
        ASSERT_TRUE(movra::test::runUntil([&] { return api->to(QStringLiteral("addUserWrongWord")).size() == 1; }));
        if (slow) {
            // The report may take 2000 ms: at 1999 completion still waits, and the 1 ms below
            // shows it without an answer.
            clock.advance(1999ms);
            movra::test::processPending();
            EXPECT_FALSE(value().showComplete);
            clock.advance(1ms);
        }
        ASSERT_TRUE(movra::test::runUntil([&] { return value().showComplete; }));
        if (slow) {
            // Turns the late answer into a refusal, so that in the slow round, too, the service
            // keeps word 3 for later.
            api->refuseWrongWords = true;
            api->heldWrongWords->resolve(true);
        }
        // Waited for before closing, since the id is back in the service only once the refusal has
        // been handled.
        ASSERT_TRUE(movra::test::runUntil([&] { return pendingWrong() == std::vector<qint64>{3}; }));

        // At close the service sends what it still holds.
        api->refuseWrongWords = false;
        subscription = {};
        ASSERT_TRUE(movra::test::runUntil([&] { return api->to(QStringLiteral("addUserWrongWord")).size() == 2; }));
        // The sending at close goes on after the controller has gone; it must end before the
        // pending words are checked and the next round reuses the service.
        EXPECT_TRUE(WordLearningProgressFlushes::waitForRunning(std::chrono::seconds(10)));
        EXPECT_TRUE(pendingWrong().empty());
    }
}

TEST_F(EnglishChineseSelectionControllerTest, WithTheOptionOffNothingIsReported)
{
    auto &selection = open(false);
    selection.toCurrentWord(2);
    // Still a wrong answer with its retry round, so `next` is needed twice here as well.
    answer(false);
    selection.next();
    selection.next();
    ASSERT_TRUE(movra::test::runUntil([&] { return value().showComplete; }));
    subscription = {};
    ASSERT_TRUE(movra::test::runUntil([&] { return !container->exists(englishChineseSelectionControllerProvider(params)); }));
    movra::test::processPending();
    // Checked after the close, because that is the second moment at which wrong words could be
    // sent.
    EXPECT_TRUE(api->to(QStringLiteral("WrongWord")).empty());
}

} // namespace
} // namespace movra::features::wordbook::english_chinese_selection
