/*
 * Holds one calendar's state and replaces it whole when something changes. build() fetches the
 * month's marks and then the selected day's words; later changes go through publish(), which
 * copies the current state, edits the copy and sets it. changeDay() and shiftMonth() take a token
 * from their own gate before they wait, and write the answer only while that token is active. From
 * a finished load they take just the field they asked for, so a tab or selection changed during
 * the wait survives.
 */
#include "features/reading/presentation/study_calendar/study_calendar_controller.h"

#include "features/reading/data/repositories/reading_repository.h"

#include "platform/async/clock.h"

#include <QDate>
#include <QDateTime>

std::size_t std::hash<movra::router::StudyCalendarParams>::operator()(
    const movra::router::StudyCalendarParams &params) const noexcept
{
    // Equal params must give the same location text here, or the provider family could miss the
    // member it already has.
    return qHash(params.toLocation(movra::router::StudyCalendarParams::path()));
}

namespace movra::features::reading::study_calendar {

StudyCalendarController::StudyCalendarController(router::StudyCalendarParams params) : params_(std::move(params)) {}

QCoro::Task<StudyCalendarState> StudyCalendarController::build()
{
    auto self = retain();
    repository_ = ref().watch(readingRepositoryProvider);
    // Requests begun before a rebuild lose their tokens here, so their late answers cannot write
    // into the new state.
    monthGate_.invalidate();
    dayGate_.invalidate();
    const QDate today =
        QDateTime::fromMSecsSinceEpoch(platform::Clock::instance().epochMs(), Qt::LocalTime).date();
    const StudyCalendarStart start = studyCalendarStartOf(params_, today.year(), today.month(), today.day());
    StudyCalendarState state;
    state.type = params_.type;
    state.bookId = params_.bookId;
    state.bookType = params_.bookType;
    state.year = start.year;
    state.month = start.month;
    state.selectedDay = start.selectedDay;
    auto month = loadMonth(std::move(state));
    state = co_await std::move(month);
    // Copied out first, because the next line moves the state away and the order in which
    // arguments are evaluated is not fixed.
    const QString day = state.selectedDay;
    auto words = loadDay(std::move(state), day);
    co_return co_await std::move(words);
}

QCoro::Task<StudyCalendarState> StudyCalendarController::loadMonth(StudyCalendarState state)
{
    // A local share keeps the repository alive through the await even if a rebuild assigns
    // repository_ meanwhile.
    const std::shared_ptr<ReadingRepository> repository = repository_;
    std::vector<CalendarMonthStudyBean> marks;
    if (state.type == StudyCalendarType::plan) {
        // An empty book value throws while the body is being built, so no plan request goes out
        // without its book.
        BookPlanCalendarMonthStudyParams body{.year = state.year,
                                              .month = state.month,
                                              .bookId = requiredPlanBookValue(state.bookId, "bookId"),
                                              .bookType = requiredPlanBookValue(state.bookType, "bookType")};
        marks = (co_await repository->getBookPlanCalendarMonthStudyList(std::move(body))).data;
    } else {
        marks = (co_await repository->getCalendarMonthStudyList({.year = state.year, .month = state.month})).data;
    }
    state.monthStudyList = std::move(marks);
    co_return state;
}

QCoro::Task<StudyCalendarState> StudyCalendarController::loadDay(StudyCalendarState state, QString dateText)
{
    const std::shared_ptr<ReadingRepository> repository = repository_;
    // A malformed date text throws here, before either request.
    const qint64 studyDay = studyDayOf(dateText);
    CalendarStudyBean words;
    if (state.type == StudyCalendarType::plan) {
        BookPlanCalendarStudyParams body{.studyDay = studyDay,
                                         .bookId = requiredPlanBookValue(state.bookId, "bookId"),
                                         .bookType = requiredPlanBookValue(state.bookType, "bookType")};
        words = (co_await repository->getBookPlanCalendarStudyList(std::move(body))).data;
    } else {
        words = (co_await repository->getUserCalendarStudyList({.studyDay = studyDay})).data;
    }
    state.studyData = std::move(words);
    co_return state;
}

void StudyCalendarController::publish(const std::function<void(StudyCalendarState &)> &change)
{
    // Without a mounted controller or any data yet, the change is dropped silently.
    if (!mounted())
        return;
    const StudyCalendarState *current = state().valueOrNull();
    if (!current)
        return;
    StudyCalendarState next = *current;
    change(next);
    setState(State::data(std::move(next)));
}

void StudyCalendarController::changeTab(int index)
{
    publish([index](StudyCalendarState &s) { s.tabIndex = index; });
}

QCoro::Task<void> StudyCalendarController::changeDay(QString dateText)
{
    auto self = retain();
    // A new token makes older day loads stale: their words, rollback and dayLoading reset are all
    // skipped below.
    const platform::RequestGate::Token token = dayGate_.begin();
    const StudyCalendarState *shown = state().valueOrNull();
    if (!shown)
        co_return;
    const QString previous = shown->selectedDay;
    publish([&dateText](StudyCalendarState &s) {
        s.selectedDay = dateText;
        s.dayLoading = true;
    });
    std::exception_ptr failure;
    try {
        auto loading = loadDay(*state().valueOrNull(), dateText);
        StudyCalendarState loaded = co_await std::move(loading);
        if (isActive(dayGate_, token))
            publish([&loaded](StudyCalendarState &s) { s.studyData = std::move(loaded.studyData); });
    } catch (...) {
        failure = std::current_exception();
        if (isActive(dayGate_, token))
            publish([&previous](StudyCalendarState &s) { s.selectedDay = previous; });
    }
    if (isActive(dayGate_, token))
        publish([](StudyCalendarState &s) { s.dayLoading = false; });
    // Rethrown last so that dayLoading is cleared first. A stale failure still reaches its own
    // caller, though it leaves the state alone.
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> StudyCalendarController::shiftMonth(int delta)
{
    auto self = retain();
    const platform::RequestGate::Token token = monthGate_.begin();
    const StudyCalendarState *shown = state().valueOrNull();
    if (!shown)
        co_return;
    // Counting from day 1, which each month has, lets QDate carry the year: December 2024 with +1
    // gives January 2025.
    const QDate moved = QDate(shown->year, shown->month, 1).addMonths(delta);
    publish([&moved](StudyCalendarState &s) {
        s.year = moved.year();
        s.month = moved.month();
    });
    auto loading = loadMonth(*state().valueOrNull());
    StudyCalendarState loaded = co_await std::move(loading);
    // A stale move ends here, so it does not load the day again either.
    if (!isActive(monthGate_, token))
        co_return;
    publish([&loaded](StudyCalendarState &s) { s.monthStudyList = std::move(loaded.monthStudyList); });
    // The selected day does not move with the month; its words are fetched again for whichever day
    // is selected by now.
    if (params_.type == StudyCalendarType::plan)
        co_await changeDay(state().valueOrNull()->selectedDay);
}

} // namespace movra::features::reading::study_calendar
