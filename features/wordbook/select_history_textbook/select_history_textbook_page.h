#pragma once

// What the page of "/wordbook/select-history-textbook" binds to and calls:
// the controller's state (kept alive while the page lives), the cards as a
// list model, load more, retry and the choice of a card with its toasts
// and the way home. The container is the engine's container unless
// one is set.

#include "features/wordbook/select_history_textbook/history_book_list_model.h"
#include "features/wordbook/select_history_textbook/select_history_textbook_state.h"

#include "shared/widgets/qml_async_value.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QJSValue>
#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::features::wordbook::select_history_textbook {

class SelectHistoryTextbookPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SelectHistoryTextbookPageModel)
    Q_INTERFACES(QQmlParserStatus)
    // The value is a map {count, canLoadMore, loadingMore, selecting}.
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    Q_PROPERTY(HistoryBookListModel *books READ books CONSTANT)
    Q_PROPERTY(bool canLoadMore READ canLoadMore NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged)

public:
    static constexpr const char *kPath = "/wordbook/select-history-textbook";

    // Goes to the wordbook home tab (default: go "/wordbook").
    using GoHome = std::function<QCoro::Task<void>()>;

    explicit SelectHistoryTextbookPage(QObject *parent = nullptr);
    ~SelectHistoryTextbookPage() override;

    static QCoro::Task<void> push(platform::Router &router);

    void setContainer(platform::Container *container);
    void setGoHome(GoHome goHome);

    shared::QmlAsyncValue state() const { return state_; }
    HistoryBookListModel *books() { return &books_; }
    bool canLoadMore() const;
    bool loadingMore() const;

    // Fetches page 1 again; the shown list stays meanwhile.
    Q_INVOKABLE void retry();
    // The list's load more; `done` (a function) gets true or false.
    Q_INVOKABLE void loadMore(const QJSValue &done);
    // A tap on card `index`.
    Q_INVOKABLE void choose(int index);
    QCoro::Task<bool> loadMoreNow();
    QCoro::Task<void> chooseNow(int index);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void stateChanged();

private:
    platform::Container *container() const;
    void watch();
    void readState();

    platform::Container *container_ = nullptr;
    platform::Subscription<platform::AsyncValue<SelectHistoryTextbookState>> subscription_;
    shared::QmlAsyncValue state_;
    HistoryBookListModel books_;
    GoHome goHome_;
};

} // namespace movra::features::wordbook::select_history_textbook
