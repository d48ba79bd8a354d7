#pragma once

// The article list of a word source, one per (listType, courseId), disposed
// when no page watches it. A gate orders the writers: a build and a
// deletion advance it, a refresh publishes only while the generation it
// started on is current, so a slow refresh never overwrites a newer list.
// Overlapping refreshes share one load.

#include "features/wordbook/series_of_words/presentation/providers/series_list_state.h"

#include "router/wordbook_params.h"

#include "platform/async/request_gate.h"
#include "platform/async/shared_future.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <optional>

namespace movra::features::wordbook::series_of_words {

// The family's key: the source and its course id as the route gives them.
struct SeriesListKey
{
    router::SeriesWordsListType listType = router::SeriesWordsListType::unit;
    std::optional<qint64> courseId;

    static SeriesListKey of(const router::SeriesListParams &params) { return {params.listType, params.courseId}; }
    bool operator==(const SeriesListKey &) const = default;
};

class SeriesListController : public platform::AsyncNotifier<SeriesListState>
{
public:
    explicit SeriesListController(SeriesListKey key);

    // The list, then the config. The course id passes unchanged (none
    // included) for the favourites and the wrong words and must be above 0
    // for every other source.
    QCoro::Task<SeriesListState> build() override;
    // Reloads keeping the shown list; a failure reaches the caller and
    // leaves the value as it was.
    QCoro::Task<void> refresh();
    // True once the server deleted it; the entry leaves the shown list.
    // False on any failure, nothing changed. Never throws.
    QCoro::Task<bool> deleteArticle(qint64 writeId);

    const SeriesListKey &key() const { return key_; }

private:
    QCoro::Task<SeriesListState> load();
    QCoro::Task<void> reload();
    const SeriesListState *loaded() const;

    SeriesListKey key_;
    platform::RequestGate gate_;
    platform::SingleFlight<void> refreshing_;
};

} // namespace movra::features::wordbook::series_of_words

template<>
struct std::hash<movra::features::wordbook::series_of_words::SeriesListKey>
{
    std::size_t operator()(const movra::features::wordbook::series_of_words::SeriesListKey &key) const noexcept;
};

namespace movra::features::wordbook::series_of_words {

inline const platform::AsyncNotifierProviderFamily<SeriesListController, SeriesListKey> seriesListControllerProvider{
    {.autoDispose = true, .name = "seriesListControllerProvider"}};

} // namespace movra::features::wordbook::series_of_words
