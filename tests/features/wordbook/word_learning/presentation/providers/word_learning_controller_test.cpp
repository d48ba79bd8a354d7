// The word-learning controller over a scripted repository, with the fake
// clock for the parental-control wait.

#include "features/wordbook/word_learning/data/study_content_resolver.h"
#include "features/wordbook/word_learning/presentation/providers/word_learning_controller.h"

#include "features/wordbook/word_kit/data/wordbook_service_providers.h"

#include "tests/features/wordbook/word_learning/presentation/providers/scripted_learning_repository.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include "core/config/parental_control_storage.h"
#include "core/storage/app_storage.h"
#include "platform/async/clock.h"
#include "platform/prefs/preferences_store.h"

#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using fake::ScriptedLearningRepository;
using Answer = fake::ScriptedWordBookRepository::Answer;
using Factory = WordLearningParamsFactory;
using State = platform::AsyncValue<WordLearningState>;

// Each test drives a real controller inside a container whose repository, services and accent are
// replaced by the members below. Member order matters: the container is built from the shared
// pointers declared above it, and the subscription declared after it is destroyed first.
class WordLearningControllerTest : public ::testing::Test
{
protected:
    WordLearningControllerTest()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        // Positions 0 to 4 hold ids 11 to 15, so select(n) in the tests means word 11 + n.
        repository->tabs = ScriptedLearningRepository::tabsOf({11, 12, 13, 14, 15});
    }
    ~WordLearningControllerTest() override
    {
        // The listener is dropped before the storage is reset; the container itself goes later,
        // with the other members, after this body has run.
        subscription = {};
        core::AppStorage::resetForTests();
    }

    // Must run before open() when a test depends on the mode, so that the first build already
    // finds the stored setting.
    void setLearnMode(core::StudyLearnMode mode)
    {
        core::ParentalControlStorage::saveStudyJson(mode == core::StudyLearnMode::afterSteps ? 1 : 0);
    }

    // Repository and services are bound as they are at this moment, so a test that replaces one of
    // them must build a new container afterwards. The accent is read through this instead, so a
    // changed value is picked up when its provider is built again.
    std::unique_ptr<platform::Container> makeContainer()
    {
        return std::make_unique<platform::Container>(platform::ContainerOptions{
            .overrides = {wordBookRepositoryProvider.overrideWithValue(repository),
                          learningProgressServiceProvider.overrideWithValue(progress),
                          parentalControlSyncServiceProvider.overrideWithValue(parental),
                          wordAudioTypeControllerProvider.overrideWith([this](platform::Ref &) { return accent; })}});
    }

    // Listens to the controller of `params` and waits for its first build.
    WordLearningController &open(const WordLearningParams &params)
    {
        // Remembered because controller() and state() look the provider up by these parameters;
        // with others they would address a different controller.
        params_ = params;
        subscription = container->listen(wordLearningControllerProvider(params), [](const State &) {});
        // An EXPECT is used since ASSERT cannot return from a function with a result. The returned
        // reference is valid no longer than the controller in the current container.
        EXPECT_TRUE(test::runUntil([&] { return !state().isLoading(); }));
        return controller();
    }
    WordLearningController &controller() { return container->read(wordLearningControllerProvider(params_).notifier()); }
    State state() { return container->read(wordLearningControllerProvider(params_)); }
    WordLearningState value() { return state().value(); }
    // Waits on the switching flag and not on loading, because during a word switch the previous
    // state stays readable.
    bool settled() { return !value().isSwitchingWord; }

    std::vector<std::pair<ProgressKey, std::vector<qint64>>> queued() const { return progress->pending(); }

    QTemporaryDir dir;
    // Logged out, the parental-control refresh asks nothing.
    bool loggedIn = false;
    // Declared before the scoped clock that refers to it, so it is constructed earlier and
    // destroyed later. Time in these tests moves just when a test advances it.
    platform::FakeClock clock;
    platform::ScopedClock scopedClock{clock};
    std::shared_ptr<ScriptedLearningRepository> repository = std::make_shared<ScriptedLearningRepository>();
    std::shared_ptr<LearningProgressService> progress = std::make_shared<LearningProgressService>(
        repository, QStringLiteral("sd-1001"), [] { return std::optional<QString>(QStringLiteral("sd-1001")); });
    // The login flag is read through a callback, so a test can still set it after the fixture is
    // built and before it opens the controller.
    std::shared_ptr<ParentalControlSyncService> parental =
        std::make_shared<ParentalControlSyncService>(repository, [this] { return loggedIn; });
    std::unique_ptr<platform::Container> container = makeContainer();
    platform::Subscription<State> subscription;
    WordLearningParams params_;
    // What the accent provider answers on its next build.
    WordAudioType accent = WordAudioType::us;
};

