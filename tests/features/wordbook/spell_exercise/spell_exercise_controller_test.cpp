// The spelling controller over a scripted API: the answer timers on the
// fake clock, the tile and typed answers, the wrong words handed to the
// progress service at disposal, and the collect mark.

#include "features/wordbook/spell_exercise/spell_exercise_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/word_kit/data/learning_progress_service.h"
#include "features/wordbook/word_kit/data/word_learning_progress_flushes.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"

#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/async/clock.h"
#include "platform/prefs/preferences_store.h"
#include "tests/platform/state/deferred.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook::spell_exercise {
namespace {

using platform::Json;
using Cue = SpellExerciseAudioCue;
using State = platform::AsyncValue<SpellExerciseState>;
using namespace std::chrono_literals;

// Answers the word list, the collect calls (refused or held when told) and
// the wrong-word book; records every request.
class SpellApi : public platform::HttpInterceptor
{
public:
    // Filled on arrival, before any hold, so a test can wait for a request to show up here while
    // its answer is still held back.
    std::vector<platform::HttpRequest> requests;
    // Read when the list request is answered, so a test that wants other words must set them
    // before open().
    Json words;
    bool refuseCollect = false;
    bool refuseWrongWords = false;
    // While set, the matching request stays suspended until the test resolves it.
    std::shared_ptr<test::Deferred<bool>> heldCollect;
    std::shared_ptr<test::Deferred<bool>> heldWrongWords;

    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        requests.push_back(request);
        platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        // The plain success answer. A refusal also keeps HTTP status 200 and differs only in the
        // body's code, 500, and its message.
        response.data = Json{{"code", 200}, {"msg", "ok"}, {"data", nullptr}};
        if (request.path.contains(QStringLiteral("CollectWord"))) {
            // The local copy of the pointer keeps the deferred alive while the coroutine is
            // suspended, even if the test resets the member meanwhile.
            if (const auto held = heldCollect) {
                auto waiting = held->wait();
                co_await std::move(waiting);
            }
            // Read after the wait, so a call can be both held and refused.
            if (refuseCollect)
                response.data = Json{{"code", 500}, {"msg", "收藏失败"}, {"data", nullptr}};
        } else if (request.path.contains(QStringLiteral("WrongWord"))) {
            if (const auto held = heldWrongWords) {
                auto waiting = held->wait();
                co_await std::move(waiting);
            }
            if (refuseWrongWords)
                response.data = Json{{"code", 500}, {"msg", "稍后再试"}, {"data", nullptr}};
        } else {
            response.data = Json{{"code", 200}, {"data", {{"wordsList", words}}}};
        }
        co_return response;
    }

    // Matches by substring: "CollectWord" also finds the cancel call, whose path is
    // userCollectWordV2/cancelCollectWord. A test that needs only one of them passes a longer
    // path.
    std::vector<platform::HttpRequest> to(const QString &path) const
    {
        std::vector<platform::HttpRequest> found;
        for (const auto &request : requests) {
            if (request.path.contains(path))
                found.push_back(request);
        }
        return found;
    }
};

// The name is given apart from its syllables, since joining them does not always spell it: "ice"
// and "cream" lack the hyphen of "ice-cream".
Json spellWord(qint64 id, const char *name, std::initializer_list<const char *> syllables)
{
    Json pieces = Json::array();
    for (const char *piece : syllables)
        pieces.push_back({{"wordsLetter", piece}, {"letterVoice", std::string(piece) + ".mp3"}});
    return {{"autoId", id}, {"name", name}, {"enSyllableSplitData", {{"letterSplitDataList", pieces}}}};
}

class SpellExerciseControllerTest : public ::testing::Test
{
protected:
    SpellExerciseControllerTest()
    {
        // The members are already built when this body runs, so `dir` can give the path. The
        // storage has to be set up before a controller opens.
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        // Toasts are kept globally; clearing them at both ends keeps one test's toast out of the
        // next test's count.
        core::AppToast::resetForTests();
        api->words = Json::array({spellWord(5, "apple", {"ap", "ple"}), spellWord(6, "tiger", {"ti", "ger"}),
                                  spellWord(8, "ice-cream", {"ice", "cream"})});
        // The repository already holds this same client, so adding the interceptor here still
        // serves its requests.
        client->addInterceptor(api);
    }
    ~SpellExerciseControllerTest() override
    {
        // The controller is let go before the storage it may use is reset.
        subscription = {};
        core::AppToast::resetForTests();
        core::AppStorage::resetForTests();
    }

