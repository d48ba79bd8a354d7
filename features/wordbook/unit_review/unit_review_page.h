#pragma once

// What the page of "/wordbook/unit-review" binds to and calls. It watches
// the book's unit review controller, feeds the word-list model (rows change
// in place), toasts each new load error once, and runs the bottom bar's
// flows: special training, word series, quick review and the deep review
// (the server's review type decides between the deep review and word
// learning). Back on screen it sends the day's pending review progress and
// reloads silently. Every flow checks after each wait that the page is
// still there. The container is the engine's wordbook context unless one
// is set.

#include "features/wordbook/unit_review/unit_review_controller.h"

#include "features/wordbook/word_kit/presentation/widgets/word_list/word_list_item_model.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QJSValue>
#include <QObject>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::features::wordbook::unit_review {

// The rows of the shown words.
std::vector<WordListItemData> unitReviewRows(const UnitReviewState &state);

class UnitReviewPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(UnitReviewPageModel)
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(qint64 bookId READ bookId WRITE setBookId NOTIFY paramsChanged)
    Q_PROPERTY(qint64 bookType READ bookType WRITE setBookType NOTIFY paramsChanged)
    // "loading" (first build), "error" (the provider failed) or "content".
    Q_PROPERTY(QString body READ body NOTIFY stateChanged)
    Q_PROPERTY(QVariant loadError READ loadError NOTIFY stateChanged)
    // {tabs, tabCurrentIndex, title, coverMode, loading, canLoadMore,
    // errorMessage, showWordWriting, wordCount}.
    Q_PROPERTY(QVariantMap view READ view NOTIFY stateChanged)
    Q_PROPERTY(movra::features::wordbook::WordListItemModel *words READ words CONSTANT)
    Q_PROPERTY(movra::features::wordbook::WordCardSelectionController *selection READ selectionObject NOTIFY
                   stateChanged)

public:
    explicit UnitReviewPage(QObject *parent = nullptr);
    ~UnitReviewPage() override;

    // Pushes "/wordbook/unit-review" for the book.
    static QCoro::Task<QVariant> push(platform::Router &router, qint64 bookId, qint64 bookType);

    // Before the component completes (tests); else the engine's context.
    void setContainer(platform::Container *container) { container_ = container; }

    qint64 bookId() const { return bookId_; }
    void setBookId(qint64 bookId);
    qint64 bookType() const { return bookType_; }
    void setBookType(qint64 bookType);
    QString body() const;
    QVariant loadError() const;
    QVariantMap view() const { return view_; }
    WordListItemModel *words() { return &words_; }
    const UnitReviewState *shownState() const { return state_.valueOrNull(); }
    UnitReviewController *controller() const;

    Q_INVOKABLE void retry();
    Q_INVOKABLE void refresh();
    // The list's load more; `done` (a function) gets true when it ended.
    Q_INVOKABLE void loadMore(const QJSValue &done);
    // After the page's audio was stopped: the day's first page, then
    // scrolledToTop.
    Q_INVOKABLE void tabsChange(int index);
    Q_INVOKABLE void sectionChange(int coverMode);
    Q_INVOKABLE void selectWord(int index);
    Q_INVOKABLE void revealWord(int index);
    Q_INVOKABLE void toggleCollect(int index);
    Q_INVOKABLE void toggleMaster(int index);
    Q_INVOKABLE void specialTraining();
    Q_INVOKABLE void wordSeries();
    Q_INVOKABLE void quickReview();
    Q_INVOKABLE void deepReview();
    Q_INVOKABLE void openReviewMethod();
    Q_INVOKABLE void routeVisible();

    // The flows the invokables start, to await in tests.
    QCoro::Task<void> tabsChangeNow(int index);
    QCoro::Task<void> deepReviewNow();
    QCoro::Task<void> routeVisibleNow();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void paramsChanged();
    void stateChanged();
    // A new day's first page arrived: the list goes back to its top.
    void scrolledToTop();

private:
    platform::Container *container() const;
    QQuickItem *pageItem() const { return qobject_cast<QQuickItem *>(parent()); }
    WordCardSelectionController *selectionObject() const;
    void start();
    void stateArrived(const platform::AsyncValue<UnitReviewState> &value);
    // The selected word's index: the first with the selected id, else 0.
    int selectedIndex(const UnitReviewState &state) const;
    std::shared_ptr<platform::Router> appRouter() const;

    platform::Container *container_ = nullptr;
    qint64 bookId_ = 0;
    qint64 bookType_ = 0;
    bool started_ = false;
    platform::Subscription<platform::AsyncValue<UnitReviewState>> subscription_;
    platform::AsyncValue<UnitReviewState> state_ = platform::AsyncValue<UnitReviewState>::loading();
    std::optional<QString> lastErrorMessage_;
    QVariantMap view_;
    WordListItemModel words_;
};

} // namespace movra::features::wordbook::unit_review
