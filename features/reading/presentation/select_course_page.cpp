/*
 * Connects the course selection page to its controller and to the router. The route parameters
 * form the key of the provider member that watch subscribes to; a change of that member is turned
 * into state_ and announced with stateChanged. Calls from QML fetch the controller through
 * controller(), which gives null without a container or an active subscription. Operations that
 * wait for a load or for the user's answer run as coroutines holding the page in a QPointer, since
 * it can close in the meantime.
 */
#include "features/reading/presentation/select_course_page.h"

#include "features/reading/data/open_book_contents.h"
#include "features/reading/presentation/reading_bean_rows.h"
#include "features/reading/presentation/search_course_page.h"

#include "shared/widgets/confirm_popup_dialog.h"

#include "router/app_router_provider.h"

#include "core/logger/app_log.h"
#include "platform/async/run_and_report.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"

#include <QPointer>

namespace movra::features::reading {

namespace {

// Passed to QmlAsyncValue::from as the conversion of the data. A missing errorMessage becomes an
// empty string, and isEmpty is worked out from the same state as the lists beside it.
QVariantMap selectCourseStateVariant(const SelectCourseState &state)
{
    return QVariantMap{
        {QStringLiteral("courseOrShelf"), state.courseOrShelf},
        {QStringLiteral("originAllDataList"), readingBeanRows(state.originAllDataList)},
        {QStringLiteral("leftNavList"), readingBeanRows(state.leftNavList)},
        {QStringLiteral("contentNavList"), readingBeanRows(state.contentNavList)},
        {QStringLiteral("stageType"), state.stageType},
        {QStringLiteral("contentList"), readingBeanRows(state.contentList)},
        {QStringLiteral("shelfList"), readingBeanRows(state.shelfList)},
        {QStringLiteral("selectTopIndex"), state.selectTopIndex},
        {QStringLiteral("leftNavIndex"), state.leftNavIndex},
        {QStringLiteral("contentNavIndex"), state.contentNavIndex},
        {QStringLiteral("showStatus"), state.showStatus},
        {QStringLiteral("loadingData"), state.loadingData},
        {QStringLiteral("shelfDataLoading"), state.shelfDataLoading},
        {QStringLiteral("deleteShelfIndex"), state.deleteShelfIndex},
        {QStringLiteral("errorMessage"), state.errorMessage.value_or(QString())},
        {QStringLiteral("isEmpty"), state.isEmpty()},
    };
}

} // namespace

SelectCoursePage::SelectCoursePage(QObject *parent) : QObject(parent) {}

SelectCoursePage::~SelectCoursePage() = default;

void SelectCoursePage::push(platform::Router &router)
{
    router::SelectCourseParams params;
    // Tab 2 makes the page start on the bookshelf; the other parameters keep their defaults.
    params.courseOrShelf = 2;
    // Completes when the page closes; nothing waits for it.
    router::navigate(router, router::NavMode::push, params.toLocation(params.path()));
}

void SelectCoursePage::setContainer(platform::Container *container)
{
    container_ = container;
    // Subscribes at once, even before the component is complete; componentComplete then finds the
    // subscription active and leaves it alone.
    watch();
}

void SelectCoursePage::setHooks(SelectCoursePageHooks hooks)
{
    hooks_ = std::move(hooks);
}

void SelectCoursePage::setRouteParams(const QVariant &params)
{
    // A variant that can't be converted gives default parameters. Equal parameters end below, so
    // setting the same route again doesn't drop the subscription and the loaded data with it.
    const auto next = params.value<router::SelectCourseParams>();
    if (next == params_)
        return;
    params_ = next;
    emit routeParamsChanged();
    // Before completion the parameters are only stored, so setting them doesn't start a load for a
    // page still being created.
    if (complete_)
        watch();
}

SelectCourseKey SelectCoursePage::key() const
{
    // Built from the route and not from the tab now shown: switching tabs changes the state inside
    // the member, not which member the page watches.
    return {params_.courseOrShelf, params_.kindId};
}

int SelectCoursePage::courseOrShelf() const
{
    // Once data is held, the tab comes from the state, which follows changeCourseOrShelf. Until
    // then the route's value is the answer.
    if (subscription_.isActive()) {
        if (const SelectCourseState *data = controller() ? controller()->state().valueOrNull() : nullptr)
            return int(data->courseOrShelf);
    }
    return int(params_.courseOrShelf);
}

platform::Container *SelectCoursePage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

SelectCourseController *SelectCoursePage::controller() const
{
    platform::Container *scope = container();
    if (!scope || !subscription_.isActive())
        return nullptr;
    // Uses the same key as watch, and only while subscribed, because a member is gone with its
    // last watcher.
    return &scope->read(selectCourseControllerProvider(key()).notifier());
}

void SelectCoursePage::componentComplete()
{
    complete_ = true;
    if (!subscription_.isActive())
        watch();
}

void SelectCoursePage::watch()
{
    // Dropped first, so that without a container the page ends with no subscription instead of
    // keeping the one for the former key.
    subscription_ = {};
    if (platform::Container *scope = container()) {
        subscription_ = scope->listen(selectCourseControllerProvider(key()),
                                      [this](const platform::AsyncValue<SelectCourseState> &) { readState(); });
        readState();
    }
}

void SelectCoursePage::readState()
{
    if (!subscription_.isActive())
        return;
    state_ = shared::QmlAsyncValue::from(subscription_.read(), selectCourseStateVariant);
    emit stateChanged();
}

void SelectCoursePage::changeCourseOrShelf(int courseOrShelf)
{
    if (SelectCourseController *owner = controller())
        platform::runAndReport(owner->changeCourseOrShelf(courseOrShelf));
}

void SelectCoursePage::clickClass(int level, int index)
{
    if (SelectCourseController *owner = controller())
        owner->clickClass(level, index);
}

void SelectCoursePage::reload()
{
    if (SelectCourseController *owner = controller())
        platform::runAndReport(owner->reload());
}

void SelectCoursePage::retryBuild(const QJSValue &done)
{
    // The lambda captures nothing and takes the page and the callback as parameters. A coroutine
    // keeps its parameters in its own frame, whereas captures would be destroyed with this
    // temporary lambda at the first suspension.
    [](QPointer<SelectCoursePage> page, QJSValue answer) -> QCoro::Task<void> {
        bool built = false;
        if (platform::Container *scope = page ? page->container() : nullptr) {
            const auto &member = selectCourseControllerProvider(page->key());
            // Invalidated first, so that the future awaited below belongs to a new build and not
            // to the one that failed.
            scope->invalidate(member);
            try {
                co_await scope->readFuture(member);
                built = true;
            } catch (...) {
                core::AppLog::operationFailed("SelectCourseController", "build", std::current_exception());
            }
        }
        // The page is tested again because it may have closed during the build. Without a
        // container nothing is built and the callback gets false.
        if (page && answer.isCallable())
            answer.call({QJSValue(built)});
    }(this, done);
}

void SelectCoursePage::refreshShelf(const QJSValue &done)
{
    [](QPointer<SelectCoursePage> page, QJSValue answer) -> QCoro::Task<void> {
        bool refreshed = false;
        if (SelectCourseController *owner = page ? page->controller() : nullptr) {
            // Keeps the controller until the coroutine ends, even if the page closes and its
            // subscription goes during the request.
            const auto keep = owner->retain();
            try {
                co_await owner->refreshShelf();
                refreshed = true;
            } catch (...) {
                core::AppLog::operationFailed("SelectCourseController", "refreshShelf", std::current_exception());
            }
        }
        if (page && answer.isCallable())
            answer.call({QJSValue(refreshed)});
    }(this, done);
}

void SelectCoursePage::deleteShelfItem(int index)
{
    platform::runAndReport(deleteShelfItemNow(index));
}

QCoro::Task<void> SelectCoursePage::deleteShelfItemNow(int index)
{
    SelectCourseController *owner = controller();
    // The index is a position in the shelf, so no deletion starts without data or while the shelf
    // is being loaded and may be replaced.
    if (!owner || !owner->state().valueOrNull() || owner->state().valueOrNull()->shelfDataLoading)
        co_return;
    // The mark is set before the question is asked and is what ties the two steps together:
    // confirmDeleteShelfItem takes no index and deletes the marked entry.
    owner->deleteShelfItem(index);
    QPointer<SelectCoursePage> alive(this);
    std::optional<bool> confirmed;
    // A hook, when set, answers in place of the dialog.
    if (hooks_.confirmDelete) {
        confirmed = co_await hooks_.confirmDelete();
    } else {
        shared::ConfirmOptions options;
        options.width = 300;
        options.confirmLabel = QStringLiteral("确认");
        confirmed = co_await shared::ConfirmPopupDialog::show(QStringLiteral("提示"), QStringLiteral("确认要删除吗？"),
                                                              std::move(options));
    }
    // Looked up again and not reused: while the question was open the page may have closed, or a
    // new route may have moved it to another member.
    owner = alive ? controller() : nullptr;
    if (!owner)
        co_return;
    // The answer is optional, and an empty one doesn't equal true, so it clears the mark just as a
    // refusal does.
    if (confirmed == true)
        co_await owner->confirmDeleteShelfItem();
    else
        owner->quitPopupClose();
}

void SelectCoursePage::open(const TextbookEnglishBean &book, bool isOutsideReading)
{
    if (platform::Container *scope = container())
        openBookContents(*scope->read(router::appRouterProvider), book, isOutsideReading);
}

void SelectCoursePage::openCatalogueBook(int index)
{
    SelectCourseController *owner = controller();
    const SelectCourseState *data = owner ? owner->state().valueOrNull() : nullptr;
    // Indexes arrive from QML unchecked; the sign is tested before the cast to an unsigned type.
    if (!data || data->loadingData || index < 0 || std::size_t(index) >= data->contentList.size())
        return;
    const TextbookEnglishBean book = data->contentList[std::size_t(index)];
    const qint64 stageType = book.stageType.value_or(0);
    // In the catalogue stageType decides: 1 opens the book without the outside-reading flag, 3
    // with it. A missing value reads as 0 and opens nothing.
    if (stageType == 1 || stageType == 3)
        open(book, stageType == 3);
}

void SelectCoursePage::openShelfBook(int index)
{
    SelectCourseController *owner = controller();
    const SelectCourseState *data = owner ? owner->state().valueOrNull() : nullptr;
    if (!data || data->shelfDataLoading || index < 0 || std::size_t(index) >= data->shelfList.size())
        return;
    const TextbookEnglishBean book = data->shelfList[std::size_t(index)];
    const qint64 kind = book.readKindType.value_or(0);
    // Shelf entries go by readKindType, where outside reading is 2 and not 3 as in the catalogue.
    // Kind 1 opens without the flag; 3 or a missing value opens nothing.
    if (kind == 1 || kind == 2)
        open(book, kind == 2);
}

void SelectCoursePage::openSearch()
{
    // The search replaces this page in the navigation stack, so going back from it doesn't return
    // here.
    if (platform::Container *scope = container())
        SearchCoursePage::push(*scope->read(router::appRouterProvider), router::NavMode::replace);
}

} // namespace movra::features::reading