    // Opens the exercise on the first word and sets the form once the list has loaded. A test that
    // replaces the words must still supply three of them, or the size check here fails.
    SpellExerciseController &open(SpellExerciseForm form = {})
    {
        params.wordsType = 1;
        // The listener does nothing; the subscription is held because dropping it is what lets the
        // controller be disposed.
        subscription = container->listen(spellExerciseControllerProvider(params), [](const State &) {});
        EXPECT_TRUE(test::runUntil([&] { return state().hasValue() && !value().loading; }));
        EXPECT_EQ(value().list.size(), 3u);
        controller().setForm(form);
        return controller();
    }
    // The provider is looked up by `params`, so these helpers reach the open controller only while
    // `params` stays as it was in open().
    SpellExerciseController &controller() { return container->read(spellExerciseControllerProvider(params).notifier()); }
    State state() { return container->read(spellExerciseControllerProvider(params)); }
    SpellExerciseState value() { return state().value(); }

    // The option whose letters are `letters`.
    int option(const QString &letters)
    {
        const auto options = value().selectOptions;
        for (std::size_t i = 0; i < options.size(); ++i) {
            // A selectIndex of -1 marks an option not yet placed. Placed ones are passed over, so
            // of two options with equal letters the first free one is returned.
            if (options[i].wordsLetter == letters && options[i].selectIndex == -1)
                return static_cast<int>(i);
        }
        ADD_FAILURE() << "no free option " << letters.toStdString();
        return -1;
    }
    // Places the options in this order; the cue of each placement.
    std::vector<SpellExerciseController::Cue> place(std::initializer_list<const char *> letters)
    {
        std::vector<SpellExerciseController::Cue> cues;
        // Each option is looked up just before its placement, because the placement before it
        // changed which ones are free.
        for (const char *piece : letters)
            cues.push_back(controller().selectOptionsChange(option(QString::fromUtf8(piece))));
        return cues;
    }
    // Lets the controller go and waits for its disposal and for the
    // progress service's send.
    void closeAndSettle()
    {
        subscription = {};
        // The order of the two waits matters. The wrong ids reach the service only at disposal, so
        // before that its pending list is empty and the second wait would end at once.
        EXPECT_TRUE(test::runUntil([&] { return !container->exists(spellExerciseControllerProvider(params)); }));
        EXPECT_TRUE(test::runUntil([&] { return progress->pending().empty(); }));
    }
    std::unique_ptr<platform::Container> makeContainer()
    {
        return std::make_unique<platform::Container>(platform::ContainerOptions{
            .overrides = {wordBookRepositoryProvider.overrideWithValue(repository),
                          learningProgressServiceProvider.overrideWithValue(progress)}});
    }
    // A fresh exercise for the next case of a table.
    void restart()
    {
        // The old subscription goes before its container is replaced. The API, the clock and the
        // progress service are kept, so recorded requests carry over to the next case unless the
        // test clears them.
        subscription = {};
        container = makeContainer();
    }

