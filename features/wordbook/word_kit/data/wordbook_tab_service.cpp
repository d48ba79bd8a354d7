/*
 * Turns taps on the wordbook home into pushed routes, dialogs and toasts. The usual path is that
 * checkBook rejects an unusable book with a toast, guardLogin runs the action or shows the login
 * prompt, and the action fills a parameter record and hands its location to openPage. Whatever
 * lies outside the home goes through hooks_, and an empty hook makes its step do nothing. Unit
 * study alone waits for its page to close, so that navigateToUnitStudy can ask the home controller
 * for new figures; busy_ covers that whole time, as accountsOpen_ does for the account dropdown.
 */
#include "features/wordbook/word_kit/data/wordbook_tab_service.h"

#include "features/wordbook/word_kit/presentation/providers/wordbook_home_controller.h"
#include "features/wordbook/word_kit/presentation/providers/wordbook_home_providers.h"

#include "features/account/account_entry.h"

#include "core/auth/current_account_provider.h"
#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "core/user/user_storage.h"
#include "router/app_router_provider.h"
#include "router/wordbook_params.h"
#include "shared/widgets/confirm_popup_dialog.h"

namespace movra::features::wordbook {

namespace {

// The toast constants are char pointers to Chinese text, so they have to be decoded as UTF-8; a
// Latin-1 conversion would garble them.
QString wordbookTabText(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// The lambdas keep a reference to `container`, so it must outlive the hooks and any service built
// with them. The router is read once, here, whereas the account entry points receive the container
// at each call.
WordbookTabHooks WordbookTabHooks::forApplication(platform::Container &container)
{
    WordbookTabHooks hooks;
    hooks.push = pushOn(container.read(router::appRouterProvider));
    hooks.showLoginPrompt = [](QObject *view) { return account::showLoginPrompt(view); };
    hooks.confirm = [](QString title, QString message, QString confirmLabel) {
        shared::ConfirmOptions options;
        options.confirmLabel = std::move(confirmLabel);
        return shared::ConfirmPopupDialog::show(std::move(title), std::move(message), std::move(options));
    };
    hooks.openAccountDropdown = [&container](QQuickItem *anchor) {
        return account::openAccountDropdown(container, anchor);
    };
    hooks.resolvePromotionSource = [&container] { return account::resolvePromotionSource(container); };
    return hooks;
}

WordbookTabService::WordbookTabService(platform::Container &container, WordbookTabHooks hooks)
    : container_(container), hooks_(std::move(hooks))
{}

// Read afresh at each call, so a login or logout between two taps counts at once.
bool WordbookTabService::isLoggedIn() const
{
    return container_.read(core::authProvider).isLoggedIn;
}

// `action` is taken by value because the lambdas passed in are coroutines whose captures live in
// the closure, not in their own frame; this parameter keeps the closure alive until the awaited
// action ends. The action is not run after a login prompt, so the user has to tap again.
QCoro::Task<void> WordbookTabService::guardLogin(QObject *view, std::function<QCoro::Task<void>()> action)
{
    if (isLoggedIn()) {
        auto acting = action();
        co_await std::move(acting);
        co_return;
    }
    if (hooks_.showLoginPrompt) {
        auto prompting = hooks_.showLoginPrompt(view);
        co_await std::move(prompting);
    }
}

// A missing id counts as 0 and fails like any value below 1. A book with autoId 12 and no
// stageType passes with needsStage false and is rejected with needsStage true. Callers dereference
// these optionals without a further test, so they must stop when this returns false.
bool WordbookTabService::checkBook(const TextbookEnglishBean &book, bool needsStage)
{
    const bool valid = book.autoId.value_or(0) >= 1 && (!needsStage || book.stageType.value_or(0) >= 1);
    if (!valid)
        core::AppToast::show(wordbookTabText(kInvalidBookToast));
    return valid;
}

void WordbookTabService::openPage(const QString &location)
{
    if (hooks_.push)
        hooks_.push(location); // completes when the page pops; nothing waits for it
}

QCoro::Task<void> WordbookTabService::openCourseStudy(QObject *view, TextbookEnglishBean book, BookHaveUnitBean units)
{
    // The book is checked inside the action here, so a logged-out user gets the login prompt and
    // not the toast about a bad book. The actions that check before guardLogin have it the other
    // way round.
    auto action = [this, book, units]() -> QCoro::Task<void> {
        if (!checkBook(book, false))
            co_return;
        router::BookContentsRouteParams params;
        params.bookId = *book.autoId;
        params.dataType = router::BookContentsDataType::textbook;
        // The list is itself optional: a missing or empty list, or a first entry without a name,
        // gives an empty page name.
        const auto &titles = units.titleDataList;
        params.name = titles && !titles->empty() ? titles->front().titleName.value_or(QString()) : QString();
        params.disclaimer = units.disclaimer.value_or(QString());
        openPage(params.toLocation(params.path()));
    };
    auto guarded = guardLogin(view, std::move(action));
    co_await std::move(guarded);
}

// Opens the review page only when today's figures show something to review. The provider's state
// decides how they are obtained: a loading one is awaited, a failed one goes to the catch, and a
// finished one is used as it stands.
QCoro::Task<void> WordbookTabService::openUnitReview(QObject *view, TextbookEnglishBean book)
{
    if (!checkBook(book, true))
        co_return;
    QPointer<QObject> alive(view);
    auto action = [this, alive, book]() -> QCoro::Task<void> {
        const auto params = wordbookHomeParamsOf(book);
        const auto &provider = wordbookTodayReviewProvider(*params);
        auto review = container_.read(provider);
        std::optional<TodayHomeReviewBean> today;
        try {
            if (review.isLoading()) {
                // Still loading: decide on the value it brings.
                auto waiting = container_.readFuture(provider);
                today = co_await std::move(waiting);
                // The wait may outlast the home, and a value that arrives after the view is gone
                // must not open a page.
                if (!alive)
                    co_return;
            } else if (review.hasError()) {
                // Rethrowing sends a stored error through the same catch as a failed wait, so both
                // end in a toast with the user-facing message.
                std::rethrow_exception(review.error());
            } else if (const auto *value = review.valueOrNull()) {
                today = *value;
            }
        } catch (...) {
            core::AppToast::show(core::userFacingErrorMessage(std::current_exception()));
            co_return;
        }
        // No value, a missing dayTab and a dayTab of 0 all count as nothing to review; a dayTab of
        // 3 goes on to the page.
        if (!today || today->dayTab.value_or(0) == 0) {
            core::AppToast::show(wordbookTabText(kNoReviewToast));
            co_return;
        }
        router::UnitReviewParams target;
        target.bookId = *book.autoId;
        target.bookType = *book.stageType;
        openPage(target.toLocation(target.path()));
    };
    auto guarded = guardLogin(view, std::move(action));
    co_await std::move(guarded);
}

// Taps are ignored from the first accepted one until the awaited page or login prompt completes.
// busy_ is set before the first await, so a second tap cannot slip in between.
QCoro::Task<void> WordbookTabService::openUnitStudy(QObject *view, TextbookEnglishBean book)
{
    if (!checkBook(book, true) || busy_ || !view)
        co_return;
    busy_ = true;
    QPointer<QObject> alive(view);
    // Catching everything lets control reach the reset of busy_ below; an exception leaving this
    // coroutine would keep unit study blocked for the life of the service.
    try {
        // Taken before the page opens, to be compared with the account signed in when it closes.
        const std::optional<QString> account = container_.read(core::currentAccountProvider);
        if (!isLoggedIn()) {
            if (hooks_.showLoginPrompt) {
                auto prompting = hooks_.showLoginPrompt(view);
                co_await std::move(prompting);
            }
        } else {
            auto navigating = navigateToUnitStudy(alive, std::move(book), account);
            co_await std::move(navigating);
        }
    } catch (...) {
        if (alive)
            core::AppToast::show(wordbookTabText(kUnitStudyFailedToast));
    }
    busy_ = false;
}

// Expects a book that passed checkBook with needsStage, since both ids are dereferenced unchecked.
// Unlike openPage, it awaits the push, because the refresh has to come after the study.
QCoro::Task<void> WordbookTabService::navigateToUnitStudy(QPointer<QObject> view, TextbookEnglishBean book,
                                                          std::optional<QString> account)
{
    router::UnitStudyParams params;
    params.bookId = *book.autoId;
    params.bookType = *book.stageType;
    params.title = book.bookName.value_or(QString());
    if (!hooks_.push)
        co_return;
    auto pushed = hooks_.push(params.toLocation(params.path()));
    co_await std::move(pushed);
    // The page closed: show the progress it made, unless the home is gone
    // or another account is signed in now.
    if (!view || container_.read(core::currentAccountProvider) != account)
        co_return;
    // Only a controller that already exists is refreshed; without one there are no displayed
    // figures to bring up to date.
    if (container_.exists(wordbookHomeControllerProvider))
        container_.read(wordbookHomeControllerProvider.notifier()).refreshBookInfo();
}

QCoro::Task<void> WordbookTabService::openLearningRecord(QObject *view, TextbookEnglishBean book, qint64 tabIndex)
{
    if (!checkBook(book, false))
        co_return;
    auto action = [this, book, tabIndex]() -> QCoro::Task<void> {
        router::LearnRecordParams params;
        params.bookId = *book.autoId;
        params.title = book.bookName.value_or(QString());
        // Passed through unchanged, so the page receives the default of -1 when the caller names
        // no tab.
        params.tabIndex = tabIndex;
        openPage(params.toLocation(params.path()));
        // Nothing is awaited in this lambda, so the co_return is what makes it a coroutine that
        // returns the Task guardLogin expects.
        co_return;
    };
    auto guarded = guardLogin(view, std::move(action));
    co_await std::move(guarded);
}

QCoro::Task<void> WordbookTabService::openHeatmap(QObject *view, TextbookEnglishBean book)
{
    if (!checkBook(book, false))
        co_return;
    auto action = [this, book]() -> QCoro::Task<void> {
        router::FrequencyHeatmapParams params;
        params.bookId = *book.autoId;
        openPage(params.toLocation(params.path()));
        co_return;
    };
    auto guarded = guardLogin(view, std::move(action));
    co_await std::move(guarded);
}

QCoro::Task<void> WordbookTabService::clearRecord(QObject *view)
{
    QPointer<QObject> alive(view);
    auto action = [this, alive]() -> QCoro::Task<void> {
        if (!hooks_.confirm)
            co_return;
        auto asking = hooks_.confirm(QStringLiteral("是否清空数据"),
                                     QStringLiteral("清空当前词书的已学、掌握，清空后将无法撤销，是否确定清空？"),
                                     QStringLiteral("确认"));
        // Closing the dialog without a choice gives no value, which the test below treats as a
        // refusal.
        const std::optional<bool> answer = co_await std::move(asking);
        if (!answer.value_or(false) || !container_.exists(wordbookHomeControllerProvider))
            co_return;
        // clearLearningRecord shows its own toast for a failed clear and does not pass the error
        // on, so it needs no handling here.
        auto clearing = container_.read(wordbookHomeControllerProvider.notifier()).clearLearningRecord();
        co_await std::move(clearing);
    };
    auto guarded = guardLogin(view, std::move(action));
    co_await std::move(guarded);
}

QCoro::Task<void> WordbookTabService::exerciseItemClick(QObject *view, qint64 exerciseId)
{
    auto action = [this, exerciseId]() -> QCoro::Task<void> {
        // Id 6 opens the list of custom wordbooks; another id, say 3, goes to the content picker
        // as its exerciseType.
        if (exerciseId == kFavoritesExerciseId) {
            openPage(QStringLiteral("/wordbook/my-book-list"));
            co_return;
        }
        router::ExerciseContentPickerParams params;
        params.exerciseType = exerciseId;
        params.slsHome = QStringLiteral("1");
        openPage(params.toLocation(params.path()));
    };
    auto guarded = guardLogin(view, std::move(action));
    co_await std::move(guarded);
}

QCoro::Task<void> WordbookTabService::openStudyPlan(QObject *view)
{
    auto action = [this]() -> QCoro::Task<void> {
        openPage(QStringLiteral("/plan"));
        co_return;
    };
    auto guarded = guardLogin(view, std::move(action));
    co_await std::move(guarded);
}

QCoro::Task<void> WordbookTabService::openGameLobby(QObject *view)
{
    auto action = [this]() -> QCoro::Task<void> {
        openPage(QStringLiteral("/game"));
        co_return;
    };
    auto guarded = guardLogin(view, std::move(action));
    co_await std::move(guarded);
}

QCoro::Task<void> WordbookTabService::handleProfileTap(QObject *view, QQuickItem *anchor)
{
    const QString domainId = core::UserStorage::storedDomainId();
    // Being logged in is not enough: an empty stored domain id also leads to the login prompt.
    if (!isLoggedIn() || domainId.isEmpty()) {
        if (hooks_.showLoginPrompt) {
            auto prompting = hooks_.showLoginPrompt(view);
            co_await std::move(prompting);
        }
        co_return;
    }
    if (!hooks_.openAccountDropdown || accountsOpen_)
        co_return;
    // One dropdown at a time: taps while its list loads or it shows do nothing.
    accountsOpen_ = true;
    // The failure is absorbed so that accountsOpen_ gets cleared; otherwise one failed load would
    // block the dropdown from then on.
    try {
        auto opening = hooks_.openAccountDropdown(anchor);
        co_await std::move(opening);
    } catch (...) {
        // A failed account list ends the tap silently.
    }
    accountsOpen_ = false;
}

// Runs without a login check; a null view or an empty hook ends it at once.
QCoro::Task<void> WordbookTabService::resolvePromotionSource(QObject *view)
{
    if (!view || !hooks_.resolvePromotionSource)
        co_return;
    auto resolving = hooks_.resolvePromotionSource();
    co_await std::move(resolving);
}

} // namespace movra::features::wordbook
