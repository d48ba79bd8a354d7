/*
 * Runs a course search against the reading repository and keeps its outcome in one
 * SearchCourseState. A search takes a token from searchGate_, publishes a loading state, awaits
 * the reply and writes it only while the token is current; selecting a category leaves the gate
 * alone. Each write starts from a copy of the state held at that moment, so a field changed during
 * the wait isn't set back by accident.
 */
#include "features/reading/presentation/search_course_controller.h"

#include "features/reading/data/repositories/reading_repository.h"

#include "core/logger/app_log.h"
#include "core/network/network_error_texts.h"

#include <algorithm>

namespace movra::features::reading {

const BookTypeResultBean *SearchCourseState::selectedCategory() const
{
    if (list.empty())
        return nullptr;
    // The index is clamped here because selectTop stores it unchecked: with 3 categories, 7 gives
    // the last and -1 the first. The pointer aims into list, so it is good only while this state's
    // list stays unchanged.
    return &list[std::size_t(std::clamp(selectTopIndex, 0, int(list.size()) - 1))];
}

SearchCourseState SearchCourseController::build(platform::Ref &)
{
    // A rebuild starts from an empty state; without this, the reply to a search begun before it
    // could still fill that state.
    searchGate_.invalidate();
    return {};
}

QCoro::Task<void> SearchCourseController::search(QString text)
{
    auto self = retain();
    const auto token = searchGate_.begin();
    SearchCourseState loading = state();
    loading.loading = true;
    loading.errorMessage.reset();
    setState(std::move(loading));
    try {
        auto finding = ref().read(readingRepositoryProvider)->findReadBook(text);
        auto reply = co_await std::move(finding);
        // A superseded search leaves without clearing loading, because the flag now belongs to the
        // newer search.
        if (!mounted() || !searchGate_.isCurrent(token))
            co_return;
        SearchCourseState next = state();
        next.list = std::move(reply.data);
        next.selectTopIndex = 0;
        next.loading = false;
        setState(std::move(next));
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        core::AppLog::operationFailed("SearchCourseController", "search", error);
        if (!mounted() || !searchGate_.isCurrent(token))
            co_return;
        SearchCourseState next = state();
        next.loading = false;
        next.errorMessage = core::userFacingErrorMessage(error);
        setState(std::move(next));
    }
}

void SearchCourseController::selectTop(int index)
{
    SearchCourseState next = state();
    next.selectTopIndex = index;
    setState(std::move(next));
}

QCoro::Task<void> SearchCourseController::saveRead(std::optional<qint64> readKindId, qint64 textBookId)
{
    auto self = retain();
    try {
        auto saving = ref().read(readingRepositoryProvider)->saveUserRead(readKindId, textBookId);
        co_await std::move(saving);
    } catch (...) {
        core::AppLog::operationFailed("SearchCourseController", "saveRead", std::current_exception());
    }
}

} // namespace movra::features::reading
