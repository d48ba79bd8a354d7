/*
 * Binds the search controller to QML and turns the page's calls into controller operations. Typing
 * restarts a timer on the process clock, whose callback goes through retry to the controller's
 * search; the outcome comes back through the subscription made in watch, which rebuilds the map
 * and emits stateChanged. Controller calls do nothing while that subscription is inactive.
 * Choosing a book first reports the choice and only then opens the book through the router.
 */
#include "features/reading/presentation/search_course_page.h"

#include "features/reading/data/open_book_contents.h"
#include "features/reading/presentation/reading_bean_rows.h"

#include "router/app_router_provider.h"

#include "core/toast/app_toast.h"
#include "platform/async/run_and_report.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"

#include <QPointer>

namespace movra::features::reading {

namespace {

const QString kSearchCoursePath = QStringLiteral("/reading/search-course");

QVariantMap searchCourseStateVariant(const SearchCourseState &state)
{
    const BookTypeResultBean *selected = state.selectedCategory();
    // The selected pointer aims into state.list, so subtracting the start of the list gives the
    // clamped index: a stored 9 over 4 categories is shown as 3. With an empty list the pointer is
    // null, hence the test before the subtraction.
    return QVariantMap{
        {QStringLiteral("list"), readingBeanRows(state.list)},
        {QStringLiteral("selectTopIndex"), state.list.empty() ? 0 : int(selected - state.list.data())},
        {QStringLiteral("loading"), state.loading},
        {QStringLiteral("errorMessage"), state.errorMessage.value_or(QString())},
        {QStringLiteral("books"),
         selected ? readingBeanRows(selected->bookList.value_or(std::vector<TextbookEnglishBean>{})) : QVariantList{}},
    };
}

} // namespace

SearchCoursePage::SearchCoursePage(QObject *parent) : QObject(parent) {}

SearchCoursePage::~SearchCoursePage()
{
    // The timer's callback captures this, so it must not fire after the page is gone.
    stopTimer();
}

void SearchCoursePage::push(platform::Router &router, router::NavMode mode)
{
    // Completes when the page closes; nothing waits for it.
    router::navigate(router, mode, kSearchCoursePath);
}

void SearchCoursePage::setContainer(platform::Container *container)
{
    container_ = container;
    watch();
}

platform::Container *SearchCoursePage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

SearchCourseController *SearchCoursePage::controller() const
{
    platform::Container *scope = container();
    // The provider disposes of its controller with the last watcher, so it is read only while this
    // page is itself a watcher.
    if (!scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(searchCourseControllerProvider.notifier());
}

void SearchCoursePage::componentComplete()
{
    // setContainer may have subscribed already; a second watch would drop that subscription and
    // make a new one.
    if (!subscription_.isActive())
        watch();
}

void SearchCoursePage::watch()
{
    subscription_ = {};
    if (platform::Container *scope = container()) {
        subscription_ = scope->listen(searchCourseControllerProvider, [this](const SearchCourseState &) { readState(); });
        // Fills state_ at once, without waiting for the first change.
        readState();
    }
}

void SearchCoursePage::readState()
{
    if (!subscription_.isActive())
        return;
    state_ = searchCourseStateVariant(subscription_.read());
    emit stateChanged();
}

void SearchCoursePage::stopTimer()
{
    if (timer_ != 0)
        platform::Clock::instance().stopTimer(timer_);
    timer_ = 0;
}

void SearchCoursePage::textChanged(const QString &text)
{
    stopTimer();
    timer_ = platform::Clock::instance().startTimer(kPause, [this, text] {
        // Cleared before the search starts, so searchPending() is false from then on and stopTimer
        // doesn't stop a timer that has already fired.
        timer_ = 0;
        retry(text);
    });
}

void SearchCoursePage::retry(const QString &text)
{
    if (SearchCourseController *owner = controller())
        platform::runAndReport(owner->search(text));
}

void SearchCoursePage::selectTop(int index)
{
    if (SearchCourseController *owner = controller())
        owner->selectTop(index);
}

void SearchCoursePage::selectBook(int index)
{
    platform::runAndReport(selectBookNow(index));
}

QCoro::Task<void> SearchCoursePage::selectBookNow(int index)
{
    SearchCourseController *owner = controller();
    if (!owner)
        co_return;
    // A copy, because category points into its list and must not depend on what the controller
    // publishes later.
    const SearchCourseState state = owner->state();
    const BookTypeResultBean *category = state.selectedCategory();
    if (!category)
        co_return;
    const auto books = category->bookList.value_or(std::vector<TextbookEnglishBean>{});
    if (index < 0 || std::size_t(index) >= books.size())
        co_return;
    const TextbookEnglishBean book = books[std::size_t(index)];
    // A missing autoId counts as 0 and ends here, so the optional dereferenced below holds a
    // value.
    if (book.autoId.value_or(0) <= 0) {
        core::AppToast::show(QStringLiteral("教材信息异常，请重新选择"));
        co_return;
    }
    // The page can be destroyed while the report is awaited. The pointer is tested before
    // container() is called on the page, and keep holds the controller until the coroutine ends.
    QPointer<SearchCoursePage> alive(this);
    const auto keep = owner->retain();
    co_await owner->saveRead(category->autoId, *book.autoId);
    platform::Container *scope = alive ? container() : nullptr;
    if (!scope)
        co_return;
    const qint64 stageType = book.stageType.value_or(0);
    if (stageType == 1 || stageType == 3)
        openBookContents(*scope->read(router::appRouterProvider), book, stageType == 3, QStringLiteral("阅读"));
}

} // namespace movra::features::reading
