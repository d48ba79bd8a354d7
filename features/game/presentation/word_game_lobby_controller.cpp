/*
 * Loads the lobby's state from the game repository and writes later answers back into it. build
 * sends its three requests side by side, while refreshUserInfo and changeGrade fetch a level
 * record and merge it into whatever state is current once the answer is there. They share
 * pendingGrade_, which decides whether an answer may still be applied. The coroutines take
 * retain() first and work on a local copy of the repository pointer, so a rebuild during an await
 * does not pull either away.
 */
#include "features/game/presentation/word_game_lobby_controller.h"

#include "features/game/data/game_providers.h"
#include "features/game/data/repositories/game_repository.h"

#include "platform/async/wait_all.h"

#include <utility>

namespace movra::features::game {

QCoro::Task<WordGameLobbyState> WordGameLobbyController::build()
{
    auto self = retain();
    repository_ = ref().watch(gameRepositoryProvider);
    // A rebuild forgets a grade change under way; its late answer then no longer matches
    // pendingGrade_ and is dropped.
    pendingGrade_.reset();
    const std::shared_ptr<GameRepository> games = repository_;
    // QCoro tasks start when called, so the three requests are already running together before
    // waitAll joins them.
    auto grades = games->getPkGrade();
    auto level = games->loadUserPkInfo();
    auto count = games->getUserDayPk();
    auto waiting = platform::waitAll(std::move(grades), std::move(level), std::move(count));
    auto [gradeList, userInfo, dayCount] = co_await std::move(waiting);
    // Must come before the value() calls below, which need three successful results.
    platform::throwIfAnyFailed(gradeList, userInfo, dayCount);
    WordGameLobbyState state;
    state.userInfo = std::move(userInfo.value().data);
    state.gradeList = std::move(gradeList.value().data);
    state.remainCount = dayCount.value().data.gameCount.value_or(0);
    co_return state;
}

const WordGameLobbyState *WordGameLobbyController::current() const
{
    // The state may not be read after disposal, so callers get null both then and while no data is
    // there.
    if (!mounted())
        return nullptr;
    return state().valueOrNull();
}

std::shared_ptr<GameRepository> WordGameLobbyController::repository() const
{
    // Falls back to a plain read before build has stored a repository; unlike watch, it adds no
    // dependency that would rebuild the notifier.
    return repository_ ? repository_ : ref().read(gameRepositoryProvider);
}

QCoro::Task<void> WordGameLobbyController::refreshUserInfo()
{
    auto self = retain();
    const WordGameLobbyState *shown = current();
    if (!shown)
        co_return;
    // The grade is copied because the shown pointer may no longer be valid after the awaits below.
    const std::optional<qint64> grade = shown->userInfo ? shown->userInfo->grade : std::nullopt;
    const std::shared_ptr<GameRepository> games = repository();
    auto loading = games->loadUserPkInfo(grade);
    SysDictionaryBean level = (co_await std::move(loading)).data;
    auto counting = games->getUserDayPk();
    const PkCountResultBean count = (co_await std::move(counting)).data;
    // Fetched again after both awaits, so changes made meanwhile are kept. A failure in either
    // request leaves before this point and changes nothing.
    const WordGameLobbyState *now = current();
    if (!now)
        co_return;
    WordGameLobbyState next = *now;
    const std::optional<qint64> shownGrade = now->userInfo ? now->userInfo->grade : std::nullopt;
    // If grade 3 is being refreshed and the user picks 5, pendingGrade_ is 5, or the shown grade
    // already is, so the record for 3 is dropped. The count does not depend on the grade and is
    // written either way.
    if (shownGrade == grade && (!pendingGrade_ || pendingGrade_ == grade))
        next.userInfo = std::move(level);
    next.remainCount = count.gameCount.value_or(0);
    setState(State::data(std::move(next)));
}

QCoro::Task<void> WordGameLobbyController::changeGrade(qint64 gradeId)
{
    auto self = retain();
    // Overwrites the mark of an earlier change, which makes that one's answer outdated.
    pendingGrade_ = gradeId;
    const std::shared_ptr<GameRepository> games = repository();
    std::optional<SysDictionaryBean> level;
    std::exception_ptr failure;
    try {
        auto loading = games->loadUserPkInfo(gradeId);
        level = (co_await std::move(loading)).data;
    } catch (...) {
        // Held back instead of thrown at once, so that the pending mark below is cleared on
        // failure too.
        failure = std::current_exception();
    }
    if (!mounted())
        co_return;
    // With 3 and then 5 requested, the answer for 3 sees 5 pending and must leave that mark alone.
    // With 3 requested twice, the first answer is applied and clears the mark, and the second is
    // dropped.
    const bool newest = pendingGrade_ == gradeId;
    if (newest)
        pendingGrade_.reset();
    // An outdated change still reports its failure, but after disposal the check above has already
    // swallowed it.
    if (failure)
        std::rethrow_exception(failure);
    const WordGameLobbyState *now = current();
    if (!now || !newest)
        co_return;
    WordGameLobbyState next = *now;
    next.userInfo = std::move(level);
    setState(State::data(std::move(next)));
}

QCoro::Task<qint64> WordGameLobbyController::getRemainCount()
{
    auto self = retain();
    const std::shared_ptr<GameRepository> games = repository();
    auto counting = games->getUserDayPk();
    const PkCountResultBean count = (co_await std::move(counting)).data;
    co_return count.gameCount.value_or(0);
}

QCoro::Task<std::optional<UserPkRecordResultBean>> WordGameLobbyController::match(int cardIndex)
{
    auto self = retain();
    const WordGameLobbyState *shown = current();
    if (!shown)
        co_return std::nullopt;
    // Copied before the await. Without a level record the match is still requested, with 0 for
    // grade, rank and user id.
    const SysDictionaryBean level = shown->userInfo.value_or(SysDictionaryBean{});
    const std::shared_ptr<GameRepository> games = repository();
    auto matching = games->matchUserPk(wordGameTypeOfCard(cardIndex), level.grade.value_or(0), level.rank.value_or(0),
                                       level.userId.value_or(0));
    UserPkRecordResultBean result = (co_await std::move(matching)).data;
    co_return std::optional<UserPkRecordResultBean>(std::move(result));
}

bool WordGameLobbyController::canStartGame(int cardIndex, const UserPkRecordResultBean &result) const
{
    return wordGameResultHasWords(cardIndex, result);
}

void WordGameLobbyController::stageMatchResult(UserPkRecordResultBean result)
{
    if (!mounted())
        return;
    // The match is staged even when no level record is shown; the level is staged only if there is
    // one.
    ref().read(pkMatchResultControllerProvider.notifier()).stage(std::move(result));
    const WordGameLobbyState *shown = current();
    if (shown && shown->userInfo)
        ref().read(gameUserLevelControllerProvider.notifier()).stage(*shown->userInfo);
}

QCoro::Task<std::optional<QString>> WordGameLobbyController::loadRule()
{
    auto self = retain();
    const std::shared_ptr<GameRepository> games = repository();
    auto loading = games->getPkRules();
    const DisclaimerDataBean rules = (co_await std::move(loading)).data;
    co_return rules.richText;
}

} // namespace movra::features::game
