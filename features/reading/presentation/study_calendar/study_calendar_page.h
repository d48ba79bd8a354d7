#pragma once

// What the page of "/reading/calendar" binds to and calls: the calendar of
// the route's record (its controller member, watched while the page
// lives), today's local date for the grid, the day and month changes with
// their toasts, the tabs, and a word opening word learning. The container
// is the engine's unless one is set.

#include "features/reading/presentation/study_calendar/study_calendar_state.h"

#include "shared/widgets/qml_async_value.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::features::reading::study_calendar {

class StudyCalendarController;

// The meanings line of a word: its first three meanings joined by one
// blank, or " " without any.
QString calendarMeaningLine(const CalendarUserStudyBean &word);
// What the views read of a state: {year, month, selectedDay, tabIndex,
// dayLoading, studyNum, reviewNum, infoMap (date text to info), words
// ([{wordName, meanings, wordsBasicId}])}.
QVariantMap studyCalendarStateVariant(const StudyCalendarState &state);

class StudyCalendarPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(StudyCalendarPageModel)
    Q_INTERFACES(QQmlParserStatus)
    // A router::StudyCalendarParams (the route's record).
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    // Today's local date text on the process clock, read when the state changes.
    Q_PROPERTY(QString today READ today NOTIFY stateChanged)

public:
    static constexpr const char *kWordTitle = "单词详情";

    explicit StudyCalendarPage(QObject *parent = nullptr);
    ~StudyCalendarPage() override;

    // Pushes "/reading/calendar" with all five keys of `params`.
    static QCoro::Task<void> push(platform::Router &router, const router::StudyCalendarParams &params);

    void setContainer(platform::Container *container);
    QVariant routeParams() const;
    void setRouteParams(const QVariant &params);
    void setParams(const router::StudyCalendarParams &params);
    shared::QmlAsyncValue state() const { return state_; }
    QString today() const;
    StudyCalendarController *controller() const;
    const StudyCalendarState *shownData() const;

    // Builds the calendar again from the start.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void changeTab(int index);
    // A day of the shown month (a date text).
    Q_INVOKABLE void changeDay(const QString &dateText) { changeDayNow(dateText); }
    // The header arrows: -1 or +1.
    Q_INVOKABLE void shiftMonth(int delta) { shiftMonthNow(delta); }
    // A tap on word `index` of the shown list.
    Q_INVOKABLE void openWord(int index) { openWordNow(index); }
    QCoro::Task<void> changeDayNow(QString dateText);
    QCoro::Task<void> shiftMonthNow(int delta);
    QCoro::Task<void> openWordNow(int index);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void routeParamsChanged();
    void stateChanged();

private:
    platform::Container *container() const;
    void watch();
    void readState();
    // Awaits a change; a failure is toasted unless already told.
    QCoro::Task<void> runChange(QCoro::Task<void> change);

    platform::Container *container_ = nullptr;
    std::optional<router::StudyCalendarParams> params_;
    bool complete_ = false;
    platform::Subscription<platform::AsyncValue<StudyCalendarState>> subscription_;
    shared::QmlAsyncValue state_;
};

} // namespace movra::features::reading::study_calendar
