/*
 * Turns taps in the reading tab into route pushes, sheets and controller calls. Taps on the
 * search, the shelf, the hero cards and the books pass through signedIn() before the router is
 * used, while the two sheets await a dialog and then commit through the controller. The slots
 * start a coroutine with runAndReport and return at once. The page can be destroyed while a
 * coroutine waits, so those that use it afterwards hold a QPointer, check it and only then ask for
 * the container.
 */
#include "features/reading/presentation/reading_tab_page.h"

#include "features/reading/data/open_book_contents.h"
#include "features/reading/presentation/reading_tab_controller.h"

#include "features/account/account_entry.h"

#include "shared/widgets/app_dialogs.h"

#include "router/app_router_provider.h"
#include "router/nav_mode.h"
#include "router/sentence_params.h"
#include "router/wordbook_params.h"

#include "core/auth/auth_notifier.h"
#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "platform/async/run_and_report.h"
#include "platform/json/json.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"

#include <QPointer>

namespace movra::features::reading {

namespace {

const QString kSearchCourse = QStringLiteral("/reading/search-course");
const QString kCourseCenter = QStringLiteral("/sentence/outside-reading-course");

QString shelfLocation()
{
    // The params type builds the route and its query, so the shelf slot and hero type 2 share one
    // location.
    router::SelectCourseParams params;
    params.courseOrShelf = 2;
    return params.toLocation(params.path());
}

} // namespace

ReadingTabPage::ReadingTabPage(QObject *parent) : QObject(parent) {}

ReadingTabPage::~ReadingTabPage() = default;

void ReadingTabPage::setContainer(platform::Container *container)
{
    container_ = container;
}

void ReadingTabPage::setHooks(ReadingTabPageHooks hooks)
{
    hooks_ = std::move(hooks);
}

// A container that was set wins; otherwise the engine's is looked up on each call, so callers must
// handle null.
platform::Container *ReadingTabPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

// With no container the pupil counts as signed out and gets the prompt. The answer is false even
// if the pupil logs in there, since the login state is not read again: the tap that raised the
// prompt opens nothing, and the next one goes through.
QCoro::Task<bool> ReadingTabPage::signedIn()
{
    platform::Container *scope = container();
    if (scope && scope->read(core::authProvider).isLoggedIn)
        co_return true;
    if (hooks_.showLoginPrompt)
        co_await hooks_.showLoginPrompt(this);
    else
        co_await account::showLoginPrompt(this);
    co_return false;
}

void ReadingTabPage::push(const QString &location)
{
    if (platform::Container *scope = container()) {
        // Completes when the page closes; nothing waits for it.
        router::navigate(*scope->read(router::appRouterProvider), router::NavMode::push, location);
    }
}

// The location is taken by value because the coroutine needs it after the prompt, when a caller's
// temporary would be gone.
QCoro::Task<void> ReadingTabPage::pushWhenSignedIn(QString location)
{
    // Tracks the page across the await; push() is a member call and must not run once the page is
    // destroyed.
    QPointer<ReadingTabPage> alive(this);
    const bool in = co_await signedIn();
    if (alive && in)
        push(location);
}

void ReadingTabPage::openLogin()
{
    push(QStringLiteral("/login"));
}

void ReadingTabPage::openSearch()
{
    platform::runAndReport(pushWhenSignedIn(kSearchCourse));
}

void ReadingTabPage::openShelf()
{
    platform::runAndReport(pushWhenSignedIn(shelfLocation()));
}

void ReadingTabPage::openHero(int type)
{
    platform::runAndReport(openHeroNow(type));
}

QCoro::Task<void> ReadingTabPage::openHeroNow(int type)
{
    if (type == 1) {
        router::PhotoReadingLibraryParams params;
        // This text travels with the route as its disclaimer parameter.
        params.disclaimer = QStringLiteral("免责声明");
        co_await pushWhenSignedIn(params.toLocation(params.path()));
    } else if (type == 2) {
        co_await pushWhenSignedIn(shelfLocation());
    } else if (type == 3) {
        co_await pushWhenSignedIn(kCourseCenter);
    } else {
        // An unknown hero opens nothing, and asks for no login either.
    }
}

void ReadingTabPage::openBook(const QVariantMap &book)
{
    // Parsing happens before any coroutine starts, so a malformed book raises no login prompt.
    TextbookEnglishBean bean;
    try {
        bean = TextbookEnglishBean::fromJson(platform::variantToJson(book));
    } catch (const std::exception &) {
        return; // a book that does not read opens nothing
    }
    platform::runAndReport(openBookNow(std::move(bean)));
}

// The login check comes before the look at stageType, so a signed-out pupil is prompted for a book
// of any stage. With stageType 2, for example, a signed-in pupil passes the check, matches neither
// branch and nothing opens.
QCoro::Task<void> ReadingTabPage::openBookNow(TextbookEnglishBean book)
{
    QPointer<ReadingTabPage> alive(this);
    const bool in = co_await signedIn();
    // alive is tested first because container() reads a member; a page destroyed during the prompt
    // gives null and ends the coroutine below.
    platform::Container *scope = alive ? container() : nullptr;
    if (!in || !scope)
        co_return;
    platform::Router &router = *scope->read(router::appRouterProvider);
    if (book.stageType == 1)
        openBookContents(router, book, false, std::nullopt, QStringLiteral("reading"));
    else if (book.stageType == 3)
        openBookContents(router, book, true);
}

// Static, so nothing of the page is touched after the dialog closes. A dialog that closes without
// a value gives false, the same as one that closes with a false value.
QCoro::Task<bool> ReadingTabPage::showSheet(QString file, QQuickItem *opener)
{
    shared::DialogOptions options;
    options.opener = opener;
    const std::optional<QVariant> closed = co_await shared::AppDialogs::show(
        QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Reading/qml/") + file), {}, std::move(options));
    co_return closed && closed->toBool();
}

void ReadingTabPage::openGradeSheet(QQuickItem *opener)
{
    platform::runAndReport(openGradeSheetNow(opener));
}

void ReadingTabPage::openGradeBookSheet(QQuickItem *opener)
{
    platform::runAndReport(openGradeBookSheetNow(opener));
}

// The choice itself does not come back from the sheet: the sheet answers only yes or no, and
// confirmGrade() takes the grade from the cursor in the controller's state.
QCoro::Task<void> ReadingTabPage::openGradeSheetNow(QQuickItem *opener)
{
    QPointer<ReadingTabPage> alive(this);
    const bool confirmed = co_await showSheet(QStringLiteral("GradeSelectSheet.qml"), opener);
    // Looked up after the sheet has closed, since the page may have gone while it was open.
    platform::Container *scope = alive ? container() : nullptr;
    if (confirmed && scope)
        platform::runAndReport(scope->read(readingTabControllerProvider.notifier()).confirmGrade());
}

// Follows the same steps as the grade sheet, but commits the textbook kind under the cursor.
QCoro::Task<void> ReadingTabPage::openGradeBookSheetNow(QQuickItem *opener)
{
    QPointer<ReadingTabPage> alive(this);
    const bool confirmed = co_await showSheet(QStringLiteral("GradeBookSheet.qml"), opener);
    platform::Container *scope = alive ? container() : nullptr;
    if (confirmed && scope)
        platform::runAndReport(scope->read(readingTabControllerProvider.notifier()).confirmGradeBook());
}

void ReadingTabPage::refreshOnVisible()
{
    platform::runAndReport(refreshOnVisibleNow());
}

// The page is not used after the await, so no QPointer is needed here.
QCoro::Task<void> ReadingTabPage::refreshOnVisibleNow()
{
    platform::Container *scope = container();
    if (!scope)
        co_return;
    try {
        co_await scope->read(readingTabControllerProvider.notifier()).refreshUserHomeReading();
    } catch (...) {
        // A network error already shown to the pupil is not toasted a second time. The exception
        // ends here, so a failed refresh does not reach the awaiting caller.
        if (!core::wasNetworkErrorNotified(std::current_exception()))
            core::AppToast::show(QStringLiteral("刷新失败，已保留阅读内容"));
    }
}

} // namespace movra::features::reading
