#pragma once

// What the PK pages hand each other, kept for the run: the staged match
// result and the player's level record (the lobby to the battle it opens)
// and the victory flag (a won battle back to the lobby). Every holder
// watches the current account, so a login, logout or account switch
// empties it; a battle takes the staged match once.

#include "features/game/data/models/game_pk_beans.h"

#include "platform/state/provider.h"

#include <optional>

namespace movra::features::game {

class PkMatchResultController : public platform::Notifier<std::optional<UserPkRecordResultBean>>
{
public:
    std::optional<UserPkRecordResultBean> build(platform::Ref &ref) override;

    // Replaces the staged match.
    void stage(UserPkRecordResultBean match);
    // The staged match, which leaves the holder; none when nothing is staged.
    std::optional<UserPkRecordResultBean> take();
};

class GameUserLevelController : public platform::Notifier<std::optional<SysDictionaryBean>>
{
public:
    std::optional<SysDictionaryBean> build(platform::Ref &ref) override;

    void stage(SysDictionaryBean level);
};

class PkVictoryRewardNotifier : public platform::Notifier<bool>
{
public:
    bool build(platform::Ref &ref) override;

    void mark();
    // Clears the flag; whether it was set.
    bool consume();
};

inline const platform::NotifierProvider<PkMatchResultController> pkMatchResultControllerProvider{
    {.name = "pkMatchResultControllerProvider"}};
inline const platform::NotifierProvider<GameUserLevelController> gameUserLevelControllerProvider{
    {.name = "gameUserLevelControllerProvider"}};
inline const platform::NotifierProvider<PkVictoryRewardNotifier> pkVictoryRewardProvider{
    {.name = "pkVictoryRewardProvider"}};

} // namespace movra::features::game
