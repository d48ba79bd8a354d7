// The PK lobby's controller over a scripted repository, on a fake clock:
// the first load, the card's gameType, the match before data, the words
// check, the grade names, the grade race and what a refresh and a grade
// change keep.

#include "features/game/presentation/word_game_lobby_controller.h"

#include "features/game/data/game_providers.h"

#include "tests/features/game/presentation/fake_game_repository.h"
#include "tests/support/await_task.h"
#include "tests/support/switchable_auth.h"

#include "core/network/network_error_texts.h"
#include "platform/async/clock.h"
#include "platform/async/wait_all.h"
#include "platform/state/container.h"

#include <gtest/gtest.h>

namespace movra::features::game {
namespace {

using test::FakeGameRepository;
using test::FakeGameStep;
using test::fakeGameFailure;
using test::fakeGameLevel;
using test::fakeGameGrade;

// Combines the scripted repository, the fake clock and the container of FakeGameScope with a watch
// on the lobby provider. Tests script the answers first, then call load(), then act through
// controller() and read the outcome through shown().
class WordGameLobbyControllerTest : public ::testing::Test, protected test::FakeGameScope
{
protected:
    // Read from the container on each call instead of being kept, because several tests invalidate
    // the provider in between.
    WordGameLobbyController &controller() { return container.read(wordGameLobbyControllerProvider.notifier()); }
    // Watches the provider and lets the clock run until its first state.
    const WordGameLobbyState &load()
    {
        // The watch comes before the first read so that the provider has a listener during the
        // load and afterwards, when the tests change its state.
        subscription = container.listen(wordGameLobbyControllerProvider, [](const auto &) {});
        auto loading = test::startGameTask(container.readFuture(wordGameLobbyControllerProvider));
        // Ten seconds on the fake clock cover the longest delay scripted here, 500 ms. The 5'000
        // below is the limit for the wait itself.
        clock.advance(platform::Millis(10'000));
        movra::test::runUntil([&] { return loading.done(); }, 5'000);
        return *subscription.read().valueOrNull();
    }
    // Null as long as the provider has no value, so tests call it after a load that succeeded.
    const WordGameLobbyState *shown() { return subscription.read().valueOrNull(); }

    // A member rather than a local in load(), because the watch must last through the test. Being
    // in the derived class, it is released before the scope's container.
    platform::Subscription<platform::AsyncValue<WordGameLobbyState>> subscription;
};

// The load asks for grades, level and count and reports one CombinedLoadError if a part fails.
// Each row lets one part fail, and the last row lets none fail to show that the same delays lead
// to a value.
TEST_F(WordGameLobbyControllerTest, TheFirstLoadWaitsForAllThreeAndAnyFailureFailsItAsOne)
{
    const struct
    {
        const char *name;
        int failing; // 0 grades, 1 level, 2 count, -1 none
    } cases[] = {{"grades fail", 0}, {"the level fails", 1}, {"the count fails", 2}, {"all succeed", -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The old watch is dropped before the invalidation, so the new load starts in load(),
        // after the steps below are in place, and not at once for a remaining listener.
        subscription = {};
        container.invalidate(wordGameLobbyControllerProvider);
        // Also clears the call counters, which is why exactly one call of each kind can be
        // expected in every row.
        repository->reset();
        // The failure comes first; the others answer later and are still awaited.
        repository->gradeSteps.push_back({std::nullopt, c.failing == 0 ? fakeGameFailure("年级") : nullptr, 300});
        // A step holds an answer, an exception and a delay in milliseconds. With neither answer
        // nor exception the repository gives its standing data after the delay.
        repository->levelSteps.push_back({std::nullopt, c.failing == 1 ? fakeGameFailure("段位") : nullptr, 200});
        repository->countSteps.push_back({std::nullopt, c.failing == 2 ? fakeGameFailure("次数") : nullptr, 100});
        load();
        EXPECT_EQ(repository->gradeCalls, 1);
        EXPECT_EQ(repository->countCalls, 1);
        ASSERT_EQ(repository->levelCalls.size(), 1u);
        // The first load does not know a grade yet and asks for the level without one. Later
        // refreshes send the grade that is shown.
        EXPECT_EQ(repository->levelCalls[0], std::nullopt);
        const auto &value = subscription.read();
        if (c.failing < 0) {
            ASSERT_TRUE(value.hasValue());
            EXPECT_EQ(value.valueOrNull()->userInfo, fakeGameLevel(1, 120));
            EXPECT_EQ(value.valueOrNull()->gradeList.size(), 3u);
            EXPECT_EQ(value.valueOrNull()->remainCount, 3);
            continue;
        }
        ASSERT_TRUE(value.hasError());
        // The message is the general one and not the text of the part that failed, such as "年级".
        EXPECT_EQ(core::userFacingErrorMessage(value.error()), QStringLiteral("加载失败"));
        // The error still counts as untold, so whoever shows it does not skip it as already
        // reported.
        EXPECT_FALSE(core::wasNetworkErrorNotified(value.error()));
        try {
            // An exception_ptr cannot be inspected directly, so it is thrown again to test its
            // type. One failure among three outcomes shows that the two successful parts were
            // awaited and recorded too.
            std::rethrow_exception(value.error());
        } catch (const platform::CombinedLoadError &combined) {
            EXPECT_EQ(combined.failures().size(), 1u);
            EXPECT_EQ(combined.outcomes().size(), 3u);
        } catch (...) {
            ADD_FAILURE() << "not one combined error";
        }
    }
}

// A missing gameCount is read as 0 in both places that deliver it: the state of the first load and
// the answer of getRemainCount().
TEST_F(WordGameLobbyControllerTest, TheCountIsZeroWhenTheServerSendsNone)
{
    repository->count.data.gameCount.reset();
    EXPECT_EQ(load().remainCount, 0);
    EXPECT_EQ(movra::test::await(controller().getRemainCount()), 0);
}

TEST_F(WordGameLobbyControllerTest, AMatchSendsTheCardsGameTypeWithTheLevelAndNothingBeforeTheFirstState)
{
    repository->gradeSteps.push_back({std::nullopt, nullptr, 500});
    subscription = container.listen(wordGameLobbyControllerProvider, [](const auto &) {});
    // The clock has not moved, so the grades are still 500 ms away and no state exists. The match
    // has no level to send and ends with nullopt instead of waiting for the load.
    EXPECT_EQ(movra::test::await(controller().match(0)), std::nullopt);
    EXPECT_TRUE(repository->matchCalls.empty());
    load();

    // The card's position is not its gameType: cards 1 and 2 map to 3 and 2. Card 3 and the
    // unknown card 7 both fall back to 0.
    const struct
    {
        int card;
        qint64 gameType;
    } cards[] = {{0, 1}, {1, 3}, {2, 2}, {3, 0}, {7, 0}};
    for (const auto &c : cards) {
        SCOPED_TRACE(c.card);
        repository->matchCalls.clear();
        // Marks the answer with the card's number, so the comparison below proves that match()
        // hands back this round's answer.
        repository->match.data.questionCount = c.card;
        const auto result = movra::test::await(controller().match(c.card));
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->questionCount, c.card);
        ASSERT_EQ(repository->matchCalls.size(), 1u);
        EXPECT_EQ(repository->matchCalls[0], (FakeGameRepository::MatchCall{c.gameType, 1, 2, 77}));
    }
}

TEST_F(WordGameLobbyControllerTest, AMatchOfALevelWithoutFieldsSendsZeros)
{
    // The level's fields are optional and unset here. The match still goes out, with 0 for the
    // three level values and the card's own gameType of 2.
    repository->level.data = SysDictionaryBean{};
    load();
    movra::test::await(controller().match(2));
    ASSERT_EQ(repository->matchCalls.size(), 1u);
    EXPECT_EQ(repository->matchCalls[0], (FakeGameRepository::MatchCall{2, 0, 0, 0}));
}

// Card 0 needs a non-empty crushBean, cards 1 and 2 need a non-empty wordsList, and card 3 can
// never start. What a card does not play does not help it: words alone do not start card 0, and
// boards alone do not start card 2.
TEST_F(WordGameLobbyControllerTest, AGameCanStartOnlyWithWhatItsBattlePlays)
{
    UserPkRecordResultBean boards;
    boards.crushBean = std::vector<WordsCrushBean>{WordsCrushBean{}};
    UserPkRecordResultBean noBoards;
    noBoards.crushBean = std::vector<WordsCrushBean>{};
    UserPkRecordResultBean words;
    words.wordsStudyDto = UserBookWordsStudyBean{};
    // The inner braces are one default item, so this list has a size of 1. The {} used for noWords
    // further down gives an empty list.
    words.wordsStudyDto->wordsList = std::vector<wordbook::UserBookWordsStudyItemBean>{{}};
    UserPkRecordResultBean noWords;
    noWords.wordsStudyDto = UserBookWordsStudyBean{};
    noWords.wordsStudyDto->wordsList = std::vector<wordbook::UserBookWordsStudyItemBean>{};
    // The third way to have no words: the words object is there but its list was never set, which
    // must be handled apart from an empty list.
    UserPkRecordResultBean withoutList;
    withoutList.wordsStudyDto = UserBookWordsStudyBean{};
    load();
    const struct
    {
        const char *name;
        int card;
        // Refers to the beans above without copying them. The temporary in the last row is safe to
        // use in the loop, because binding it in the braces extends its life to that of the array.
        const UserPkRecordResultBean &result;
        bool start;
    } cases[] = {
        {"boards for matching", 0, boards, true},
        {"empty boards for matching", 0, noBoards, false},
        {"words but no boards for matching", 0, words, false},
        {"words for listening", 1, words, true},
        {"words for the team", 2, words, true},
        {"boards but no words for the team", 2, boards, false},
        {"an empty word list", 1, noWords, false},
        {"no word list", 2, withoutList, false},
        {"nothing for a card without battle", 3, UserPkRecordResultBean{}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(controller().canStartGame(c.card, c.result), c.start);
    }
}

// Needs no container, since gradeNameOf() works on the state alone. Id 2 occurs twice and gives
// the first name; no id, the unlisted id 3 and the nameless entry 4 all give an empty string.
TEST(WordGameLobbyStateTest, AGradeNameIsTheFirstOfItsIdElseEmpty)
{
    WordGameLobbyState state;
    PkGradeResultBean nameless;
    nameless.id = 4;
    state.gradeList = {fakeGameGrade(1, "一年级"), fakeGameGrade(2, "二年级"), fakeGameGrade(2, "二年级下"), nameless};
    const struct
    {
        std::optional<qint64> id;
        const char *name;
    } cases[] = {{std::nullopt, ""}, {1, "一年级"}, {2, "二年级"}, {3, ""}, {4, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id.value_or(-1));
        EXPECT_EQ(state.gradeNameOf(c.id), QString::fromUtf8(c.name));
    }
}

// Staging fills two providers from two sources: the match comes from the argument, the level from
// the state on show. A first state must therefore be loaded before it is called.
TEST_F(WordGameLobbyControllerTest, StagingHandsTheMatchAndTheShownLevelToTheBattle)
{
    load();
    UserPkRecordResultBean match;
    match.questionCount = 9;
    controller().stageMatchResult(match);
    EXPECT_EQ(container.read(pkMatchResultControllerProvider), match);
    EXPECT_EQ(container.read(gameUserLevelControllerProvider), fakeGameLevel(1, 120));
}

TEST_F(WordGameLobbyControllerTest, ARefreshUpdatesLevelAndCountAndAGradeChangeKeepsTheCount)
{
    load();
    // The new level is a step for one call, while the count is changed in the standing answer and
    // stays so for later calls.
    repository->levelSteps.push_back(test::fakeLevelStep(fakeGameLevel(1, 150)));
    repository->count.data.gameCount = 2;
    movra::test::await(controller().refreshUserInfo());
    EXPECT_EQ(repository->levelCalls.back(), 1);
    EXPECT_EQ(shown()->userInfo->goldCoin, 150);
    EXPECT_EQ(shown()->remainCount, 2);

    // A trap for the grade change: if it fetched the count as well, the 2 on show would turn into
    // 0.
    repository->count.data.gameCount = 0;
    movra::test::await(controller().changeGrade(3));
    EXPECT_EQ(repository->levelCalls.back(), 3);
    EXPECT_EQ(shown()->userInfo->grade, 3);
    EXPECT_EQ(shown()->remainCount, 2);
    EXPECT_EQ(shown()->gradeList.size(), 3u);

    // Failures reach the caller and change nothing.
    const WordGameLobbyState before = *shown();
    repository->levelSteps.push_back({std::nullopt, fakeGameFailure("段位")});
    // Here the level request fails, so the grade change has nothing to apply. Further down the
    // count fails during a refresh, and the refresh throws as a whole instead of applying half of
    // its result.
    EXPECT_THROW(movra::test::await(controller().changeGrade(2)), core::ResponseError);
    repository->countSteps.push_back({std::nullopt, fakeGameFailure("次数")});
    EXPECT_THROW(movra::test::await(controller().refreshUserInfo()), core::ResponseError);
    EXPECT_EQ(*shown(), before);
    // After the failed change a refresh of the shown grade applies again.
    repository->levelSteps.push_back(test::fakeLevelStep(fakeGameLevel(3, 170)));
    // If the failed change had left grade 2 behind as the chosen one, this answer for grade 3
    // would be dropped as outdated and the coins would not become 170.
    movra::test::await(controller().refreshUserInfo());
    EXPECT_EQ(shown()->userInfo->goldCoin, 170);
}

// A refresh of the previous grade that ends on either side of a newer grade
// change never brings that grade back, and the next match goes out with
// the newer one.
TEST_F(WordGameLobbyControllerTest, ASlowRefreshOfThePreviousGradeNeverUndoesANewerGradeChoice)
{
    const struct
    {
        const char *name;
        int refreshMs;
        int changeMs;
    } cases[] = {{"the refresh ends last", 300, 100}, {"the refresh ends first", 100, 300}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        subscription = {};
        container.invalidate(wordGameLobbyControllerProvider);
        repository->reset();
        load();
        // Steps are used up in the order of the calls, so this one belongs to the refresh and the
        // next to the grade change. The 999 coins mark the outdated answer: seeing them in the
        // state would mean that the old grade came back.
        repository->levelSteps.push_back(
            test::fakeLevelStep(fakeGameLevel(1, 999), c.refreshMs));
        repository->levelSteps.push_back(
            test::fakeLevelStep(fakeGameLevel(2, 130), c.changeMs));
        repository->count.data.gameCount = 1;
        // Both are started before the clock moves, so they overlap in either row and the delays
        // alone decide which ends first.
        auto refresh = test::startGameTask(controller().refreshUserInfo());
        auto change = test::startGameTask(controller().changeGrade(2));
        clock.advance(platform::Millis(1000));
        movra::test::runUntil([&] { return refresh.done() && change.done(); }, 5'000);
        EXPECT_FALSE(refresh.error());
        EXPECT_FALSE(change.error());
        // The refresh is split: its level belongs to grade 1 and is dropped, while its count does
        // not depend on the grade and is taken.
        EXPECT_EQ(shown()->userInfo, fakeGameLevel(2, 130));
        EXPECT_EQ(shown()->remainCount, 1); // the refresh's count still counts
        movra::test::await(controller().match(1));
        EXPECT_EQ(repository->matchCalls.back().grade, 2);
    }
}

// The grade change is under way when the provider is rebuilt. Its step was taken when the call
// started, so the reload gets the standing level, and the late answer with 555 coins must not
// overwrite it.
TEST_F(WordGameLobbyControllerTest, ResultsAfterARebuildAreDropped)
{
    load();
    repository->levelSteps.push_back(
        test::fakeLevelStep(fakeGameLevel(2, 555), 300));
    auto change = test::startGameTask(controller().changeGrade(2));
    container.invalidate(wordGameLobbyControllerProvider);
    clock.advance(platform::Millis(1000));
    // Waits for both ends, because the final check means something only after the old request has
    // answered and the reload has a value.
    movra::test::runUntil([&] { return change.done() && subscription.read().hasValue(); }, 5'000);
    EXPECT_EQ(shown()->userInfo, fakeGameLevel(1, 120));
}

} // namespace
} // namespace movra::features::game
