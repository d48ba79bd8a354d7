#pragma once

// What the page of "/wordbook/plan-review" binds to and calls. It watches
// the plan book's plan review controller, feeds the word-list model (rows
// change in place) and runs the bottom bar's flows: special training, word
// series, fast review and the deep review (the day's review type decides
// between the deep review and word learning). Back on screen it sends the
// day's pending review progress and reloads the reviewed marks. Every flow
// checks after each wait that the page is still there.

#include "features/wordbook/plan_review/plan_review_controller.h"

#include "features/wordbook/shared/book_word_list_page.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QJSValue>
#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook::plan_review {

// The rows of the shown words; a word is marked reviewed by the day's reviewed ids.
std::vector<WordListItemData> planReviewRows(const PlanReviewState &state);

class PlanReviewPage : public BookWordListPage
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PlanReviewPageModel)
    // view: {tabs, tabCurrentIndex, title, coverMode, loadingMore,
    // canLoadMore, showWordWriting, wordCount}; the title reads 0/0 词
    // without data.

public:
    explicit PlanReviewPage(QObject *parent = nullptr);
    ~PlanReviewPage() override;

    // Pushes "/wordbook/plan-review" for the plan book.
    static QCoro::Task<QVariant> push(platform::Router &router, router::PlanBookParams params);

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

signals:
    // A new day's first page arrived: the list goes back to its top.
    void scrolledToTop();

private:
    router::PlanBookParams params() const { return {.bookId = bookId(), .bookType = bookType()}; }
    void watch(platform::Container &scope) override;
    WordCardSelectionController *selectionObject() const override;
    void stateArrived(const platform::AsyncValue<PlanReviewState> &value);

    platform::Subscription<platform::AsyncValue<PlanReviewState>> subscription_;
    platform::AsyncValue<PlanReviewState> state_ = platform::AsyncValue<PlanReviewState>::loading();
};

} // namespace movra::features::wordbook::plan_review