// The index in the answered page decides the tab, not the position of the word's id. Word 13 sits
// at position 2, yet without an index tab 0 is selected; index 7 is clamped to 4, the last of five
// tabs, and -2 to 0.
TEST_F(WordLearningControllerTest, TheFirstLoadSelectsTheAnsweredTabClamped)
{
    const struct
    {
        const char *name;
        std::optional<qint64> topListIndex;
        int tab;
    } cases[] = {{"no index", std::nullopt, 0}, {"the third", 2, 2}, {"past the strip", 7, 4}, {"negative", -2, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The old listener is released before its container is replaced, and the new container
        // starts with no controller from the previous case.
        subscription = {};
        container = makeContainer();
        BookWordDetailBean page;
        page.data = std::vector<BookUnitWordBean>{ScriptedLearningRepository::word(13, c.topListIndex)};
        repository->pages[13] = page;
        auto &shown = open(Factory::unit(8, 1011, QStringLiteral("Unit 1"), 13, 1));
        EXPECT_EQ(shown.wordSelection().length(), 5);
        EXPECT_EQ(shown.wordSelection().index(), c.tab);
        const WordLearningState s = value();
        EXPECT_EQ(s.contentRevision, 1);
        EXPECT_EQ(s.selectedWordId(), 13);
        EXPECT_EQ(s.tabsList.size(), 5u);
        EXPECT_EQ(s.audioType(), WordAudioType::us);
        EXPECT_FALSE(s.errorMessage);
    }
}

// The accent is a dependency of the controller, so a change rebuilds it as a whole: the word is
// requested again, and sound and phonetic text both come from the British fields.
TEST_F(WordLearningControllerTest, ChangingTheAccentRebuildsWithTheOtherRecordings)
{
    BookUnitWordBean word = ScriptedLearningRepository::word(12);
    word.wordVoiceEn = QStringLiteral("http://audio/en/word12.mp3");
    word.wordVoiceUs = QStringLiteral("http://audio/us/word12.mp3");
    word.wordSymbolEn = QStringLiteral("/wɜːd/");
    word.wordSymbolUs = QStringLiteral("/wɝd/");
    repository->pages[12] = BookWordDetailBean{std::vector<BookUnitWordBean>{word}, 0};
    open(Factory::unit(8, 1011, QString(), 12, 1));
    ASSERT_EQ(value().wordAudioUrl(), QStringLiteral("http://audio/us/word12.mp3"));
    // Taken after the first load, so that growth of the log can be put down to the rebuild.
    const std::size_t asked = repository->wordCalls.size();

    accent = WordAudioType::en;
    container->invalidate(wordAudioTypeControllerProvider);
    // Checking for loading alone could pass on the old state before the rebuild has begun, so the
    // wait also asks for the new accent.
    ASSERT_TRUE(test::runUntil([&] { return !state().isLoading() && value().audioType() == WordAudioType::en; }));
    const WordLearningState s = value();
    EXPECT_EQ(s.wordAudioUrl(), QStringLiteral("http://audio/en/word12.mp3"));
    EXPECT_EQ(s.phonetic(), QStringLiteral("/wɜːd/"));
    EXPECT_EQ(s.selectedWordId(), 12);
    EXPECT_GT(repository->wordCalls.size(), asked) << "the word is loaded again";
}

// A failed first load ends in a readable state with an error text, not in a provider error, which
// is why value() can be used right after open(). An empty page has its own text; the other three
// causes share the general one.
TEST_F(WordLearningControllerTest, FirstLoadFailuresBecomeTheirTexts)
{
    const struct
    {
        const char *name;
        std::function<void()> script;
        QString text;
    } cases[] = {
        {"an empty page",
         [&] { repository->pages[11] = BookWordDetailBean{std::vector<BookUnitWordBean>{}, 0}; },
         QStringLiteral("单词详情为空")},
        {"a refusal without message", [&] { repository->failingIds = {11}; }, QStringLiteral("加载失败")},
        {"an index past the page",
         [&] {
             // The page holds one word, so index 3 points past its end and must not be used to
             // read from the list.
             repository->pages[11] = BookWordDetailBean{std::vector<BookUnitWordBean>{ScriptedLearningRepository::word(11)}, 3};
         },
         QStringLiteral("加载失败")},
        {"a reply of the wrong kind", [&] { repository->malformedIds = {11}; }, QStringLiteral("加载失败")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        subscription = {};
        container = makeContainer();
        // The repository is shared by the cases although the container is new, so leftovers of the
        // previous script have to be cleared first.
        repository->pages.clear();
        repository->failingIds.clear();
        repository->malformedIds.clear();
        c.script();
        open(Factory::unit(8, 1011, QString(), 11, 1));
        EXPECT_EQ(value().errorMessage, c.text);
        // The revision counts content that was shown; a first load that failed leaves it at 0,
        // against 1 after a successful one.
        EXPECT_EQ(value().contentRevision, 0);
        // A retry after the server recovers loads the word.
        repository->pages.clear();
        repository->failingIds.clear();
        repository->malformedIds.clear();
        test::await(controller().retry());
        EXPECT_FALSE(value().errorMessage);
        EXPECT_EQ(value().selectedWordId(), 11);
    }
}

// The parental settings are refreshed before the word is loaded, but a server that does not answer
// may delay the lesson by no more than 2000 ms.
TEST_F(WordLearningControllerTest, TheParentalRefreshIsAwaitedAtMostTwoSeconds)
{
    loggedIn = true;
    // With the user detail call held, the timeout is the one way for the build to go on.
    repository->answers["user/getUserDetail"] = {Answer::hold};
    params_ = Factory::unit(8, 1011, QString(), 11, 1);
    subscription = container->listen(wordLearningControllerProvider(params_), [](const State &) {});
    // Lets the build reach its wait before time moves; otherwise the clock could advance before
    // the timer exists. open() cannot be used here because it would wait for a load that needs the
    // clock.
    test::processPending();
    clock.advance(std::chrono::milliseconds(1999));
    test::processPending();
    EXPECT_TRUE(state().isLoading());
    // At 1999 ms neither the tab strip nor the detail has been requested, which shows that the
    // refresh comes first and does not run beside the load.
    EXPECT_TRUE(repository->wordCalls.empty());
    // Completes the 2000 ms, so the load goes ahead although the refresh is still unanswered.
    clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(test::runUntil([&] { return !state().isLoading(); }));
    EXPECT_EQ(value().selectedWordId(), 11);
    // Lets the held refresh finish while the fixture's objects still exist.
    repository->release();
}

// Two switches overlap and their answers arrive in reverse order; the result must follow the last
// selection, not the last answer.
TEST_F(WordLearningControllerTest, OnlyTheLatestWordSwitchIsShown)
{
    auto &c = open(Factory::unit(8, 1011, QString(), 11, 1));
    // Set after open(), so that the first load is not held as well.
    repository->holdDetails = true;
    c.wordSelection().select(2);
    EXPECT_TRUE(value().isSwitchingWord);
    c.wordSelection().select(3);
    // Checked without running the event loop: selecting sends its request at once, and the second
    // selection neither waits for the first nor prevents it.
    ASSERT_EQ(repository->heldDetails.size(), 2u);

    repository->answerDetail(14);
    ASSERT_TRUE(test::runUntil([&] { return settled(); }));
    EXPECT_EQ(value().selectedWordId(), 14);
    const qint64 revision = value().contentRevision;
    // The first load gives 1 and the shown word 14 gives 2. The superseded switch to 13 adds
    // nothing, neither when it is replaced nor when its answer comes in.
    EXPECT_EQ(revision, 2);

    repository->answerDetail(13); // too late: dropped
    test::processPending();
    EXPECT_EQ(value().selectedWordId(), 14);
    EXPECT_EQ(value().contentRevision, revision);
    EXPECT_EQ(c.wordSelection().index(), 3);
}

// A failed switch is a visible outcome of its own: the old word stays with an error text, and the
// revision still moves on.
TEST_F(WordLearningControllerTest, AFailedSwitchKeepsTheWordAndAdvancesTheRevision)
{
    auto &c = open(Factory::unit(8, 1011, QString(), 11, 1));
    repository->failingIds = {12};
    c.wordSelection().select(1);
    ASSERT_TRUE(test::runUntil([&] { return settled(); }));
    EXPECT_EQ(value().selectedWordId(), 11);
    EXPECT_EQ(value().errorMessage, QStringLiteral("获取单词详情失败"));
    // Load 1, failed switch 2, and the successful switch to word 13 below makes 3 and clears the
    // error.
    EXPECT_EQ(value().contentRevision, 2);

    repository->failingIds.clear();
    c.wordSelection().select(2);
    ASSERT_TRUE(test::runUntil([&] { return settled(); }));
    EXPECT_EQ(value().selectedWordId(), 13);
    EXPECT_FALSE(value().errorMessage);
    EXPECT_EQ(value().contentRevision, 3);
}

// A detail that arrives after disposal must have no effect. The progress service belongs to the
// fixture and outlives the container, so its queue can show a late assignment.
TEST_F(WordLearningControllerTest, NothingIsAssignedAfterTheControllerIsGone)
{
    // In immediate mode a word is recorded as soon as it is shown, which turns a wrong late
    // assignment into a queue entry.
    setLearnMode(core::StudyLearnMode::immediate);
    auto &c = open(Factory::unit(8, 1011, QString(), 11, 1));
    repository->holdDetails = true;
    c.wordSelection().select(1);
    ASSERT_EQ(repository->heldDetails.size(), 1u);
    subscription = {};
    // From here on the controller reference is dangling and must not be used; the checks go
    // through the fixture's own members.
    container.reset();
    const auto before = queued();
    // An assignment of the late detail would hand word 12 over as learned.
    repository->answerDetail(12);
    test::processPending();
    EXPECT_EQ(queued(), before);
    // The comparison alone would miss word 12 if it had been queued before the snapshot, so its
    // absence is checked separately.
    for (const auto &[key, ids] : queued())
        EXPECT_EQ(std::count(ids.begin(), ids.end(), 12), 0);
}

// Takes the parameters by value, so the result of a factory call can be passed in, altered and
// returned.
WordLearningParams withPrefill(WordLearningParams params, const WordLearningPrefill &prefill)
{
    params.prefill = prefill.toRoute();
    return params;
}

// A prefilled word is shown without waiting for the server while its full detail is fetched behind
// it. Once the pupil has moved to another word, that late detail must change nothing.
TEST_F(WordLearningControllerTest, APrefillShowsAtOnceAndItsCompletionYieldsToTheCursor)
{
    WordLearningPrefill prefill{9, ScriptedLearningRepository::tabsOf({11, 12, 13, 14, 15}),
                                ScriptedLearningRepository::word(15)};
    prefill.word.collectStatus = 1;
    repository->holdDetails = true;
    auto &c = open(withPrefill(Factory::unit(8, 1011, QString(), 15, 1), prefill));
    // open() returns although details are held, so this state can come from nothing but the
    // prefill.
    EXPECT_EQ(value().selectedWordId(), 15);
    EXPECT_TRUE(value().isCollected);
    EXPECT_EQ(value().contentRevision, 1);
    EXPECT_EQ(c.wordSelection().index(), 4);
    // The background request may start after the first state is published, hence the wait before
    // its count is checked.
    ASSERT_TRUE(test::runUntil([&] { return repository->heldDetails.size() == 1; }));

    // The pupil moves on before the prefilled word's detail arrives.
    c.wordSelection().select(1);
    // The first entry is the completion of word 15, the second the switch to word 12.
    ASSERT_EQ(repository->heldDetails.size(), 2u);
    repository->answerDetail(12);
    ASSERT_TRUE(test::runUntil([&] { return settled(); }));
    // The whole state is kept, so the later comparison also catches a stray change in a field that
    // is not named here, such as the tabs, the revision or the collected mark.
    const WordLearningState moved = value();
    EXPECT_EQ(moved.selectedWordId(), 12);

    repository->answerDetail(15);
    test::processPending();
    EXPECT_EQ(value(), moved);
    EXPECT_EQ(c.wordSelection().index(), 1);
}

// While the pupil is still on the prefilled word, its completion fills in tabs, position and video
// without counting as new content. If it fails, the prefilled state stays and no error is shown.
TEST_F(WordLearningControllerTest, APrefillCompletionReplacesTheWordQuietlyOrFailsSilently)
{
    const struct
    {
        const char *name;
        bool fails;
    } cases[] = {{"answered", false}, {"failed", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        subscription = {};
        container = makeContainer();
        repository->holdDetails = true;
        WordLearningPrefill prefill{0, {}, ScriptedLearningRepository::word(13)};
        BookWordDetailBean page;
        // Index 2 is what later moves the selection from the single prefilled tab to the third of
        // five.
        auto full = ScriptedLearningRepository::word(13, 2);
        full.wordsVideo = QStringLiteral("http://127.0.0.1/v.mp4");
        page.data = std::vector<BookUnitWordBean>{full};
        repository->pages[13] = page;
        auto &controller = open(withPrefill(Factory::unit(8, 1011, QString(), 13, 1), prefill));
        EXPECT_EQ(value().tabsList.size(), 1u); // the word's own tab
        ASSERT_TRUE(test::runUntil([&] { return repository->heldDetails.size() == 1; }));
        // The hold entry is answered and removed in both cases, so the next round starts with an
        // empty list and can again wait for a size of 1.
        repository->answerDetail(13, !c.fails);
        test::processPending();
        if (c.fails) {
            EXPECT_EQ(value().tabsList.size(), 1u);
            EXPECT_FALSE(value().errorMessage);
            // The video exists just in the full detail, so without it there is no sentence kind to
            // show.
            EXPECT_EQ(value().sentencesTypeShow, WordSentencesShowType::none);
        } else {
            ASSERT_TRUE(test::runUntil([&] { return value().tabsList.size() == 5u; }));
            EXPECT_EQ(controller.wordSelection().index(), 2);
            EXPECT_EQ(value().sentencesTypeShow, WordSentencesShowType::scenario);
            EXPECT_FALSE(value().isSwitchingWord);
        }
        // Stays at 1 in both cases: a raised revision would present the same word as newly loaded
        // content.
        EXPECT_EQ(value().contentRevision, 1);
        repository->holdDetails = false;
    }
}

// Checks which progress keys each lesson source uses, in which order, and when a word counts as
// learned. A plan lesson reports a word under two keys, the plan's own first; reviews carry their
// scope in both the learned and the wrong key.
TEST_F(WordLearningControllerTest, LearnedAndWrongIdsReachTheProgressServiceBySource)
{
    using core::StudyLearnMode;
    const ReviewScope reviewScope{8, false, 3};
    const ReviewScope planScope{8, true, 3};
    const struct
    {
        const char *name;
        WordLearningParams params;
        StudyLearnMode mode;
        std::vector<ProgressKey> learnedKeys;
        // Empty for unit and plan lessons, whose wrong words are queued without a review scope.
        std::optional<ReviewScope> wrongScope;
    } cases[] = {
        {"unit, immediate", Factory::unit(8, 1011, QString(), 11, 1), StudyLearnMode::immediate,
         {{ProgressAction::learned}}, std::nullopt},
        {"plan, immediate", Factory::plan(8, 2, 11), StudyLearnMode::immediate,
         {{ProgressAction::planId, 8, 2}, {ProgressAction::learned}}, std::nullopt},
        {"review, immediate", Factory::review(8, 3, 11), StudyLearnMode::immediate,
         {{ProgressAction::reviewed, 0, 0, reviewScope, 3}}, reviewScope},
        {"plan review, after the steps", Factory::planReview(8, 2, 3, 11), StudyLearnMode::afterSteps,
         {{ProgressAction::planReviewed, 8, 2, planScope, 3}}, planScope},
        {"unit, after the steps", Factory::unit(8, 1011, QString(), 11, 1), StudyLearnMode::afterSteps,
         {{ProgressAction::learned}}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        subscription = {};
        // A fresh service gives each case an empty queue. It must be replaced before
        // makeContainer(), which binds the pointer held at that time.
        progress = std::make_shared<LearningProgressService>(repository, QStringLiteral("sd-1001"), [] {
            return std::optional<QString>(QStringLiteral("sd-1001"));
        });
        container = makeContainer();
        setLearnMode(c.mode);
        auto &controller = open(c.params);
        // In immediate mode the first word shown is recorded at once (open, listen, back).
        const bool immediate = c.mode == StudyLearnMode::immediate;
        // After the steps, merely showing a word records nothing; the list stays empty until the
        // right answer below.
        EXPECT_EQ(value().learnedWordIdList, immediate ? std::vector<qint64>{11} : std::vector<qint64>{});
        std::vector<std::pair<ProgressKey, std::vector<qint64>>> firstShown;
        if (immediate) {
            for (const ProgressKey &key : c.learnedKeys)
                firstShown.emplace_back(key, std::vector<qint64>{11});
        }
        EXPECT_EQ(queued(), firstShown);

        // In immediate mode word 11 is already recorded, so this must not add it twice; in the
        // other mode this call is what records it.
        controller.handleOverLeadning(); // a right answer in the write step
        controller.addErrorWord();
        controller.addErrorWord(); // once per word
        controller.wordSelection().select(1);
        ASSERT_TRUE(test::runUntil([&] { return settled(); }));
        EXPECT_EQ(value().learnMode(), c.mode);

        // Word 12 is shown but not answered. Immediate mode therefore ends with 11 and 12, the
        // other mode with 11 alone.
        const std::vector<qint64> learned = immediate ? std::vector<qint64>{11, 12} : std::vector<qint64>{11};
        EXPECT_EQ(value().learnedWordIdList, learned);
        EXPECT_EQ(value().errorWordsList, std::vector<qint64>{11});
        std::vector<std::pair<ProgressKey, std::vector<qint64>>> expected;
        for (const ProgressKey &key : c.learnedKeys)
            expected.emplace_back(key, std::vector<qint64>{11});
        // The wrong key was first used after the learned ones, so it stands behind them in the
        // queue.
        expected.emplace_back(ProgressKey{ProgressAction::wrong, 0, 0, c.wrongScope, 0}, std::vector<qint64>{11});
        if (immediate) {
            // Word 12 joins the existing learned entries and opens no new ones. For the plan case
            // the result is planId with 11 and 12, learned with 11 and 12, then wrong with 11.
            for (std::size_t i = 0; i < c.learnedKeys.size(); ++i)
                expected[i].second.push_back(12);
        }
        EXPECT_EQ(queued(), expected);
    }
}

// An id of 0 stands for a word without identity; showing it or marking it wrong must leave both
// the queue and the wrong list untouched.
TEST_F(WordLearningControllerTest, WordsWithoutAnIdNeverReachTheProgressService)
{
    BookWordDetailBean page;
    page.data = std::vector<BookUnitWordBean>{ScriptedLearningRepository::word(0)};
    // Stored under 12, the id the second tab asks for, while the word inside carries 0. The id
    // must therefore be taken from the answered word, not from the tab.
    repository->pages[12] = page;
    auto &c = open(Factory::unit(8, 1011, QString(), 11, 1));
    c.wordSelection().select(1);
    ASSERT_TRUE(test::runUntil([&] { return settled(); }));
    c.addErrorWord();
    c.selectStudyMode(StudyMode::phonics);
    for (const auto &[key, ids] : queued())
        EXPECT_EQ(ids, std::vector<qint64>{11});
    EXPECT_EQ(value().errorWordsList, std::vector<qint64>{});
}

// The lists are emptied just after a successful save, so a failure loses nothing and the same ids
// go out with the next attempt.
TEST_F(WordLearningControllerTest, AFailedFlushKeepsTheListsAndASavedWordCountsAgain)
{
    auto &c = open(Factory::unit(8, 1011, QString(), 11, 1));
    c.addErrorWord();
    repository->answers["userDailyLearn/addLearnWord"] = {Answer::fail};
    EXPECT_FALSE(test::await(c.saveLearnedAndErrorWords()));
    EXPECT_EQ(value().learnedWordIdList, std::vector<qint64>{11});
    EXPECT_EQ(value().errorWordsList, std::vector<qint64>{11});

    // Succeeds without the script being reset: the scripted failure served the first attempt
    // alone.
    EXPECT_TRUE(test::await(c.saveLearnedAndErrorWords()));
    EXPECT_TRUE(value().learnedWordIdList.empty());
    EXPECT_TRUE(value().errorWordsList.empty());
    EXPECT_TRUE(queued().empty());

    // The same word shown again after the save is handed over again.
    c.wordSelection().select(1);
    ASSERT_TRUE(test::runUntil([&] { return settled(); }));
    c.wordSelection().select(0);
    ASSERT_TRUE(test::runUntil([&] { return settled(); }));
    c.selectStudyMode(StudyMode::syllable);
    // One entry is left because no word has been marked wrong since the save. The ids stand in the
    // order shown, 12 and then 11; a memory of saved words would have dropped 11.
    ASSERT_EQ(queued().size(), 1u);
    EXPECT_EQ(queued().front().second, (std::vector<qint64>{12, 11}));
}

// The marks are not changed ahead of the answer: a refusal reaches the caller as an exception and
// leaves both flags as they were, with nothing to roll back.
TEST_F(WordLearningControllerTest, MarksFlipOnlyAfterTheServerTookThem)
{
    auto &c = open(Factory::unit(8, 1011, QString(), 11, 1));
    repository->refuseMarks = true;
    EXPECT_ANY_THROW(test::await(c.toggleCollect()));
    EXPECT_ANY_THROW(test::await(c.toggleMaster()));
    EXPECT_FALSE(value().isCollected);
    EXPECT_FALSE(value().isMastered);

    repository->refuseMarks = false;
    // Refused calls are logged as well, so the log is emptied to leave just the accepted ones.
    repository->wordCalls.clear();
    test::await(c.toggleCollect());
    test::await(c.toggleMaster());
    // The current flag picks the request, so the second collect toggle sends the cancel call and
    // ends uncollected.
    test::await(c.toggleCollect());
    EXPECT_FALSE(value().isCollected);
    EXPECT_TRUE(value().isMastered);
    EXPECT_EQ(repository->wordCalls, (std::vector<std::string>{"addCollectWord 11", "masterWordBasic 11",
                                                               "cancelCollectWord 11"}));
}

// A mark answer belongs to the word it was asked for. If another word is shown by then, the answer
// must not flip that word's flag or bring the old state back.
TEST_F(WordLearningControllerTest, AMarkAnsweredAfterAWordSwitchLeavesTheNewWordShown)
{
    for (const bool collect : {true, false}) {
        SCOPED_TRACE(collect ? "collect" : "master");
        subscription = {};
        container = makeContainer();
        auto &c = open(Factory::unit(8, 1011, QString(), 11, 1));
        repository->holdMarks = true;
        // The task is kept and not awaited, since it cannot finish before answerMark(); the
        // request itself has already been sent by the time it returns.
        auto toggling = collect ? c.toggleCollect() : c.toggleMaster();
        ASSERT_EQ(repository->heldMarks.size(), 1u);
        c.wordSelection().select(1);
        // Word 11 is also settled before the switch, so the id is part of the condition.
        ASSERT_TRUE(test::runUntil([&] { return settled() && value().selectedWordId() == 12; }));
        const qint64 revision = value().contentRevision;

        repository->answerMark();
        test::await(std::move(toggling));
        EXPECT_EQ(value().selectedWordId(), 12);
        EXPECT_EQ(value().contentRevision, revision);
        EXPECT_FALSE(value().isCollected);
        EXPECT_FALSE(value().isMastered);

        // Still on the toggled word, the answer flips the mark of the state shown.
        auto again = collect ? c.toggleCollect() : c.toggleMaster();
        // Changes the state between the mark request and its answer. If the controller wrote back
        // a copy taken before the request, this wrong word would be lost.
        c.addErrorWord();
        repository->answerMark();
        test::await(std::move(again));
        EXPECT_EQ(collect ? value().isCollected : value().isMastered, true);
        EXPECT_EQ(value().errorWordsList, std::vector<qint64>{12});
        // The repository is reused by the second round, which must start without a hold.
        repository->holdMarks = false;
    }
}

// Sentences are preferred at the start when a word has them. The toggle needs both kinds: with
// both, true becomes false, while a word with one kind or neither keeps its mode.
TEST_F(WordLearningControllerTest, SentenceModeTogglesOnlyWithBothKinds)
{
    // One default entry is enough, because here it matters that the list is not empty and not what
    // it contains.
    const auto dialogue = std::vector<DialogueContentBean>{DialogueContentBean{}};
    const struct
    {
        const char *name;
        bool sentences, video;
        bool startMode, afterToggle;
    } cases[] = {{"both", true, true, true, false},
                 {"sentences only", true, false, true, true},
                 {"video only", false, true, false, false},
                 {"neither", false, false, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        subscription = {};
        container = makeContainer();
        auto word = ScriptedLearningRepository::word(11);
        if (c.sentences)
            word.bookWordsSentencesDataList = dialogue;
        if (c.video)
            word.wordsVideo = QStringLiteral("http://127.0.0.1/v.mp4");
        repository->pages[11] = BookWordDetailBean{std::vector<BookUnitWordBean>{word}, 0};
        auto &controller = open(Factory::unit(8, 1011, QString(), 11, 1));
        EXPECT_EQ(value().isSentenceMode, c.startMode);
        controller.toggleSentenceMode();
        EXPECT_EQ(value().isSentenceMode, c.afterToggle);
    }
}

// A report counts if its revision and word id both match what is shown, which is revision 1 and
// word 11 here.
TEST_F(WordLearningControllerTest, AnswerReportsAreTakenOnlyForTheShownWordAndSendNothing)
{
    auto &c = open(Factory::unit(8, 1011, QString(), 11, 1));
    // Sums both logs, since the word-learning calls are kept apart from those of the base
    // repository.
    const auto callsBefore = repository->calls.size() + repository->wordCalls.size();
    c.reportDetailAnswer(1, 2, 11);
    c.reportDetailAnswer(1, 2, 11);
    c.reportDetailAnswer(0, 3, 11);  // an old revision
    c.reportDetailAnswer(1, 4, 12);  // another word
    // Of the four reports the second is a duplicate absorbed by the set, the third has revision 0
    // and the fourth names word 12, so one pair remains.
    EXPECT_EQ(c.detailAnswers(), (std::set<std::pair<qint64, int>>{{1, 2}}));
    EXPECT_EQ(repository->calls.size() + repository->wordCalls.size(), callsBefore);
}

// The spelling step gets the lesson's ids 8 and 1011 together with the name, translation,
// recording and id of the selected word. The American recording is used because the fixture's
// accent is us.
TEST_F(WordLearningControllerTest, TheWriteStepTypesTheSelectedWord)
{
    auto word = ScriptedLearningRepository::word(11);
    word.wordVoiceUs = QStringLiteral("http://127.0.0.1/us.mp3");
    word.wordBookTranslateList = QStringList{QStringLiteral("n. 香蕉")};
    repository->pages[11] = BookWordDetailBean{std::vector<BookUnitWordBean>{word}, 0};
    auto &c = open(Factory::unit(8, 1011, QString(), 11, 1));
    const SingleWordSpellingParams spelling = c.spellingParams(value());
    EXPECT_EQ(spelling, (SingleWordSpellingParams{QStringLiteral("undefined"), 8, 1011, 0, QStringLiteral("word11"),
                                                  QStringList{QStringLiteral("n. 香蕉")}, QString(),
                                                  QStringLiteral("http://127.0.0.1/us.mp3"), 11}));
    // A state without a selected word must still give usable parameters, with 0 as the word id.
    EXPECT_EQ(c.spellingParams(WordLearningState()).wordsBasicId, 0);
}

// Builds a split from its letter parts. The list is optional, so it has to be created before parts
// are added; with no letters the result is an empty list and not an absent one.
BookUnitWordsSyllableDataBean splitOf(std::initializer_list<const char *> letters)
{
    BookUnitWordsSyllableDataBean split;
    split.letterSplitDataList.emplace();
    for (const char *text : letters) {
        BookUnitWordsSyllableSplitDataBean syllable;
        syllable.wordsLetter = QString::fromUtf8(text);
        split.letterSplitDataList->push_back(syllable);
    }
    return split;
}

// Needs no fixture, because the content is worked out from the state alone. Automatic mode tries
// syllables, then phonics, then the whole word; a mode asked for explicitly is kept even when its
// split is missing.
TEST(StudyContentTest, TheModeAndTheWordDecideTheContent)
{
    const auto british = splitOf({"ba", "na", "na"});
    // Divided differently from the British split, so the result reveals which accent was used.
    const auto american = splitOf({"ba", "nan", "a"});
    const auto britishPhonics = splitOf({"b", "a"});
    BookUnitWordsPhonicsDataBean groups;
    groups.letterSplitDataList = std::vector<BookUnitWordsPhonicsSplitDataBean>(2);

    BookUnitWordBean both;
    both.autoId = 1;
    both.enSyllableSplitData = british;
    both.syllableSplitData = american;
    both.enSyllableSplitPhonicsData = britishPhonics;
    BookUnitWordBean oneSyllable;
    oneSyllable.autoId = 2;
    // A single part gives nothing to split: automatic mode falls back to the whole word, whereas
    // an explicit request for syllables still gets this one part. It is also found under the
    // American accent, which has no split of its own here.
    oneSyllable.enSyllableSplitData = splitOf({"cat"});
    BookUnitWordBean groupsOnly;
    groupsOnly.autoId = 3;
    // Marks the word as having letter groups, but the expected content is the British phonics
    // split set on the next line, not these groups.
    groupsOnly.phonicsSplitData = groups;
    groupsOnly.enSyllableSplitPhonicsData = britishPhonics;

    const struct
    {
        const char *name;
        std::optional<BookUnitWordBean> word;
        StudyMode mode;
        WordAudioType accent;
        StudyContent content;
    } cases[] = {
        {"no word", std::nullopt, StudyMode::syllable, WordAudioType::en, {StudyContentKind::wholeWord, {}}},
        {"automatic, syllables", both, StudyMode::automatic, WordAudioType::en, {StudyContentKind::syllable, british}},
        {"automatic, American syllables", both, StudyMode::automatic, WordAudioType::us,
         {StudyContentKind::syllable, american}},
        {"automatic, one syllable", oneSyllable, StudyMode::automatic, WordAudioType::en,
         {StudyContentKind::wholeWord, {}}},
        {"automatic, letter groups only", groupsOnly, StudyMode::automatic, WordAudioType::en,
         {StudyContentKind::phonics, britishPhonics}},
        {"phonics asked, American falls back to British", both, StudyMode::phonics, WordAudioType::us,
         {StudyContentKind::phonics, britishPhonics}},
        {"syllables asked for a one-syllable word", oneSyllable, StudyMode::syllable, WordAudioType::us,
         {StudyContentKind::syllable, splitOf({"cat"})}},
        {"phonics asked without any split", oneSyllable, StudyMode::phonics, WordAudioType::en,
         {StudyContentKind::phonics, {}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The accent is fixed when the state is constructed; word and mode are set afterwards, so
        // no controller is involved.
        WordLearningState state(c.accent);
        state.selectWordObject = c.word;
        state.studyMode = c.mode;
        EXPECT_EQ(resolveStudyContent(state), c.content);
    }
}

} // namespace
} // namespace movra::features::wordbook
