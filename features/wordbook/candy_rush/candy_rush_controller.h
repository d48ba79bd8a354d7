#pragma once

// Runs one candy-rush game: fetches its boards, checks each English and
// Chinese pair, settles a right pair 50 ms after the check and clears a
// wrong one, fetches the next board 500 ms after a board empties, counts the
// seconds of play from the first board to completion, and reports the daily
// task once when the game starts. Every delayed step and fetch first checks
// that the controller is still current. One instance per parameter record,
// disposed when no page watches it.

#include "features/wordbook/candy_rush/candy_rush_loader.h"
#include "features/wordbook/candy_rush/candy_rush_state.h"

#include "features/wordbook/shared/answer_timers.h"

#include "platform/async/clock.h"
#include "platform/async/request_gate.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::features::wordbook::candy_rush {

class CandyRushController : public platform::AsyncNotifier<CandyRushState>
{
public:
    using Effect = std::optional<CandyRushAudioEffect>;

    static constexpr platform::Millis kTick{1000};
    static constexpr platform::Millis kPairDelay{50};
    static constexpr platform::Millis kNextBoardDelay{500};

    explicit CandyRushController(router::CandyRushParams params);
    ~CandyRushController() override;

    QCoro::Task<CandyRushState> build() override;

    // The retry of the error views: the current board again (matched words
    // and clock kept), or a new game when there is no state yet.
    QCoro::Task<void> refresh();
    // A tap on a card; a card without id takes none.
    Effect enItemClick(const WordsCrushResultBean &card);
    Effect chItemClick(const WordsCrushResultBean &card);
    void sectionChange(int index);

    // The working parameters (a scene book played as its own book).
    const router::CandyRushParams &params() const { return params_; }

private:
    std::optional<CandyRushState> currentValue() const;
    void assign(CandyRushState next);
    Effect checkClickResult();
    void settleRightPair(qint64 id);
    void clearWrongPair();
    // Fetches the board after `from`, published onto the state current at its answer.
    QCoro::Task<void> reloadNext(CandyRushState from);
    Effect wordEffect(const WordsCrushResultBean &card) const;
    void startTimer();
    void stopTimer();
    void tick();
    void cancelScheduled();

    router::CandyRushParams params_;
    std::shared_ptr<CandyRushLoader> loader_;
    platform::Clock::TimerId tickTimer_ = 0;
    // The pair follow-ups and the next board's fetch.
    AnswerTimers scheduled_;
    // Advanced by every board fetch; a late answer of an earlier one is dropped.
    platform::RequestGate boardGate_;
    // A checked pair waits for its 50 ms follow-up; card taps wait too.
    bool pairPending_ = false;
    bool disposeRegistered_ = false;
};

} // namespace movra::features::wordbook::candy_rush

template<>
struct std::hash<movra::router::CandyRushParams>
{
    std::size_t operator()(const movra::router::CandyRushParams &params) const noexcept;
};

namespace movra::features::wordbook::candy_rush {

inline const platform::AsyncNotifierProviderFamily<CandyRushController, router::CandyRushParams>
    candyRushControllerProvider{{.autoDispose = true, .name = "candyRushControllerProvider"}};

} // namespace movra::features::wordbook::candy_rush
