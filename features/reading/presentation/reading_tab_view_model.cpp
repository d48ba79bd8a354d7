/*
 * Presents the controller's state to QML and passes the views' actions back to it. watch()
 * subscribes to the login state and the controller; each change runs readSignedIn() or
 * readState(), which refresh the cached values and emit signals. The books are kept apart from the
 * rest of the state so that their signal fires only when they differ. Actions reach the controller
 * through controller(), which gives null until a subscription is active, so earlier calls do
 * nothing.
 */
#include "features/reading/presentation/reading_tab_view_model.h"

#include "features/reading/presentation/reading_bean_rows.h"

#include "shared/utils/restricted_rich_text.h"

#include "core/config/app_config.h"
#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "platform/async/run_and_report.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"

#include <QPointer>

namespace movra::features::reading {

namespace {

// The hero items, each with its description as restricted rich text.
QVariantList heroRows(const std::vector<ReadHomeResultItemBean> &items)
{
    QVariantList rows;
    rows.reserve(static_cast<qsizetype>(items.size()));
    for (const ReadHomeResultItemBean &item : items) {
        QVariantMap row = item.toVariantMap();
        // A missing description becomes an empty string, so the key is present in each row and the
        // view needs no null check.
        row.insert(QStringLiteral("descriptionHtml"),
                   shared::restrictDisclaimerRichText(item.description.value_or(QString())));
        rows.push_back(row);
    }
    return rows;
}

QVariant bookRows(const std::vector<TextbookEnglishBean> &books)
{
    return readingBeanRows(books);
}

void logReadingTabFailure(const char *step, std::exception_ptr error)
{
    core::AppLog::warning(QStringLiteral("reading tab: %1 failed: %2")
                              .arg(QLatin1String(step), core::errorText(error)));
}

} // namespace

// Flattens the state into the map QML reads. The shelf and the classify list go out as counts
// only, and displayBookList is left out because readState() publishes it separately.
QVariantMap readingTabStateVariant(const ReadingTabState &state)
{
    return QVariantMap{
        {QStringLiteral("isLogin"), state.isLogin},
        {QStringLiteral("heroes"), heroRows(state.readHomeList)},
        {QStringLiteral("classifyCount"), static_cast<int>(state.readClassifyList.size())},
        {QStringLiteral("modules"), readingBeanRows(state.menuList)},
        {QStringLiteral("activeModuleIndex"), state.activeModuleIndex},
        {QStringLiteral("shelfCount"), static_cast<int>(state.shelfList.size())},
        {QStringLiteral("stages"), readingBeanRows(state.readBookList)},
        {QStringLiteral("menuIndex"), state.menuIndex},
        {QStringLiteral("currentGradeBook"), state.currentGradeBook},
        {QStringLiteral("currentGradeLabel"), state.currentGradeLabel},
        {QStringLiteral("gradeList"), readingBeanRows(state.gradeList)},
        {QStringLiteral("gradeIndex"), state.gradeIndex},
        {QStringLiteral("gradeItemIndex"), state.gradeItemIndex},
        {QStringLiteral("gradeBookList"), readingBeanRows(state.gradeBookList)},
        {QStringLiteral("bookGradeIndex"), state.bookGradeIndex},
    };
}

QString ReadingTabViewModel::gradeBookPictureUrl()
{
    QString host = core::staticResourceUrl();
    // Strips all trailing slashes so the path joins with exactly one: a host ending in two slashes
    // loses both before the path is added. A host that is empty, or made of slashes alone, gives
    // an empty URL instead of a bare path.
    while (host.endsWith(u'/'))
        host.chop(1);
    return host.isEmpty() ? QString() : host + QStringLiteral("/app/read/home/book_new.png");
}

ReadingTabViewModel::ReadingTabViewModel(QObject *parent) : QObject(parent) {}

ReadingTabViewModel::~ReadingTabViewModel() = default;

// Subscribes at once, replacing any earlier subscriptions, so it works before or after the
// component completes.
void ReadingTabViewModel::setContainer(platform::Container *container)
{
    container_ = container;
    watch();
}

platform::Container *ReadingTabViewModel::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

// The result can be null, so each caller checks it. An active subscription is required, which
// keeps an action from reaching the controller before this object watches it.
ReadingTabController *ReadingTabViewModel::controller() const
{
    platform::Container *scope = container();
    if (!scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(readingTabControllerProvider.notifier());
}

// If setContainer() has already subscribed, that subscription is kept; otherwise this is where
// watching starts.
void ReadingTabViewModel::componentComplete()
{
    if (!subscription_.isActive())
        watch();
}

void ReadingTabViewModel::watch()
{
    // Both old subscriptions are dropped before the container is looked up, so no callback from a
    // previous container can arrive among the new ones.
    subscription_ = {};
    auth_ = {};
    platform::Container *scope = container();
    if (!scope)
        return;
    auth_ = scope->listen(core::authProvider, [this](const core::AuthState &) { readSignedIn(); });
    // Read directly after subscribing, so the property holds the current login state without
    // waiting for a change.
    readSignedIn();
    subscription_ = scope->listen(readingTabControllerProvider,
                                  [this](const platform::AsyncValue<ReadingTabState> &) { readState(); });
    readState();
}

void ReadingTabViewModel::readSignedIn()
{
    // Without an active subscription the pupil counts as signed out.
    const bool in = auth_.isActive() && auth_.read().isLoggedIn;
    if (in == signedIn_)
        return;
    signedIn_ = in;
    emit signedInChanged();
}

void ReadingTabViewModel::readState()
{
    if (!subscription_.isActive())
        return;
    const auto &value = subscription_.read();
    state_ = shared::QmlAsyncValue::from(value, readingTabStateVariant);
    // The books only when they changed: a new list makes the grid anew.
    std::optional<platform::AsyncValue<std::vector<TextbookEnglishBean>>> books;
    if (const ReadingTabState *data = value.valueOrNull())
        books = data->displayBookList;
    // booksRead_ makes the first read count as new even without data: books and shownBooks_ are
    // then both empty and would compare equal, and booksChanged would not be emitted.
    const bool newBooks = !booksRead_ || books != shownBooks_;
    if (newBooks) {
        booksRead_ = true;
        shownBooks_ = std::move(books);
        books_ = shownBooks_ ? shared::QmlAsyncValue::from(*shownBooks_, bookRows) : shared::QmlAsyncValue{};
    }
    // Emitted after state_ and books_ are both updated, so a handler of either signal sees values
    // from the same read.
    emit stateChanged();
    if (newBooks)
        emit booksChanged();
}

void ReadingTabViewModel::switchModule(int index)
{
    if (ReadingTabController *owner = controller())
        platform::runAndReport(owner->switchModule(index));
}

// The controller changes the menu synchronously, so there is no task to run or report here.
void ReadingTabViewModel::menuChange(int index)
{
    if (ReadingTabController *owner = controller())
        owner->handleMenuChange(index);
}

void ReadingTabViewModel::chooseGrade(int groupIndex, int itemIndex)
{
    if (ReadingTabController *owner = controller())
        owner->chooseGrade(groupIndex, itemIndex);
}

void ReadingTabViewModel::chooseGradeBook(int index)
{
    if (ReadingTabController *owner = controller())
        owner->chooseGradeBook(index);
}

void ReadingTabViewModel::retryPage()
{
    if (ReadingTabController *owner = controller())
        platform::runAndReport(owner->retryPage());
}

void ReadingTabViewModel::retryPanel()
{
    if (ReadingTabController *owner = controller())
        platform::runAndReport(owner->retryPanel());
}

// Tells `done` true after a successful refresh and false after a failure or without a controller,
// so the view can end its indicator in each case. The failure is logged here and goes no further.
void ReadingTabViewModel::refresh(const QJSValue &done)
{
    // The lambda captures nothing: it is a temporary, and captures would be gone after the first
    // suspension. Parameters are copied into the coroutine's frame and last until it ends.
    [](QPointer<ReadingTabViewModel> model, QJSValue answer) -> QCoro::Task<void> {
        bool refreshed = false;
        if (ReadingTabController *owner = model ? model->controller() : nullptr) {
            // Holds the controller for the length of the await, even if this view model and its
            // subscription go away meanwhile.
            const auto keep = owner->retain();
            try {
                co_await owner->refresh();
                refreshed = true;
            } catch (...) {
                logReadingTabFailure("refresh", std::current_exception());
            }
        }
        // The view model is checked again after the await; if it was destroyed, the callback is
        // not called.
        if (model && answer.isCallable())
            answer.call({QJSValue(refreshed)});
    }(this, done);
}

} // namespace movra::features::reading