    QTemporaryDir dir;
    // Declared ahead of the container, and so destroyed after it: timers dropped at disposal still
    // find their clock.
    platform::FakeClock clock;
    platform::ScopedClock scopedClock{clock};
    std::shared_ptr<SpellApi> api = std::make_shared<SpellApi>();
    std::shared_ptr<platform::HttpClient> client = std::make_shared<platform::HttpClient>(
        platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    std::shared_ptr<WordBookRepository> repository = std::make_shared<WordBookRepository>(client);
    std::shared_ptr<LearningProgressService> progress = std::make_shared<LearningProgressService>(
        repository, QStringLiteral("sd-1"), [] { return std::optional<QString>(QStringLiteral("sd-1")); });
    std::unique_ptr<platform::Container> container = makeContainer();
    platform::Subscription<State> subscription;
    router::SpellExerciseParams params;
};

// Both timers start with the last tile: the word is revealed at 1000 ms and the exercise advances
// at 2700 ms. Each moment is probed 1 ms before and at its time.
TEST_F(SpellExerciseControllerTest, ARightBoardRevealsAtOneSecondAndAdvancesOnlyWithNext)
{
    for (const bool next : {true, false}) {
        SCOPED_TRACE(next ? "next on" : "next off");
        restart();
        SpellExerciseForm form;
        form.next = next;
        open(form);
        const auto cues = place({"ap", "ple"});
        EXPECT_EQ(cues, (std::vector<SpellExerciseController::Cue>{Cue::letterSuccessThenSplit,
                                                                   Cue::spellingSuccessThenWord}));
        // spellCorrectly is 1 for a right board, 2 for a wrong one and -1 while there is no
        // verdict.
        EXPECT_EQ(value().spellCorrectly, 1);
        EXPECT_EQ(value().selectCursorIndex, -1);
        clock.advance(999ms);
        EXPECT_FALSE(value().showWord);
        clock.advance(1ms);
        EXPECT_TRUE(value().showWord);
        clock.advance(1699ms);
        EXPECT_EQ(value().currentIndex, 0);
        clock.advance(1ms);
        EXPECT_EQ(value().currentIndex, next ? 1 : 0);
        // An advance hides the word again for the next item; without it the revealed word stays on
        // screen.
        EXPECT_EQ(value().showWord, !next);
        EXPECT_EQ(clock.pendingTimers(), 0);
        EXPECT_TRUE(value().wordsErrorList.empty());
    }
}

// The tiles are placed in swapped order. The first already gets a failure cue, because each tile
// is judged against its own box, and the second completes the wrong board.
TEST_F(SpellExerciseControllerTest, AWrongBoardClearsAfterHalfASecondUnlessABoxIsTapped)
{
    for (const bool tap : {false, true}) {
        SCOPED_TRACE(tap ? "box tapped at 400 ms" : "untouched");
        restart();
        open();
        const auto cues = place({"ple", "ap"});
        EXPECT_EQ(cues, (std::vector<SpellExerciseController::Cue>{Cue::letterFailureThenSplit, Cue::spellingFailure}));
        EXPECT_EQ(value().spellCorrectly, 2);
        EXPECT_EQ(value().wordsErrorList, std::vector<qint64>{5});
        // A full board takes no chip.
        const SpellExerciseState full = value();
        // The whole state is compared, so a refused chip may not change even the cursor.
        EXPECT_EQ(controller().selectOptionsChange(0), std::nullopt);
        EXPECT_EQ(value(), full);

        clock.advance(400ms);
        if (tap) {
            // The tap comes 100 ms before the clear is due. It empties box 1, moves the cursor
            // there and calls the clear off, so "ple" is still in box 0 at 1000 ms.
            EXPECT_TRUE(controller().selectCursorIndexChange(1));
        }
        clock.advance(600ms);
        const SpellExerciseState after = value();
        EXPECT_EQ(after.spellCorrectly, -1);
        EXPECT_EQ(after.selectedList[0].selectValue, tap ? QStringLiteral("ple") : QString());
        EXPECT_EQ(after.selectedList[1].selectValue, QString());
        EXPECT_EQ(after.selectCursorIndex, tap ? 1 : 0);
        int placed = 0;
        // Chips and boxes must agree: the one box still filled has one placed chip, and a cleared
        // board has none.
        for (const auto &chip : after.selectOptions)
            placed += chip.selectIndex != -1;
        EXPECT_EQ(placed, tap ? 1 : 0);
    }
}

// The list has three words, so 3 is the first index refused, and next() on index 2 does nothing.
TEST_F(SpellExerciseControllerTest, WordMovesStayInsideTheList)
{
    auto &spell = open();
    spell.toCurrentWord(3);
    EXPECT_EQ(value().currentIndex, 0);
    spell.toCurrentWord(2);
    EXPECT_EQ(value().currentIndex, 2);
    EXPECT_EQ(value().currentObj->autoId, 8);
    EXPECT_EQ(value().selectedList.size(), 2u);
    spell.next();
    EXPECT_EQ(value().currentIndex, 2);
    // The word has two syllables and so two boxes, 0 and 1; box 2 is refused.
    EXPECT_EQ(controller().selectCursorIndexChange(2), false);
}

TEST_F(SpellExerciseControllerTest, WrongIdsReachTheWrongWordBookOnceAtDisposal)
{
    for (const bool wrong : {true, false}) {
        SCOPED_TRACE(wrong ? "wrong on" : "wrong off");
        restart();
        // The API outlives restart(), so requests of the first case would otherwise be counted in
        // the second.
        api->requests.clear();
        SpellExerciseForm form;
        form.wrong = wrong;
        open(form);
        for (int attempt = 0; attempt < 3; ++attempt) {
            EXPECT_EQ(place({"ple", "ap"}).back(), Cue::spellingFailure);
            // The wrong board has to clear before the next attempt; until then there is no free
            // option to place.
            clock.advance(500ms);
        }
        // Three wrong boards for apple leave a single 5 in the list. With the form's `wrong` off
        // nothing is noted, and nothing is sent later.
        EXPECT_EQ(value().wordsErrorList, wrong ? std::vector<qint64>{5} : std::vector<qint64>{});
        // Mistakes are only collected during the exercise; the send belongs to disposal.
        EXPECT_TRUE(api->to(QStringLiteral("WrongWord")).empty());
        closeAndSettle();
        const auto sent = api->to(QStringLiteral("userWrongWord/addUserWrongWord"));
        if (!wrong) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].jsonBody()->at("wordsBasicIdList"), Json::array({5}));
        EXPECT_TRUE(progress->pending().empty());
    }
}

