/*
 * Runs a game of matching English cards with Chinese ones. build starts the clock and loads the
 * first board; taps record one selected id per column, and once both are set checkClickResult
 * judges them, returns the sound to play and schedules the follow-up. That follow-up settles or
 * clears the pair, and an emptied board leads to the next load. Changes are made on a copy of the
 * state and published through assign; pairPending_ holds back taps while a pair is shown, and
 * boardGate_ discards outdated loads.
 */
#include "features/wordbook/candy_rush/candy_rush_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/shared/scene_book.h"
#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"

#include <QHash>

#include <algorithm>
#include <utility>

// Hashes the location text, so params that compare equal must also give the same location, or
// hashed lookups would miss them.
std::size_t std::hash<movra::router::CandyRushParams>::operator()(
    const movra::router::CandyRushParams &params) const noexcept
{
    return qHash(params.toLocation(movra::router::CandyRushParams::path()));
}

namespace movra::features::wordbook::candy_rush {

using State = platform::AsyncValue<CandyRushState>;

CandyRushController::CandyRushController(router::CandyRushParams params) : params_(std::move(params)) {}

CandyRushController::~CandyRushController() { stopTimer(); }

QCoro::Task<CandyRushState> CandyRushController::build()
{
    cancelScheduled();
    // build can run again through refresh; a reloadNext still waiting then finds its generation
    // outdated and drops its board.
    boardGate_.invalidate();
    if (!disposeRegistered_) {
        disposeRegistered_ = true;
        ref().onDispose([this] {
            stopTimer();
            cancelScheduled();
        });
    }
    const auto loader = std::make_shared<CandyRushLoader>(ref().read(wordBookRepositoryProvider));
    loader_ = loader;
    // Must come before the initial state, which is made from these params.
    params_ = withSceneBook(params_);
    CandyRushState initial = CandyRushState::initial(params_);
    startTimer();
    loader->taskDaily();
    auto loading = loader->loadWords(std::move(initial));
    co_return co_await std::move(loading);
}

QCoro::Task<void> CandyRushController::refresh()
{
    auto self = retain();
    const auto current = currentValue();
    // Without a value there is no game to keep, so everything is built anew; otherwise the running
    // game stays and only its board is reloaded.
    if (!current) {
        if (!mounted())
            co_return;
        setState(State::loading());
        try {
            auto building = build();
            auto built = co_await std::move(building);
            if (mounted())
                assign(std::move(built));
        } catch (...) {
            if (mounted())
                setState(State::error(std::current_exception()));
        }
        co_return;
    }
    CandyRushState reloading = *current;
    reloading.loading = true;
    reloading.errorMessage.reset();
    assign(reloading);
    auto loading = reloadNext(std::move(reloading));
    co_await std::move(loading);
}

CandyRushController::Effect CandyRushController::enItemClick(const WordsCrushResultBean &card)
{
    auto current = currentValue();
    const qint64 id = card.cardId();
    if (!current || pairPending_ || id == 0 || current->inRightWord(id))
        return std::nullopt;
    // A second tap on the selected English card judges nothing and just repeats the word, in
    // either mode.
    if (id == current->enClickId) {
        current->nowClickStatus = WordMatchStatus::idle;
        assign(std::move(*current));
        return wordEffect(card);
    }
    current->enClickId = id;
    const bool listening = current->showCurrentIndex == 1;
    assign(std::move(*current));
    // A completed pair's sound takes the place of the word's; without a pair, only listening mode
    // speaks.
    if (auto effect = checkClickResult())
        return effect;
    return listening ? wordEffect(card) : std::nullopt;
}

CandyRushController::Effect CandyRushController::chItemClick(const WordsCrushResultBean &card)
{
    auto current = currentValue();
    const qint64 id = card.cardId();
    if (!current || pairPending_ || id == 0 || current->inRightWord(id))
        return std::nullopt;
    if (id != current->chClickId) {
        current->chClickId = id;
        assign(std::move(*current));
        return checkClickResult();
    }
    current->nowClickStatus = WordMatchStatus::idle;
    assign(std::move(*current));
    return std::nullopt;
}

void CandyRushController::sectionChange(int index)
{
    auto current = currentValue();
    if (!current)
        return;
    // The selection is dropped with the switch, yet a pair already judged as right still settles,
    // since its callback carries the id.
    current->showCurrentIndex = index;
    current->enClickId = 0;
    current->chClickId = 0;
    current->nowClickStatus = WordMatchStatus::idle;
    assign(std::move(*current));
}

// Equal ids make a right pair: 7 with 7 is correct, 7 with 9 is not. Until both columns have a
// selection nothing is judged and no sound is returned.
CandyRushController::Effect CandyRushController::checkClickResult()
{
    auto current = currentValue();
    if (!current || current->enClickId == 0 || current->chClickId == 0)
        return std::nullopt;
    // The pair is settled by the id it was checked with; taps wait for it.
    const qint64 id = current->enClickId;
    pairPending_ = true;
    if (id == current->chClickId) {
        current->nowClickStatus = WordMatchStatus::correct;
        assign(std::move(*current));
        scheduled_.schedule(kPairDelay, retain(), [this, id] {
            pairPending_ = false;
            settleRightPair(id);
        });
        return CandyRushAudioEffect{CandyRushAudioEffectType::success, {}};
    }
    current->nowClickStatus = WordMatchStatus::incorrect;
    assign(std::move(*current));
    scheduled_.schedule(kPairDelay, retain(), [this] {
        pairPending_ = false;
        clearWrongPair();
    });
    return CandyRushAudioEffect{CandyRushAudioEffectType::failure, {}};
}

void CandyRushController::settleRightPair(qint64 id)
{
    auto current = currentValue();
    if (!current || id == 0 || current->inRightWord(id))
        return;
    CandyRushState next = std::move(*current);
    next.rightWordsId.push_back(id);
    next.enClickId = 0;
    next.chClickId = 0;
    next.nowClickStatus = WordMatchStatus::idle;
    next.nowPageWordsNum = std::max<qint64>(0, next.nowPageWordsNum - 1);
    if (next.nowPageWordsNum != 0) {
        if (next.isComplete())
            stopTimer();
        assign(std::move(next));
        return;
    }
    // With wordsNum 10, an emptied board at 5 matched leads to another board, while at 10 the game
    // ends below.
    if (next.matchedCount() < next.wordsNum) {
        assign(std::move(next));
        scheduled_.schedule(kNextBoardDelay, retain(), [this] {
            // Read afresh, because the clock or a section change may have altered the state during
            // the delay.
            auto now = currentValue();
            if (!now)
                return;
            CandyRushState emptied = *now;
            emptied.loading = true;
            emptied.wordsCrushNameList.clear();
            emptied.wordsTranslationList.clear();
            assign(std::move(emptied));
            // The view gets the emptied copy while the loader starts from the full state. The task
            // is not awaited; reloadNext retains the controller itself.
            reloadNext(std::move(*now));
        });
        return;
    }
    // The last pair of the game (or more matched than the game's words).
    stopTimer();
    next.wordsCrushNameList.clear();
    next.wordsTranslationList.clear();
    assign(std::move(next));
}

void CandyRushController::clearWrongPair()
{
    auto current = currentValue();
    if (!current)
        return;
    current->enClickId = 0;
    current->chClickId = 0;
    current->nowClickStatus = WordMatchStatus::idle;
    assign(std::move(*current));
}

// Loads a board and applies it only if no newer load or rebuild has begun meanwhile. The result
// goes onto the state as it is now, not onto the one the load started from, since ticks may have
// moved startTime on.
QCoro::Task<void> CandyRushController::reloadNext(CandyRushState from)
{
    auto self = retain();
    if (!mounted())
        co_return;
    const auto generation = boardGate_.begin();
    // A local owner keeps this loader alive through the await even if build replaces loader_.
    const auto loader = loader_;
    auto loading = loader->loadWords(std::move(from));
    const CandyRushState fetched = co_await std::move(loading);
    if (!isActive(boardGate_, generation))
        co_return;
    if (auto now = currentValue())
        assign(CandyRushLoader::applyBoard(std::move(*now), fetched));
}

CandyRushController::Effect CandyRushController::wordEffect(const WordsCrushResultBean &card) const
{
    const QString url = selectVoice(ref().read(wordAudioTypeControllerProvider), card.voiceEn);
    if (url.isEmpty())
        return std::nullopt;
    return CandyRushAudioEffect{CandyRushAudioEffectType::word, url};
}

// Arms a single tick, stopping a pending one first so that two never run side by side. The weak
// pointer lets the controller be destroyed while a tick is pending.
void CandyRushController::startTimer()
{
    stopTimer();
    std::weak_ptr<void> alive = retain();
    tickTimer_ = platform::Clock::instance().startTimer(kTick, [this, alive] {
        if (const auto self = alive.lock()) {
            // This timer has fired, so its id is forgotten before tick arms the next one.
            tickTimer_ = 0;
            tick();
        }
    });
}

void CandyRushController::stopTimer()
{
    if (tickTimer_ != 0)
        platform::Clock::instance().stopTimer(tickTimer_);
    tickTimer_ = 0;
}

void CandyRushController::tick()
{
    if (!mounted())
        return;
    // Armed before the value is checked, so the clock keeps running while the first board loads
    // and starts counting once there is a state; a finished or empty game stops it again below.
    startTimer();
    auto current = currentValue();
    if (!current)
        return;
    if (current->isComplete() || current->isEmptySource()) {
        stopTimer();
        return;
    }
    current->startTime += 1;
    assign(std::move(*current));
}

void CandyRushController::cancelScheduled()
{
    scheduled_.cancel();
    // The cancelled callback would have cleared this flag; left set, it would block every later
    // tap.
    pairPending_ = false;
}

// Returns a copy, so edits to it take effect only through assign; null when unmounted or while no
// value is there.
std::optional<CandyRushState> CandyRushController::currentValue() const
{
    if (!mounted())
        return std::nullopt;
    if (const CandyRushState *value = state().valueOrNull())
        return *value;
    return std::nullopt;
}

void CandyRushController::assign(CandyRushState next)
{
    setState(State::data(std::move(next)));
}

} // namespace movra::features::wordbook::candy_rush
