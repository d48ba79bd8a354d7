#pragma once

#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <functional>

namespace movra::shared {

// The task rules of the pull-to-refresh list (AppRefresh.qml): one task at a
// time, none while the page loads by itself, no load after "no more", the
// end-of-frame wait before a result is told, and the footer's "no more" kept
// in step with the page's hasMore.
class AppRefreshController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool isLoading MEMBER isLoading_ NOTIFY inputsChanged)
    Q_PROPERTY(bool hasMore READ hasMore WRITE setHasMore NOTIFY inputsChanged)
    Q_PROPERTY(bool loadMoreAvailable READ loadMoreAvailable WRITE setLoadMoreAvailable NOTIFY inputsChanged)
    Q_PROPERTY(int footerResult READ footerResult NOTIFY footerResultChanged)

public:
    // How a task ended, as the indicators show it.
    enum Outcome { None, Success, Failed, NoMore };
    Q_ENUM(Outcome)
    enum Task { Refresh, LoadMore };
    Q_ENUM(Task)

    explicit AppRefreshController(QObject *parent = nullptr);

    bool busy() const { return busy_; }
    bool hasMore() const { return hasMore_; }
    void setHasMore(bool hasMore);
    bool loadMoreAvailable() const { return loadMoreAvailable_; }
    void setLoadMoreAvailable(bool available);
    // The footer's last result: None (reset or never ended) or an Outcome.
    int footerResult() const { return footerResult_; }
    bool noMore() const { return loadMoreAvailable_ && !hasMore_; }

    // The page's callbacks (QML functions that may return a promise).
    Q_INVOKABLE void refresh(const QJSValue &callback);
    Q_INVOKABLE void loadMore(const QJSValue &callback);
    // Ends the footer with "no more" or resets it when it differs from the
    // page's state; nothing while a task runs.
    Q_INVOKABLE void syncFooter();

    using Callback = std::function<QCoro::Task<void>()>;
    // Runs a task by the rules; its result is also told by refreshEnded or
    // loadEnded. A task that finishes after the controller is gone tells
    // nothing.
    QCoro::Task<Outcome> run(Task task, Callback callback);
    // Waits for the end of the current frame (default: the event loop's
    // next turn).
    void setFrameWait(Callback wait) { frameWait_ = std::move(wait); }

signals:
    void busyChanged();
    void inputsChanged();
    void footerResultChanged();
    void refreshEnded(int outcome);
    void loadEnded(int outcome);

private:
    void end(Task task, Outcome outcome);
    void resetFooter();
    void scheduleFooterSync();

    bool busy_ = false;
    bool isLoading_ = false;
    bool hasMore_ = true;
    bool loadMoreAvailable_ = false;
    int footerResult_ = None;
    Callback frameWait_;
};

} // namespace movra::shared