TEST_F(SpellExerciseControllerTest, ARefusedWrongWordSendKeepsTheIdsForTheNextFlush)
{
    api->refuseWrongWords = true;
    open();
    EXPECT_EQ(place({"ple", "ap"}).back(), Cue::spellingFailure);
    // closeAndSettle() would not do here: it waits for an empty pending list, and a refused send
    // keeps its ids.
    subscription = {};
    ASSERT_TRUE(test::runUntil([&] { return api->to(QStringLiteral("addUserWrongWord")).size() == 1; }));
    // The request is recorded before it is answered, so the refusal still has to be processed
    // before the pending list is read.
    test::processPending();
    ASSERT_EQ(progress->pending().size(), 1u);
    EXPECT_EQ(progress->pending().front().first.action, ProgressAction::wrong);
    EXPECT_EQ(progress->pending().front().second, std::vector<qint64>{5});
    // The next flush sends them again.
    api->refuseWrongWords = false;
    EXPECT_TRUE(test::await(progress->flush()));
    const auto sent = api->to(QStringLiteral("addUserWrongWord"));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].jsonBody()->at("wordsBasicIdList"), Json::array({5}));
    EXPECT_TRUE(progress->pending().empty());
}

TEST_F(SpellExerciseControllerTest, TheWrongWordSendIsASaveTheQuitWaitsFor)
{
    api->heldWrongWords = std::make_shared<test::Deferred<bool>>();
    open();
    place({"ple", "ap"});
    // The count is shared by the whole process, so the test compares with its value beforehand and
    // not with zero.
    const int before = WordLearningProgressFlushes::running();
    subscription = {};
    ASSERT_TRUE(test::runUntil([&] { return api->to(QStringLiteral("addUserWrongWord")).size() == 1; }));
    // The send is held by the API at this point, so it must count as running although the
    // controller has been let go.
    EXPECT_EQ(WordLearningProgressFlushes::running(), before + 1);
    api->heldWrongWords->resolve(true);
    EXPECT_TRUE(WordLearningProgressFlushes::waitForRunning(std::chrono::seconds(10)));
    EXPECT_TRUE(progress->pending().empty());
}

TEST_F(SpellExerciseControllerTest, TypedAnswersAreJudgedOncePerText)
{
    auto &spell = open();
    spell.toCurrentWord(2);
    // Switching to typed letters opens the custom keyboard and leaves no tile boxes, which is why
    // a chip is refused below.
    spell.subsectionChange(2);
    EXPECT_EQ(value().showCurrentTypeId, kTypedLetters);
    EXPECT_TRUE(value().customKeyboardShow);
    EXPECT_TRUE(value().selectedList.empty());
    EXPECT_EQ(spell.selectOptionsChange(0), std::nullopt);

    // An empty answer is judged, and judged again while it stays empty.
    EXPECT_EQ(spell.testInput(), Cue::inputFailure);
    EXPECT_EQ(spell.testInput(), Cue::inputFailure);
    // Changed text can be judged again. "ice" fails once, and the second call returns nothing
    // because the text is the same.
    EXPECT_EQ(spell.changeValue(QStringLiteral("ice")), Cue::keyPress);
    EXPECT_EQ(spell.testInput(), Cue::inputFailure);
    EXPECT_EQ(value().inputCorrectly, 2);
    EXPECT_EQ(spell.testInput(), std::nullopt);
    // The failures so far leave id 8 in the list once.
    EXPECT_EQ(value().wordsErrorList, std::vector<qint64>{8});

    spell.setInputText(QStringLiteral("Ice Cream"));
    // New text takes back the old verdict, from 2 to -1, before it is judged itself.
    EXPECT_EQ(value().inputCorrectly, -1);
    EXPECT_EQ(spell.testInput(), Cue::inputSuccessThenWord);
    EXPECT_EQ(spell.testInput(), std::nullopt);
    // A right answer closes the keyboard; asking to hide it once more changes nothing.
    EXPECT_FALSE(value().customKeyboardShow);
    spell.showCustomKeyboard(false);
    EXPECT_FALSE(value().customKeyboardShow);
    clock.advance(1000ms);
    EXPECT_TRUE(value().showWord);
    clock.advance(1700ms);
    // The last word stays.
    EXPECT_EQ(value().currentIndex, 2);
    spell.showCustomKeyboard(true);
    EXPECT_TRUE(value().customKeyboardShow);
}

