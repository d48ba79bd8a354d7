#pragma once

// The PK lobby's state and its server work: the first load (grades, the
// level record without grade and today's count, side by side, failing as
// one combined error), the refresh on return, the grade change, the count
// before a match, the match, the rules text, and staging a match for the
// battle. Only the first load catches: every other call leaves its failure
// to the page. Results that end after a rebuild or the disposal are
// dropped; a level record is applied only while its grade is still the one
// last asked for, so a slow refresh of the previous grade never undoes a
// newer grade choice.

#include "features/game/presentation/word_game_lobby_state.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::features::game {

class GameRepository;

class WordGameLobbyController : public platform::AsyncNotifier<WordGameLobbyState>
{
public:
    QCoro::Task<WordGameLobbyState> build() override;

    // The level record of the shown grade and today's count into the state
    // current when both have ended; nothing without a state.
    QCoro::Task<void> refreshUserInfo();
    // The level record of `gradeId` into the state; the grades and the
    // count stay.
    QCoro::Task<void> changeGrade(qint64 gradeId);
    // Today's remaining games from the server (0 when it sends none); the
    // state is not changed.
    QCoro::Task<qint64> getRemainCount();
    // The match for a card; none, without a request, while there is no state.
    QCoro::Task<std::optional<UserPkRecordResultBean>> match(int cardIndex);
    bool canStartGame(int cardIndex, const UserPkRecordResultBean &result) const;
    // The match, and the shown level record when there is one, for the battle.
    void stageMatchResult(UserPkRecordResultBean result);
    // The rules text (HTML), which may be absent.
    QCoro::Task<std::optional<QString>> loadRule();

private:
    const WordGameLobbyState *current() const;
    std::shared_ptr<GameRepository> repository() const;

    std::shared_ptr<GameRepository> repository_;
    // The grade of the newest grade change still under way.
    std::optional<qint64> pendingGrade_;
};

inline const platform::AsyncNotifierProvider<WordGameLobbyController> wordGameLobbyControllerProvider{
    {.autoDispose = true, .name = "wordGameLobbyControllerProvider"}};

} // namespace movra::features::game
