/*
 * Makes the calendar page available: the reading views are registered on each call, while the
 * route's path, page URL and params binding are added once.
 */
#include "features/reading/presentation/study_calendar/study_calendar_qml.h"

#include "features/reading/presentation/reading_qml.h"

#include "router/feature_pages.h"
#include "router/sentence_params.h"

#include <QUrl>

#include <mutex>

namespace movra::features::reading::study_calendar {

void registerStudyCalendarQml(QQmlEngine &engine, platform::Container &container)
{
    registerReadingQml(engine, container);
    // Static because the page entry names no engine: a second engine still gets its views above
    // without adding the path again.
    static std::once_flag once;
    std::call_once(once, [] {
        router::FeaturePages::add(
            router::StudyCalendarParams::path(),
            QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Reading/study_calendar/qml/StudyCalendarPage.qml")),
            router::FeaturePages::routeParamsProperty<router::StudyCalendarParams>());
    });
}

} // namespace movra::features::reading::study_calendar
