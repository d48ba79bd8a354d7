/*
 * Holds three account-bound values as notifier state: build() gives the empty value and registers
 * the account dependency, and the other methods overwrite that value through setState().
 */
#include "features/game/data/game_providers.h"

#include "core/auth/current_account_provider.h"

namespace movra::features::game {

std::optional<UserPkRecordResultBean> PkMatchResultController::build(platform::Ref &ref)
{
    ref.watch(core::currentAccountProvider);
    return std::nullopt;
}

void PkMatchResultController::stage(UserPkRecordResultBean match)
{
    setState(std::move(match));
}

std::optional<UserPkRecordResultBean> PkMatchResultController::take()
{
    // The copy comes first because setState(std::nullopt) replaces what state() returns; an empty
    // holder is left untouched.
    std::optional<UserPkRecordResultBean> staged = state();
    if (staged)
        setState(std::nullopt);
    return staged;
}

std::optional<SysDictionaryBean> GameUserLevelController::build(platform::Ref &ref)
{
    ref.watch(core::currentAccountProvider);
    return std::nullopt;
}

void GameUserLevelController::stage(SysDictionaryBean level)
{
    setState(std::move(level));
}

bool PkVictoryRewardNotifier::build(platform::Ref &ref)
{
    ref.watch(core::currentAccountProvider);
    return false;
}

void PkVictoryRewardNotifier::mark()
{
    setState(true);
}

bool PkVictoryRewardNotifier::consume()
{
    const bool was = state();
    // Written even when the flag was already false.
    setState(false);
    return was;
}

} // namespace movra::features::game
