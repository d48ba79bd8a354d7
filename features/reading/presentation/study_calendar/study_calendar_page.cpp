/*
 * Connects the calendar's controller to QML. Once a container and params are known, watch()
 * subscribes to the controller for those params, and each change runs readState(), which turns the
 * state into a plain map and emits stateChanged. Calls from QML go the other way: controller()
 * finds the watched controller, and day and month changes run through runChange(), which turns a
 * failure into a toast. Without a subscription the page shows a loading value and the calls do
 * nothing.
 */
#include "features/reading/presentation/study_calendar/study_calendar_page.h"

#include "features/reading/presentation/study_calendar/study_calendar_controller.h"

#include "features/wordbook/wordbook_entry.h"

#include "core/network/network_error_toast.h"
#include "platform/async/clock.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "router/app_router_provider.h"

#include <QPointer>

namespace movra::features::reading::study_calendar {

QString calendarMeaningLine(const CalendarUserStudyBean &word)
{
    const QStringList meanings = word.wordTranslateList.value_or(QStringList{});
    if (meanings.isEmpty())
        return QStringLiteral(" ");
    // A list shorter than three is taken as it is, since mid() stops at the end.
    return meanings.mid(0, 3).join(QLatin1Char(' '));
}

QVariantMap studyCalendarStateVariant(const StudyCalendarState &state)
{
    QVariantMap infoMap;
    const QMap<QString, QString> info = state.studyInfoMap();
    for (auto it = info.begin(); it != info.end(); ++it)
        infoMap.insert(it.key(), it.value());
    QVariantList words;
    // Keeps the order and length of currentWordList(), because openWordNow() uses the view's index
    // on that same list; skipping a word here would open the wrong one.
    for (const CalendarUserStudyBean &word : state.currentWordList()) {
        words.append(QVariantMap{{QStringLiteral("wordName"), word.wordName.value_or(QString())},
                                 {QStringLiteral("meanings"), calendarMeaningLine(word)},
                                 {QStringLiteral("wordsBasicId"), word.wordsBasicId.value_or(0)}});
    }
    // Reads the given number member of the day's data, with 0 both when no day is loaded and when
    // the number is absent.
    const auto count = [&state](auto member) { return state.studyData ? ((*state.studyData).*member).value_or(0) : 0; };
    return QVariantMap{{QStringLiteral("year"), state.year},
                       {QStringLiteral("month"), state.month},
                       {QStringLiteral("selectedDay"), state.selectedDay},
                       {QStringLiteral("tabIndex"), state.tabIndex},
                       {QStringLiteral("dayLoading"), state.dayLoading},
                       {QStringLiteral("studyNum"), count(&CalendarStudyBean::studyNum)},
                       {QStringLiteral("reviewNum"), count(&CalendarStudyBean::reviewNum)},
                       {QStringLiteral("infoMap"), infoMap},
                       {QStringLiteral("words"), words}};
}

StudyCalendarPage::StudyCalendarPage(QObject *parent) : QObject(parent) {}

StudyCalendarPage::~StudyCalendarPage() = default;

QCoro::Task<void> StudyCalendarPage::push(platform::Router &router, const router::StudyCalendarParams &params)
{
    co_await params.push(router);
}

void StudyCalendarPage::setContainer(platform::Container *container)
{
    // Kept as a plain pointer, so the container has to outlive its use here. Watching starts at
    // once if params are set, even before componentComplete().
    container_ = container;
    watch();
}

QVariant StudyCalendarPage::routeParams() const
{
    return params_ ? QVariant::fromValue(*params_) : QVariant();
}

void StudyCalendarPage::setRouteParams(const QVariant &params)
{
    // A value of another type is ignored and the former params stay.
    if (params.canConvert<router::StudyCalendarParams>())
        setParams(params.value<router::StudyCalendarParams>());
}

void StudyCalendarPage::setParams(const router::StudyCalendarParams &params)
{
    // Equal params keep the running subscription. An unset optional equals no value, so the first
    // params always pass.
    if (params_ == params)
        return;
    params_ = params;
    // QML sets properties before componentComplete(), so early params are only stored. Code that
    // creates the page without QML has to call componentComplete(), or setContainer() after the
    // params, to start watching.
    if (complete_)
        watch();
    emit routeParamsChanged();
}

QString StudyCalendarPage::today() const
{
    return studyCalendarDateTextAt(platform::Clock::instance().epochMs());
}

platform::Container *StudyCalendarPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

StudyCalendarController *StudyCalendarPage::controller() const
{
    platform::Container *scope = container();
    // Requiring a live subscription means read() meets a controller that already has a watcher,
    // instead of building an auto-disposed one that nobody holds.
    if (!scope || !subscription_.isActive() || !params_)
        return nullptr;
    return &scope->read(studyCalendarControllerProvider(*params_).notifier());
}

void StudyCalendarPage::componentComplete()
{
    complete_ = true;
    // setContainer() may have subscribed already; a second watch would only repeat that work.
    if (!subscription_.isActive())
        watch();
}

void StudyCalendarPage::watch()
{
    // The old subscription is dropped first, so it also ends when there is no container or params
    // to watch next.
    subscription_ = {};
    platform::Container *scope = container();
    if (scope && params_) {
        subscription_ = scope->listen(studyCalendarControllerProvider(*params_),
                                      [this](const platform::AsyncValue<StudyCalendarState> &) { readState(); });
    }
    // Read once directly, so that bindings get the present value, or loading, without waiting for
    // a callback.
    readState();
}

const StudyCalendarState *StudyCalendarPage::shownData() const
{
    if (!subscription_.isActive())
        return nullptr;
    const auto &value = subscription_.read();
    // A settled error hides older data, while a reload after an error shows it again if the value
    // still carries it. The pointer is for immediate use and must not be kept across a state
    // change.
    return value.hasError() && !value.isLoading() ? nullptr : value.valueOrNull();
}

void StudyCalendarPage::readState()
{
    state_ = subscription_.isActive()
        ? shared::QmlAsyncValue::from(subscription_.read(), studyCalendarStateVariant)
        : shared::QmlAsyncValue::from(platform::AsyncValue<StudyCalendarState>::loading(), studyCalendarStateVariant);
    emit stateChanged();
}

void StudyCalendarPage::retry()
{
    if (platform::Container *scope = container(); scope && params_ && subscription_.isActive())
        scope->invalidate(studyCalendarControllerProvider(*params_));
}

void StudyCalendarPage::changeTab(int index)
{
    if (StudyCalendarController *shown = controller())
        shown->changeTab(index);
}

QCoro::Task<void> StudyCalendarPage::runChange(QCoro::Task<void> change)
{
    // The page can be destroyed during the await, so nothing after it touches members, and a
    // closed page raises no toast. The failure ends here, which lets the callers finish normally.
    QPointer<StudyCalendarPage> self(this);
    try {
        co_await std::move(change);
    } catch (...) {
        if (self)
            core::toastUnlessNotified(std::current_exception());
    }
}

QCoro::Task<void> StudyCalendarPage::changeDayNow(QString dateText)
{
    StudyCalendarController *shown = controller();
    if (!shown)
        co_return;
    // Held in this coroutine's frame until the change ends, so the controller stays even if the
    // page closes or gets other params.
    const auto keep = shown->retain();
    // A QCoro task starts as soon as it is created, before runChange() enters its try block; a
    // failure is stored in the task and thrown at the await inside it.
    co_await runChange(shown->changeDay(std::move(dateText)));
}

QCoro::Task<void> StudyCalendarPage::shiftMonthNow(int delta)
{
    StudyCalendarController *shown = controller();
    if (!shown)
        co_return;
    const auto keep = shown->retain();
    co_await runChange(shown->shiftMonth(delta));
}

QCoro::Task<void> StudyCalendarPage::openWordNow(int index)
{
    const StudyCalendarState *data = shownData();
    platform::Container *scope = container();
    if (!data || !scope)
        co_return;
    const std::vector<CalendarUserStudyBean> words = data->currentWordList();
    // The list may have changed since the view drew it, so the index is checked against the
    // present one.
    if (index < 0 || index >= static_cast<int>(words.size()))
        co_return;
    const qint64 wordId = words[static_cast<std::size_t>(index)].wordsBasicId.value_or(0);
    // The shared pointer keeps the router alive until the opening has finished.
    const std::shared_ptr<platform::Router> router = scope->read(router::appRouterProvider);
    if (!router)
        co_return;
    co_await wordbook::openWordLearning(*router,
                                        wordbook::WordLearningParamsFactory::singleWord(QString::fromUtf8(kWordTitle), wordId));
}

} // namespace movra::features::reading::study_calendar

#include "moc_study_calendar_page.cpp"
