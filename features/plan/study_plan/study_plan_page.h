#pragma once

// What the page of "/plan" binds to and calls: the study plan controller's
// state as a view map and the report's rows, the plan settings (one
// operation at a time and none within 500 ms of the last, dialog
// included), the clear confirmation, the ways to planned study and plan
// review after their prepare (a tap while its prepare runs is ignored), the
// plan book list, the word search and a report day's calendar. Back on
// screen with data it reloads. Every flow checks after each wait that the
// page is still there. The container is the engine's unless one is set.

#include "features/plan/study_plan/plan_report_model.h"
#include "features/plan/study_plan/study_plan_controller.h"

#include "platform/async/debouncer.h"
#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::features::plan::study_plan {

// The view of a data state: {hasBook, bookName, bookDesc, bookCover,
// wordsNum, learned, mastered, hasPlan, studyDisabled, reviewDisabled,
// studyLoading, reviewLoading, studied, planned, reviewed, reviewTotal}.
QVariantMap studyPlanView(const StudyPlanState &state);

class StudyPlanPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(StudyPlanPageModel)
    Q_INTERFACES(QQmlParserStatus)
    // "loading" (first load), "error" (failed without data) or "content".
    Q_PROPERTY(QString body READ body NOTIFY stateChanged)
    Q_PROPERTY(QVariant loadError READ loadError NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap view READ view NOTIFY stateChanged)
    Q_PROPERTY(movra::features::plan::study_plan::PlanReportModel *report READ report CONSTANT)

public:
    static constexpr platform::Millis kSettingsDebounce{500};

    explicit StudyPlanPage(QObject *parent = nullptr);
    ~StudyPlanPage() override;

    // Before the component completes (tests); else the engine's container.
    void setContainer(platform::Container *container) { container_ = container; }

    QString body() const;
    QVariant loadError() const;
    QVariantMap view() const { return view_; }
    PlanReportModel *report() { return &report_; }
    const StudyPlanState *shownState() const { return state_.valueOrNull(); }

    Q_INVOKABLE void retry();
    // Today's card header or the no-plan picture.
    Q_INVOKABLE void openPlanSetting();
    Q_INVOKABLE void goStudy();
    Q_INVOKABLE void goReview();
    Q_INVOKABLE void goHistory();
    Q_INVOKABLE void goSearch();
    // An openable report day (its figures as a map).
    Q_INVOKABLE void goReportDetail(const QVariantMap &day);
    Q_INVOKABLE void routeVisible();

    // The flows the invokables start, to await in tests.
    QCoro::Task<void> openPlanSettingNow();
    QCoro::Task<void> goStudyNow();
    QCoro::Task<void> goReviewNow();
    QCoro::Task<void> routeVisibleNow();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void stateChanged();

private:
    enum class Entry { study, review };

    platform::Container *container() const;
    StudyPlanController *controller() const;
    QQuickItem *pageItem() const { return qobject_cast<QQuickItem *>(parent()); }
    std::shared_ptr<platform::Router> appRouter() const;
    void start();
    void stateArrived(const platform::AsyncValue<StudyPlanState> &value);
    QCoro::Task<void> runPlanSetting();
    QCoro::Task<void> confirmResetPlan();
    QCoro::Task<void> preparePlanEntry(Entry entry);

    platform::Container *container_ = nullptr;
    bool started_ = false;
    platform::Subscription<platform::AsyncValue<StudyPlanState>> subscription_;
    platform::AsyncValue<StudyPlanState> state_ = platform::AsyncValue<StudyPlanState>::loading();
    QVariantMap view_;
    PlanReportModel report_;
    platform::Debouncer settings_{kSettingsDebounce};
    bool studyPreparing_ = false;
    bool reviewPreparing_ = false;
};

} // namespace movra::features::plan::study_plan
