#pragma once

// What the page of "/plan/history" binds to and calls: the history of the
// route's plan book (the controller member for its id, watched while the
// page lives), the rows, load more, retry, a choice (toast and close), a
// removal after the confirmation (one choice or removal at a time) and the
// way to the plan catalogue. The container is the engine's plan book list
// context unless one is set.

#include "features/plan/plan_book_list/plan_book_list_state.h"

#include "shared/widgets/qml_async_value.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QJSValue>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::features::plan::plan_book_list {

class PlanBookListController;

class PlanBookListPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PlanBookListPageModel)
    Q_INTERFACES(QQmlParserStatus)
    // The route's "bookId" as read (a number, or null); taken once, when the
    // model is complete.
    Q_PROPERTY(QVariant currentBookId READ currentBookIdValue WRITE setCurrentBookId NOTIFY currentBookIdChanged)
    // The value is a map {count, canLoadMore, loadingMore}.
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    // One map per book: {bookId, name, desc, cover, wordsNum, learned,
    // mastered, isCurrent}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY stateChanged)
    Q_PROPERTY(bool canLoadMore READ canLoadMore NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged)

public:
    explicit PlanBookListPage(QObject *parent = nullptr);
    ~PlanBookListPage() override;

    // Pushes "/plan/history" without a book in use.
    static QCoro::Task<void> push(platform::Router &router);

    void setContainer(platform::Container *container);

    QVariant currentBookIdValue() const;
    void setCurrentBookId(const QVariant &bookId);
    const std::optional<qint64> &currentBookId() const { return bookId_; }
    shared::QmlAsyncValue state() const { return state_; }
    QVariantList rows() const { return rows_; }
    bool canLoadMore() const;
    bool loadingMore() const;

    // Builds the list again from page 1; the shown list stays meanwhile.
    Q_INVOKABLE void retry();
    // The list's load more; `done` (a function) gets true or false.
    Q_INVOKABLE void loadMore(const QJSValue &done);
    // A tap on row `index`.
    Q_INVOKABLE void select(int index);
    // The delete icon of row `index`.
    Q_INVOKABLE void remove(int index);
    // "添加词书": the textbook selection in plan mode.
    Q_INVOKABLE void addBook();

    QCoro::Task<bool> loadMoreNow();
    QCoro::Task<void> selectNow(int index);
    QCoro::Task<void> removeNow(int index);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void currentBookIdChanged();
    void stateChanged();

private:
    platform::Container *container() const;
    PlanBookListController *controller() const;
    std::optional<PlanBookHistoryBean> bookAt(int index) const;
    void watch();
    void readState();
    // Pops the page when it is the top one.
    void close();

    platform::Container *container_ = nullptr;
    bool started_ = false;
    // A choice or a removal (its confirmation included) runs: other taps are ignored.
    bool flowRunning_ = false;
    std::optional<qint64> bookId_;
    platform::Subscription<platform::AsyncValue<PlanBookListState>> subscription_;
    shared::QmlAsyncValue state_;
    std::optional<PlanBookListState> shown_;
    QVariantList rows_;
};

} // namespace movra::features::plan::plan_book_list
