#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::reading::study_calendar {

// The reading views for `engine` and the page of "/reading/calendar" (once
// per process). Nothing is read or sent here.
void registerStudyCalendarQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::reading::study_calendar
