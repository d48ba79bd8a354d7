#pragma once

// The part the book word-list pages share (plan review, planned word study,
// unit review): the book in its parameters, the engine's container unless
// one is set, the load's body and error, the view map, the word-list model
// (rows change in place) and the selection. A subclass watches its
// controller in `watch` and tells each arrival with `showArrived`.

#include "features/wordbook/word_kit/presentation/providers/word_card_selection_controller.h"
#include "features/wordbook/word_kit/presentation/widgets/word_list/word_list_item_model.h"

#include "platform/async/run_and_report.h"
#include "platform/state/async_value.h"

#include <qcoro/qcorotask.h>

#include <QJSValue>
#include <QObject>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantMap>

#include <exception>
#include <functional>
#include <memory>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::features::wordbook {

class BookWordListPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(qint64 bookId READ bookId WRITE setBookId NOTIFY paramsChanged)
    Q_PROPERTY(qint64 bookType READ bookType WRITE setBookType NOTIFY paramsChanged)
    // "loading" (first build), "error" (the build failed) or "content".
    Q_PROPERTY(QString body READ body NOTIFY stateChanged)
    Q_PROPERTY(QVariant loadError READ loadError NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap view READ view NOTIFY stateChanged)
    Q_PROPERTY(movra::features::wordbook::WordListItemModel *words READ words CONSTANT)
    Q_PROPERTY(movra::features::wordbook::WordCardSelectionController *selection READ selectionObject NOTIFY
                   stateChanged)

public:
    ~BookWordListPage() override;

    // Before the component completes (tests); else the engine's container.
    void setContainer(platform::Container *container) { container_ = container; }

    qint64 bookId() const { return bookId_; }
    void setBookId(qint64 bookId);
    qint64 bookType() const { return bookType_; }
    void setBookType(qint64 bookType);
    QString body() const;
    QVariant loadError() const;
    QVariantMap view() const { return view_; }
    WordListItemModel *words() { return &words_; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void paramsChanged();
    void stateChanged();

protected:
    // `logName` heads the flows' failure logs.
    BookWordListPage(QString logName, QObject *parent);

    bool started() const { return started_; }
    platform::Container *container() const;
    std::shared_ptr<platform::Router> appRouter() const;
    QQuickItem *pageItem() const { return qobject_cast<QQuickItem *>(parent()); }
    platform::FailureReport reportAs(const char *flow) const;
    // Starts a push without waiting for the pushed page to close.
    void startPush(QCoro::Task<QVariant> pushing) const;
    // Runs the list's load more, kept alive by `keep`; then `done` (a
    // function, called while the page is there) gets what `ended` says.
    void runLoadMore(std::function<QCoro::Task<void>()> loading, std::shared_ptr<void> keep, const QJSValue &done,
                     std::function<bool()> ended);
    // Runs `work`, kept alive by `keep`; a failure is told as
    // "操作失败，请稍后重试" while the page is there.
    void runOrToast(std::function<QCoro::Task<void>()> work, std::shared_ptr<void> keep, const char *flow);

    // Subscribes to the subclass's controller; called once, with a container.
    virtual void watch(platform::Container &scope) = 0;
    virtual WordCardSelectionController *selectionObject() const = 0;

    // Takes the load's body and error of `value`, then the view, and tells it.
    template <typename State>
    void showArrived(const platform::AsyncValue<State> &value, QVariantMap view)
    {
        hasValue_ = value.hasValue();
        failure_ = value.hasError() ? value.error() : nullptr;
        view_ = std::move(view);
        emit stateChanged();
    }

private:
    QString logName_;
    platform::Container *container_ = nullptr;
    qint64 bookId_ = 0;
    qint64 bookType_ = 0;
    bool started_ = false;
    bool hasValue_ = false;
    std::exception_ptr failure_;
    QVariantMap view_;
    WordListItemModel words_;
};

} // namespace movra::features::wordbook
