/*
 * Loads a group from the repository and judges taps by comparing the ids selected in its two
 * columns. A tap copies the current state, changes the copy, publishes it in one setState and
 * returns what the caller should play or report. Judging does not move the game on: the caller
 * runs afterCorrectAudio after a right pair and resetSelection after a wrong one. While there is
 * no data, these calls change nothing.
 */
#include "features/wordbook/deep_review/match_game_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"

#include <QHash>

std::size_t std::hash<movra::features::wordbook::deep_review::MatchGameParams>::operator()(
    const movra::features::wordbook::deep_review::MatchGameParams &params) const noexcept
{
    // reloadToken is part of the key, so the same group parameters with token 1 and token 2 name
    // two separate controllers.
    return qHashMulti(0, params.selectType, params.bookId, params.reviewDay, params.wordsType, params.reloadToken);
}

namespace movra::features::wordbook::deep_review {

QCoro::Task<MatchGameState> MatchGameController::load()
{
    const auto repository = ref().read(wordBookRepositoryProvider);
    const MatchGameParams params = params_;
    if (params.selectType == 14) {
        auto loading = repository->loadUserPlanReviewWords(params.bookId, params.reviewDay, params.wordsType,
                                                           params.wordsType);
        const auto answer = co_await std::move(loading);
        co_return MatchGameState::fromGroup(answer.data);
    }
    auto loading = repository->loadUserReviewWords(params.bookId, params.reviewDay, params.wordsType);
    const auto answer = co_await std::move(loading);
    co_return MatchGameState::fromGroup(answer.data);
}

MatchGameTapResult MatchGameController::enItemClick(const WordsCrushResultBean &box)
{
    return itemClick(box, Column::english);
}

MatchGameTapResult MatchGameController::chItemClick(const WordsCrushResultBean &box)
{
    return itemClick(box, Column::chinese);
}

MatchGameTapResult MatchGameController::itemClick(const WordsCrushResultBean &box, Column column)
{
    const auto &value = state();
    const qint64 id = box.cardId();
    if (!value.hasValue() || id == 0 || value.value().isMatched(id))
        return {};
    MatchGameState next = value.value();
    qint64 &own = column == Column::english ? next.enClickId : next.chClickId;
    // A second tap on the selected box keeps the selection and clears the last outcome. In the
    // English column it also asks for the word's sound again.
    if (own == id) {
        next.nowClickStatus = WordMatchStatus::idle;
        setState(platform::AsyncValue<MatchGameState>::data(std::move(next)));
        if (column == Column::chinese)
            return {};
        return {MatchGameAction::replayWord, 0, box.voiceEn.value_or(QString())};
    }
    // A tap on another box replaces the selection in its own column; a pair is judged once both
    // columns hold an id.
    own = id;
    MatchGameTapResult result;
    if (next.enClickId != 0 && next.chClickId != 0) {
        if (next.enClickId == next.chClickId) {
            // With 3 pairs left, a match on id 5 records 5 and leaves 2. Both selections are
            // cleared so the next tap starts a new pair.
            next.rightWordsId.push_back(id);
            --next.nowPageWordsNum;
            next.enClickId = 0;
            next.chClickId = 0;
            next.nowClickStatus = WordMatchStatus::correct;
            result = {MatchGameAction::correct, id, {}};
        } else {
            // English 5 with Chinese 7 counts one wrong attempt and reports 5, the English id.
            // Both selections stay, so the two boxes can be shown as wrong until resetSelection.
            next.nowClickStatus = WordMatchStatus::incorrect;
            ++next.currentGroupErrorWordNum;
            result = {MatchGameAction::wrong, next.enClickId, {}};
        }
    }
    setState(platform::AsyncValue<MatchGameState>::data(std::move(next)));
    return result;
}

void MatchGameController::resetSelection()
{
    const auto &value = state();
    if (!value.hasValue())
        return;
    MatchGameState next = value.value();
    next.enClickId = 0;
    next.chClickId = 0;
    next.nowClickStatus = WordMatchStatus::idle;
    setState(platform::AsyncValue<MatchGameState>::data(std::move(next)));
}

MatchGameFlow MatchGameController::afterCorrectAudio()
{
    const auto &value = state();
    if (!value.hasValue())
        return MatchGameFlow::none;
    MatchGameState next = value.value();
    if (next.nowPageWordsNum >= 1) {
        next.nowClickStatus = WordMatchStatus::idle;
        setState(platform::AsyncValue<MatchGameState>::data(std::move(next)));
        return MatchGameFlow::none;
    }
    // The size is cast before the subtraction, so an empty list gives -1 and opens nothing. With 3
    // boards, index 1 opens board 2 and index 2 ends the group.
    if (next.crushCurrentIndex < static_cast<int>(next.allCrushBean.size()) - 1) {
        next.openBoard(next.crushCurrentIndex + 1);
        setState(platform::AsyncValue<MatchGameState>::data(std::move(next)));
        return MatchGameFlow::none;
    }
    // The wrong attempts add up over the group's boards, so one mistake on the first board still
    // leads to nextStep.
    return next.currentGroupErrorWordNum != 0 ? MatchGameFlow::nextStep : MatchGameFlow::nextGroup;
}

} // namespace movra::features::wordbook::deep_review
