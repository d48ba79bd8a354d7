#pragma once

// What the page of "/wordbook/plan-review" binds to and calls. It watches
// the plan book's plan review controller, feeds the word-list model (rows
// change in place) and runs the bottom bar's flows: special training, word
// series, fast review and the deep review (the day's review type decides
// between the deep review and word learning). Back on screen it sends the
// day's pending review progress and reloads the reviewed marks. Every flow
// checks after each wait that the page is still there. The container is
// the engine's unless one is set.

#include "features/wordbook/plan_review/plan_review_controller.h"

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

namespace movra::features::wordbook::plan_review {

// The rows of the shown words; a word is marked reviewed by the day's reviewed ids.
std::vector<WordListItemData> planReviewRows(const PlanReviewState &state);

class PlanReviewPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PlanReviewPageModel)
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(qint64 bookId READ bookId WRITE setBookId NOTIFY paramsChanged)
    Q_PROPERTY(qint64 bookType READ bookType WRITE setBookType NOTIFY paramsChanged)
    // "loading" (first build), "error" (the build failed) or "content".
    Q_PROPERTY(QString body READ body NOTIFY stateChanged)
    Q_PROPERTY(QVariant loadError READ loadError NOTIFY stateChanged)
    // {tabs, tabCurrentIndex, title, coverMode, loadingMore, canLoadMore,
    // showWordWriting, wordCount}; the title reads 0/0 词 without data.
    Q_PROPERTY(QVariantMap view READ view NOTIFY stateChanged)
    Q_PROPERTY(movra::features::wordbook::WordListItemModel *words READ words CONSTANT)
    Q_PROPERTY(movra::features::wordbook::WordCardSelectionController *selection READ selectionObject NOTIFY
                   stateChanged)

public:
    explicit PlanReviewPage(QObject *parent = nullptr);
    ~PlanReviewPage() override;

    // Pushes "/wordbook/plan-review" for the plan book.
    static QCoro::Task<QVariant> push(platform::Router &router, router::PlanBookParams params);

    // Before the component completes (tests); else the engine's container.
    void setContainer(platform::Container *container) { container_ = container; }

    qint64 bookId() const { return params_.bookId; }
    void setBookId(qint64 bookId);
    qint64 bookType() const { return params_.bookType; }
    void setBookType(qint64 bookType);
    QString body() const;
    QVariant loadError() const;
    QVariantMap view() const { return view_; }
    WordListItemModel *words() { return &words_; }
    const PlanReviewState *shownState() const { return state_.valueOrNull(); }
    PlanReviewController *controller() const;

    Q_INVOKABLE void retry();
    // The list's load more; `done` (a function) gets true when it ended.
    Q_INVOKABLE void loadMore(const QJSValue &done);
    Q_INVOKABLE void tabsChange(int index);
    Q_INVOKABLE void sectionChange(int coverMode);
    Q_INVOKABLE void selectWord(qint64 wordsBasicId);
    Q_INVOKABLE void zhShowChange(qint64 wordsBasicId);
    Q_INVOKABLE void toggleCollect(qint64 wordsBasicId);
    Q_INVOKABLE void toggleMaster(qint64 wordsBasicId);
    Q_INVOKABLE void unitTraining();
    Q_INVOKABLE void seriesOfWords();
    Q_INVOKABLE void fastReview();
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
    void stateArrived(const platform::AsyncValue<PlanReviewState> &value);
    std::shared_ptr<platform::Router> appRouter() const;

    platform::Container *container_ = nullptr;
    router::PlanBookParams params_;
    bool started_ = false;
    platform::Subscription<platform::AsyncValue<PlanReviewState>> subscription_;
    platform::AsyncValue<PlanReviewState> state_ = platform::AsyncValue<PlanReviewState>::loading();
    QVariantMap view_;
    WordListItemModel words_;
};

} // namespace movra::features::wordbook::plan_review
