#pragma once

// The study calendar of one route record: the shown month's marked days
// and the chosen day's words, in calendar mode (all study) or plan mode
// (one plan book). Month loads and day loads are counted apart, so a month
// move never drops a day load, nor the reverse; a newer request of the
// same kind, a rebuild or the disposal drops a late answer. "Today" is the
// local date on the process clock. One member per record, gone with its
// last watcher.

#include "features/reading/presentation/study_calendar/study_calendar_state.h"

#include "platform/async/request_gate.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace movra::features::reading {
class ReadingRepository;
}

namespace movra::features::reading::study_calendar {

class StudyCalendarController : public platform::AsyncNotifier<StudyCalendarState>
{
public:
    explicit StudyCalendarController(router::StudyCalendarParams params);

    // The month marks, then the chosen day's words; any failure fails it.
    QCoro::Task<StudyCalendarState> build() override;

    void changeTab(int index);
    // Selects `dateText` at once (dayLoading set), then loads its words. A
    // failure selects the previous day again and reaches the caller.
    QCoro::Task<void> changeDay(QString dateText);
    // Moves the shown month by `delta` (across years) and loads its marks;
    // in plan mode the chosen day's words load again. A failure keeps the
    // new month with the old marks and reaches the caller.
    QCoro::Task<void> shiftMonth(int delta);

    const router::StudyCalendarParams &params() const { return params_; }

private:
    QCoro::Task<StudyCalendarState> loadMonth(StudyCalendarState state);
    QCoro::Task<StudyCalendarState> loadDay(StudyCalendarState state, QString dateText);
    void publish(const std::function<void(StudyCalendarState &)> &change);

    router::StudyCalendarParams params_;
    std::shared_ptr<ReadingRepository> repository_;
    platform::RequestGate monthGate_;
    platform::RequestGate dayGate_;
};

} // namespace movra::features::reading::study_calendar

template<>
struct std::hash<movra::router::StudyCalendarParams>
{
    std::size_t operator()(const movra::router::StudyCalendarParams &params) const noexcept;
};

namespace movra::features::reading::study_calendar {

inline const platform::AsyncNotifierProviderFamily<StudyCalendarController, router::StudyCalendarParams>
    studyCalendarControllerProvider{{.autoDispose = true, .name = "studyCalendarControllerProvider"}};

} // namespace movra::features::reading::study_calendar
