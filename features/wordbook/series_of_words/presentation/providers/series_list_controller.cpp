/*
 * Loads a word source's article list with its limit, reloads it on request and removes deleted
 * entries. build, refresh and deleteArticle share a request gate, whose token decides whether a
 * finished reload may still publish.
 */
#include "features/wordbook/series_of_words/presentation/providers/series_list_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "router/route_query_utils.h"

#include <QHash>

#include <utility>

std::size_t std::hash<movra::features::wordbook::series_of_words::SeriesListKey>::operator()(
    const movra::features::wordbook::series_of_words::SeriesListKey &key) const noexcept
{
    // has_value is hashed too, so a missing course id and id 0 feed different input.
    return qHashMulti(0, static_cast<int>(key.listType), key.courseId.has_value(), key.courseId.value_or(0));
}

namespace movra::features::wordbook::series_of_words {

namespace {

bool seriesListCourseOptional(router::SeriesWordsListType type)
{
    return type == router::SeriesWordsListType::collect || type == router::SeriesWordsListType::wrong;
}

} // namespace

SeriesListController::SeriesListController(SeriesListKey key) : key_(key) {}

QCoro::Task<SeriesListState> SeriesListController::build()
{
    ref().watch(wordBookRepositoryProvider);
    // Voids the token of a reload already under way, whose list would be older than this one.
    gate_.invalidate();
    co_return co_await load();
}

QCoro::Task<SeriesListState> SeriesListController::load()
{
    const std::optional<qint64> courseId =
        router::positiveRequestIdOrNull(key_.courseId, seriesListCourseOptional(key_.listType));
    const auto repository = ref().read(wordBookRepositoryProvider);
    auto listing = repository->getWordsWritingList(courseId, static_cast<qint64>(key_.listType));
    auto list = co_await std::move(listing);
    // Asked for after the list has arrived; if the list fails, no config request is sent.
    auto configuring = repository->getWordsWritingConfig();
    const auto config = co_await std::move(configuring);
    co_return SeriesListState::of(std::move(list.data), config.data);
}

// Null while loading or after an error, so deleteArticle edits just a settled list.
const SeriesListState *SeriesListController::loaded() const
{
    const auto &value = state();
    if (value.isLoading() || value.hasError())
        return nullptr;
    return value.valueOrNull();
}

QCoro::Task<void> SeriesListController::refresh()
{
    return refreshing_.run([this] { return reload(); });
}

QCoro::Task<void> SeriesListController::reload()
{
    auto self = retain();
    // Taken before the load, so a build or deletion during the wait makes it stale. An exception
    // from load passes to the caller before setState.
    const platform::RequestGate::Token token = gate_.generation();
    SeriesListState next = co_await load();
    if (isActive(gate_, token))
        setState(State::data(std::move(next)));
}

QCoro::Task<bool> SeriesListController::deleteArticle(qint64 writeId)
{
    auto self = retain();
    // Comes before the request: a reload in flight may have read the list with this entry still in
    // it and would bring it back.
    gate_.invalidate();
    try {
        auto deleting = ref().read(wordBookRepositoryProvider)->deleteWordsWritingInfoById(writeId);
        co_await std::move(deleting);
    } catch (...) {
        co_return false;
    }
    if (mounted()) {
        if (const SeriesListState *shown = loaded())
            setState(State::data(shown->without(writeId)));
    }
    co_return true;
}

} // namespace movra::features::wordbook::series_of_words
