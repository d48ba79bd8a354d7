/*
 * Runs the page on which words are picked for a further article, from loading to sending the
 * order. The config and then the words are fetched one after the other and merged into one state.
 * Each later change copies the loaded state, edits the copy and publishes it whole through
 * replace(). Sending marks the state as generating before the first suspension, which is what
 * refuses a second order, and clears the mark when the reply arrives while still mounted.
 */
#include "features/wordbook/series_of_words/presentation/providers/series_word_selection_controller.h"

#include "features/wordbook/series_of_words/data/series_of_words_home_loader.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "router/route_query_utils.h"

#include "core/toast/app_toast.h"

#include <QHash>

#include <algorithm>
#include <utility>

std::size_t std::hash<movra::router::SeriesWordSelectionParams>::operator()(
    const movra::router::SeriesWordSelectionParams &params) const noexcept
{
    // Hashes the location string built from the params, so equal params must produce the same
    // location for the provider family to find their instance.
    return qHash(params.toLocation(movra::router::SeriesWordSelectionParams::path()));
}

namespace movra::features::wordbook::series_of_words {

namespace {

// For these two sources generate() lets the course id be treated as optional when it is converted
// for the request.
bool selectionCourseOptional(router::SeriesWordsListType type)
{
    return type == router::SeriesWordsListType::collect || type == router::SeriesWordsListType::wrong;
}

} // namespace

SeriesWordSelectionController::SeriesWordSelectionController(router::SeriesWordSelectionParams params)
    : params_(std::move(params))
{
}

QCoro::Task<SeriesWordSelectionState> SeriesWordSelectionController::build()
{
    const auto repository = ref().watch(wordBookRepositoryProvider);
    auto configuring = repository->getWordsWritingConfig();
    const auto config = co_await std::move(configuring);
    auto loading = SeriesOfWordsHomeLoader(repository).loadSelectionWordList(params_);
    auto words = co_await std::move(loading);
    // A failure of either request leaves through the coroutine before this point, so no state is
    // built from only one of them.
    co_return SeriesWordSelectionState::of(std::move(words), config.data);
}

// Null while loading or after an error, even if an earlier value is still held. The pointer refers
// into the current state, so don't use it after replace(); callers copy what they need first.
const SeriesWordSelectionState *SeriesWordSelectionController::loaded() const
{
    const auto &value = state();
    if (value.isLoading() || value.hasError())
        return nullptr;
    return value.valueOrNull();
}

void SeriesWordSelectionController::replace(SeriesWordSelectionState next)
{
    setState(State::data(std::move(next)));
}

void SeriesWordSelectionController::selectWord(int index)
{
    const SeriesWordSelectionState *shown = loaded();
    if (!shown || index < 0 || index >= static_cast<int>(shown->wordList.size()))
        return;
    const auto id = SeriesWordSelectionState::choosableId(shown->wordList[static_cast<std::size_t>(index)]);
    if (!id)
        return;
    SeriesWordSelectionState next = *shown;
    auto &chosen = next.selectWordList;
    // Removal is tested before the limit, so a word can still be taken back when maxCheckNum ids
    // are chosen.
    if (const auto found = std::find(chosen.begin(), chosen.end(), *id); found != chosen.end()) {
        chosen.erase(found);
    } else if (static_cast<qint64>(chosen.size()) >= next.maxCheckNum) {
        core::AppToast::show(kOverLimit);
        // Returning here drops the edited copy, so the published state stays untouched.
        return;
    } else {
        chosen.push_back(*id);
    }
    // The mark follows the count: with 5 words and maxCheckNum 3 it turns on at the third chosen
    // id and off again when one is removed.
    next.checkedAll = static_cast<qint64>(chosen.size()) == next.selectionLimit();
    replace(std::move(next));
}

void SeriesWordSelectionController::handleCheckAll()
{
    const SeriesWordSelectionState *shown = loaded();
    if (!shown)
        return;
    SeriesWordSelectionState next = *shown;
    next.selectWordList.clear();
    if (!next.checkedAll) {
        // A negative maxCheckNum would become a huge number in the unsigned cast, hence the floor
        // at 0.
        const auto limit = static_cast<std::size_t>(std::max<qint64>(0, next.selectionLimit()));
        next.selectWordList = SeriesWordSelectionState::firstChoosableIds(next.wordList, limit);
    }
    // The mark flips even when words without ids or repeats left fewer ids than the limit, so the
    // next call clears the choice.
    next.checkedAll = !next.checkedAll;
    replace(std::move(next));
}

// Works on the state as it is now, so words picked while the request was running survive the final
// reset.
void SeriesWordSelectionController::setGenerating(bool generating)
{
    if (const SeriesWordSelectionState *shown = loaded()) {
        SeriesWordSelectionState next = *shown;
        next.generating = generating;
        replace(std::move(next));
    }
}

// Checks run in order: data and no running order, then a non-empty choice, then the upper word
// limit. A wordLimit equal to maxArticleNum passes.
QCoro::Task<bool> SeriesWordSelectionController::generate(qint64 wordLimit, qint64 theme)
{
    const SeriesWordSelectionState *shown = loaded();
    if (!shown || shown->generating)
        co_return false;
    if (shown->selectWordList.empty()) {
        core::AppToast::show(kNoWords);
        co_return false;
    }
    if (wordLimit > shown->maxArticleNum) {
        core::AppToast::show(QStringLiteral("最大支持") + QString::number(shown->maxArticleNum) +
                             QStringLiteral("个词"));
        co_return false;
    }
    // Held in the coroutine frame until the end, across the wait for the server.
    auto self = retain();
    // Copied because setGenerating() replaces the state that `shown` points into.
    const std::vector<qint64> wordsId = shown->selectWordList;
    setGenerating(true);
    bool sent = false;
    try {
        // Inside the try, so an exception from converting the course id also ends as an ordinary
        // failure.
        const std::optional<qint64> courseId =
            router::positiveRequestIdOrNull(params_.courseId, selectionCourseOptional(params_.listType));
        auto sending = ref().read(wordBookRepositoryProvider)
                           ->createMoreWordsWriting(courseId, static_cast<qint64>(params_.listType), theme,
                                                    wordLimit, wordsId);
        co_await std::move(sending);
        sent = true;
    } catch (...) {
    }
    // After disposal neither the toast nor the state may be touched; the answer is false even if
    // the server took the order.
    if (!mounted())
        co_return false;
    if (!sent)
        core::AppToast::show(kFailed);
    setGenerating(false);
    co_return sent;
}

} // namespace movra::features::wordbook::series_of_words
