#pragma once

// Every navigation action of the wordbook home tab: the login guard, the
// check of the current textbook, and the pages of other features opened
// with their parameter records; the clear-record confirmation; the
// account dropdown of the header. Each call names its view: when the view
// is gone, late steps do nothing.

#include "features/wordbook/word_kit/data/wordbook_navigator.h"

#include "features/wordbook/data/models/catalogue_beans.h"
#include "features/wordbook/data/models/home_beans.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QQuickItem;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook {

// How the service reaches what lies outside the home; the application
// fills it with the router, the account area's entry points and the
// confirmation dialog, tests with recorders.
struct WordbookTabHooks
{
    WordbookPush push;
    std::function<QCoro::Task<void>(QObject *view)> showLoginPrompt;
    // Title, message, confirm label: true, false, or none when closed otherwise.
    std::function<QCoro::Task<std::optional<bool>>(QString title, QString message, QString confirmLabel)> confirm;
    std::function<QCoro::Task<void>(QQuickItem *anchor)> openAccountDropdown;
    std::function<QCoro::Task<void>()> resolvePromotionSource;

    // The application's: pushes on `router`, LoginModal, ConfirmPopupDialog
    // and the account entry points over `container`.
    static WordbookTabHooks forApplication(platform::Container &container);
};

class WordbookTabService
{
public:
    static constexpr const char *kInvalidBookToast = "当前教材信息异常，请重新选择教材";
    static constexpr const char *kNoReviewToast = "暂无复习内容";
    static constexpr const char *kUnitStudyFailedToast = "加载失败，请稍后重试";
    // The exercise id of the custom wordbooks ("/wordbook/my-book-list").
    static constexpr qint64 kFavoritesExerciseId = 6;

    WordbookTabService(platform::Container &container, WordbookTabHooks hooks);

    QCoro::Task<void> openCourseStudy(QObject *view, TextbookEnglishBean book, BookHaveUnitBean units);
    QCoro::Task<void> openUnitReview(QObject *view, TextbookEnglishBean book);
    QCoro::Task<void> openUnitStudy(QObject *view, TextbookEnglishBean book);
    QCoro::Task<void> openLearningRecord(QObject *view, TextbookEnglishBean book, qint64 tabIndex = -1);
    QCoro::Task<void> openHeatmap(QObject *view, TextbookEnglishBean book);
    QCoro::Task<void> clearRecord(QObject *view);
    QCoro::Task<void> exerciseItemClick(QObject *view, qint64 exerciseId);
    QCoro::Task<void> openStudyPlan(QObject *view);
    QCoro::Task<void> openGameLobby(QObject *view);
    QCoro::Task<void> handleProfileTap(QObject *view, QQuickItem *anchor);
    // Fails as the coordinator fails; the page logs it.
    QCoro::Task<void> resolvePromotionSource(QObject *view);

    // A page the home opens without checks (the textbook selection, the
    // word search).
    void openPage(const QString &location);

    // Opening unit study: further taps are ignored.
    bool isBusy() const { return busy_; }

private:
    bool isLoggedIn() const;
    // Runs `action` when logged in, otherwise shows the login prompt.
    QCoro::Task<void> guardLogin(QObject *view, std::function<QCoro::Task<void>()> action);
    // The toast for a book whose autoId (and, when asked, stageType) is below 1.
    static bool checkBook(const TextbookEnglishBean &book, bool needsStage);
    QCoro::Task<void> navigateToUnitStudy(QPointer<QObject> view, TextbookEnglishBean book,
                                          std::optional<QString> account);

    platform::Container &container_;
    WordbookTabHooks hooks_;
    bool busy_ = false;
    // The account dropdown is loading or open.
    bool accountsOpen_ = false;
};

} // namespace movra::features::wordbook
