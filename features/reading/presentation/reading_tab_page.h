#pragma once

// What the reading tab's views call: the taps of the search, the shelf, the
// hero cards and the books, and the shelf's refresh when the tab shows
// again. Taps read the login state when they happen and prompt a signed-out
// pupil to log in. The container is the engine's unless one is set.

#include "features/reading/data/models/reading_catalogue_beans.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace movra::platform {
class Container;
}

namespace movra::features::reading {

struct ReadingTabPageHooks
{
    // The login prompt (account::showLoginPrompt unless set).
    std::function<QCoro::Task<void>(QObject *)> showLoginPrompt;
};

class ReadingTabPage : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ReadingTabActions)

public:
    explicit ReadingTabPage(QObject *parent = nullptr);
    ~ReadingTabPage() override;

    void setContainer(platform::Container *container);
    void setHooks(ReadingTabPageHooks hooks);

    // "去登录" of the signed-out view: "/login".
    Q_INVOKABLE void openLogin();
    // "/reading/search-course".
    Q_INVOKABLE void openSearch();
    // The bookshelf: "/reading/select-course" with courseOrShelf 2.
    Q_INVOKABLE void openShelf();
    // Hero type 1: the photo reading library; 2: the shelf; 3: the course
    // center; any other opens nothing.
    Q_INVOKABLE void openHero(int type);
    // A book of the grid (its JSON): stageType 1 as a textbook course with
    // pathRouter "reading", 3 as an outside-reading book, others nothing.
    Q_INVOKABLE void openBook(const QVariantMap &book);
    // The grade and textbook sheets over the root navigator, opened from
    // `opener`. "选择" closes the sheet, then the choice under the cursor is
    // committed without waiting; a dismissal commits nothing.
    Q_INVOKABLE void openGradeSheet(QQuickItem *opener);
    Q_INVOKABLE void openGradeBookSheet(QQuickItem *opener);
    // The shelf when the tab shows again; a failure toasts
    // "刷新失败，已保留阅读内容" unless the network error was told already.
    Q_INVOKABLE void refreshOnVisible();

    // The same as tasks, for tests.
    QCoro::Task<void> openHeroNow(int type);
    QCoro::Task<void> openBookNow(TextbookEnglishBean book);
    QCoro::Task<void> refreshOnVisibleNow();
    // Completes when the sheet has closed (and its commit has started).
    QCoro::Task<void> openGradeSheetNow(QQuickItem *opener);
    QCoro::Task<void> openGradeBookSheetNow(QQuickItem *opener);

private:
    platform::Container *container() const;
    // True when signed in; otherwise the prompt was shown.
    QCoro::Task<bool> signedIn();
    void push(const QString &location);
    QCoro::Task<void> pushWhenSignedIn(QString location);
    // True when the sheet closed through its "选择".
    static QCoro::Task<bool> showSheet(QString file, QQuickItem *opener);

    platform::Container *container_ = nullptr;
    ReadingTabPageHooks hooks_;
};

} // namespace movra::features::reading
