#pragma once

// The course search: the last result grouped by book type, the selected
// category and the search under way. A result or failure is applied only
// while it answers the latest search, so an older text's late reply never
// replaces a newer one. A failure keeps the result shown. One state per
// visit of the page (gone with its last watcher). UI thread.

#include "features/reading/data/models/reading_catalogue_beans.h"

#include "platform/async/request_gate.h"
#include "platform/state/notifier_provider.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace movra::features::reading {

struct SearchCourseState
{
    std::vector<BookTypeResultBean> list;
    int selectTopIndex = 0;
    bool loading = false;
    std::optional<QString> errorMessage;

    bool operator==(const SearchCourseState &) const = default;

    // The selected category (index clamped), or null without results.
    const BookTypeResultBean *selectedCategory() const;
};

class SearchCourseController : public platform::Notifier<SearchCourseState>
{
public:
    SearchCourseState build(platform::Ref &ref) override;

    // Searches the text as given; never throws.
    QCoro::Task<void> search(QString text);
    void selectTop(int index);
    // Reports the book chosen; a failure is logged and swallowed.
    QCoro::Task<void> saveRead(std::optional<qint64> readKindId, qint64 textBookId);

private:
    platform::RequestGate searchGate_;
};

inline const platform::NotifierProvider<SearchCourseController> searchCourseControllerProvider{
    {.autoDispose = true, .name = "searchCourseControllerProvider"}};

} // namespace movra::features::reading
