#pragma once

// The match game of one group: loads the group's boards and judges the
// taps. A box whose word is matched, or that carries no id, takes no tap.
// One instance per parameter record (a new reload token loads the next
// group), disposed when the step no longer watches it.

#include "features/wordbook/deep_review/match_game_state.h"

#include "features/wordbook/deep_review/reloading_notifier.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

namespace movra::features::wordbook::deep_review {

class MatchGameController : public ReloadingNotifier<MatchGameState>
{
public:
    explicit MatchGameController(MatchGameParams params) : params_(params) {}


    MatchGameTapResult enItemClick(const WordsCrushResultBean &box);
    MatchGameTapResult chItemClick(const WordsCrushResultBean &box);
    void resetSelection();
    MatchGameFlow afterCorrectAudio();

    const MatchGameParams &params() const { return params_; }

private:
    enum class Column { english, chinese };
    MatchGameTapResult itemClick(const WordsCrushResultBean &box, Column column);
    QCoro::Task<MatchGameState> load() override;

    MatchGameParams params_;
};

} // namespace movra::features::wordbook::deep_review

template<>
struct std::hash<movra::features::wordbook::deep_review::MatchGameParams>
{
    std::size_t operator()(const movra::features::wordbook::deep_review::MatchGameParams &params) const noexcept;
};

namespace movra::features::wordbook::deep_review {

inline const platform::AsyncNotifierProviderFamily<MatchGameController, MatchGameParams> matchGameControllerProvider{
    {.autoDispose = true, .name = "matchGameControllerProvider"}};

} // namespace movra::features::wordbook::deep_review