TEST_F(SpellExerciseControllerTest, TypingCancelsAPendingAdvance)
{
    auto &spell = open();
    spell.subsectionChange(2);
    spell.setInputText(QStringLiteral("apple"));
    EXPECT_EQ(spell.testInput(), Cue::inputSuccessThenWord);
    // At 1500 ms the reveal has run and the advance, due at 2700 ms, is still waiting.
    clock.advance(1500ms);
    EXPECT_TRUE(value().showWord);
    spell.changeValue(QStringLiteral("apples"));
    // This goes well past 2700 ms, so an advance left alive would have moved to index 1.
    clock.advance(3000ms);
    EXPECT_EQ(value().currentIndex, 0);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(SpellExerciseControllerTest, ARefusedCollectPutsTheOldMarkBackAndToastsTheReason)
{
    auto &spell = open();
    api->heldCollect = std::make_shared<test::Deferred<bool>>();
    api->refuseCollect = true;
    // The mark is set as soon as the call is made, on both the current word and its list entry,
    // while the request is still held.
    auto collecting = spell.collectWordChange();
    EXPECT_EQ(value().currentObj->collectStatus, 1);
    EXPECT_EQ(value().list[0].collectStatus, 1);
    // A second tap while the request runs sends nothing.
    EXPECT_EQ(test::await(spell.collectWordChange()), -1);
    // The request must have reached the hold before it is released.
    ASSERT_TRUE(test::runUntil([&] { return api->heldCollect->isWaitedOn(); }));
    api->heldCollect->resolve(true);
    EXPECT_EQ(test::await(std::move(collecting)), -1);
    // The old mark was no value at all, and that is what comes back, not 0.
    EXPECT_EQ(value().currentObj->collectStatus, std::nullopt);
    EXPECT_EQ(value().list[0].collectStatus, std::nullopt);
    ASSERT_EQ(core::AppToast::pending().size(), 1);
    EXPECT_EQ(core::AppToast::pending().front().message, QStringLiteral("收藏失败"));
    // One request in all, so the second tap sent none.
    EXPECT_EQ(api->to(QStringLiteral("CollectWord")).size(), 1u);

    api->heldCollect.reset();
    api->refuseCollect = false;
    // A successful call returns the new mark: 1 when collected, then 0 when cancelled, which goes
    // to a path of its own.
    EXPECT_EQ(test::await(spell.collectWordChange()), 1);
    EXPECT_EQ(value().list[0].collectStatus, 1);
    EXPECT_EQ(test::await(spell.collectWordChange()), 0);
    EXPECT_EQ(value().list[0].collectStatus, 0);
    EXPECT_EQ(api->to(QStringLiteral("userCollectWordV2/cancelCollectWord")).size(), 1u);
    // Still the one toast from the refusal; the two successes added none.
    EXPECT_EQ(core::AppToast::pending().size(), 1);
}

TEST_F(SpellExerciseControllerTest, AWordWithoutIdIsNotCollected)
{
    // "cat" has no autoId. The other two words keep the list at the three that open() expects.
    api->words = Json::array({Json{{"name", "cat"}}, spellWord(6, "tiger", {"ti", "ger"}),
                              spellWord(8, "ice-cream", {"ice", "cream"})});
    auto &spell = open();
    EXPECT_EQ(test::await(spell.collectWordChange()), -1);
    EXPECT_EQ(value().currentObj->collectStatus, std::nullopt);
    EXPECT_TRUE(api->to(QStringLiteral("CollectWord")).empty());
}

TEST_F(SpellExerciseControllerTest, DisposalWithARevealPendingRunsNothing)
{
    open();
    EXPECT_EQ(place({"ap", "ple"}).back(), Cue::spellingSuccessThenWord);
    // The reveal and the advance, both started by the right board.
    EXPECT_EQ(clock.pendingTimers(), 2);
    closeAndSettle();
    EXPECT_EQ(clock.pendingTimers(), 0);
    // Far past both due times; a right board noted no wrong word, so disposal had nothing to send
    // either.
    clock.advance(5000ms);
    EXPECT_TRUE(api->to(QStringLiteral("WrongWord")).empty());
}

} // namespace
} // namespace movra::features::wordbook::spell_exercise
