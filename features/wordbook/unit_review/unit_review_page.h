#pragma once

// What the page of "/wordbook/unit-review" binds to and calls. It watches
// the book's unit review controller, feeds the word-list model (rows change
// in place), toasts each new load error once, and runs the bottom bar's
// flows: special training, word series, quick review and the deep review
// (the server's review type decides between the deep review and word
// learning). Back on screen it sends the day's pending review progress and
// reloads silently. Every flow checks after each wait that the page is
// still there.

#include "features/wordbook/unit_review/unit_review_controller.h"

#include "features/wordbook/shared/book_word_list_page.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QJSValue>
#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook::unit_review {

// The rows of the shown words.
std::vector<WordListItemData> unitReviewRows(const UnitReviewState &state);

class UnitReviewPage : public BookWordListPage
{
    Q_OBJECT
    QML_NAMED_ELEMENT(UnitReviewPageModel)
    // view: {tabs, tabCurrentIndex, title, coverMode, loading, canLoadMore,
    // errorMessage, showWordWriting, wordCount}; empty until data came.

public:
    explicit UnitReviewPage(QObject *parent = nullptr);
    ~UnitReviewPage() override;

    // Pushes "/wordbook/unit-review" for the book.
    static QCoro::Task<QVariant> push(platform::Router &router, qint64 bookId, qint64 bookType);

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

signals:
    // A new day's first page arrived: the list goes back to its top.
    void scrolledToTop();

private:
    void watch(platform::Container &scope) override;
    WordCardSelectionController *selectionObject() const override;
    void stateArrived(const platform::AsyncValue<UnitReviewState> &value);
    // The selected word's index: the first with the selected id, else 0.
    int selectedIndex(const UnitReviewState &state) const;

    platform::Subscription<platform::AsyncValue<UnitReviewState>> subscription_;
    platform::AsyncValue<UnitReviewState> state_ = platform::AsyncValue<UnitReviewState>::loading();
    std::optional<QString> lastErrorMessage_;
};

} // namespace movra::features::wordbook::unit_review
