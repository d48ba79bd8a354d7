#pragma once

// What the page of "/wordbook/work-plan" binds to and calls. It watches the
// plan book's planned word study controller, feeds the word-list model
// (rows change in place, so a badge refresh keeps the scroll and the
// selection) and runs the bottom bar: word learning and fast learning from
// the selected (else the first) word, the exercise picker and the word
// series. Back on screen with data it sends the pending progress and
// reloads today's studied ids. Every flow checks after each wait that the
// page is still there.

#include "features/wordbook/planned_word_study/planned_word_study_controller.h"

#include "features/wordbook/shared/book_word_list_page.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QJSValue>
#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook::planned_word_study {

// The rows of the loaded words; a word studied today carries the plan-study badge.
std::vector<WordListItemData> plannedWordStudyRows(const PlannedWordStudyState &state);

class PlannedWordStudyPage : public BookWordListPage
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PlannedWordStudyPageModel)
    // view: {title, coverMode, loadingMore, canLoadMore, showWordWriting,
    // wordCount}; the title reads 0/0 新词 without data.

public:
    explicit PlannedWordStudyPage(QObject *parent = nullptr);
    ~PlannedWordStudyPage() override;

    // Pushes "/wordbook/work-plan" for the plan book.
    static QCoro::Task<QVariant> push(platform::Router &router, router::PlanBookParams params);

    const PlannedWordStudyState *shownState() const { return state_.valueOrNull(); }
    PlannedWordStudyController *controller() const;

    Q_INVOKABLE void retry();
    Q_INVOKABLE void loadMore(const QJSValue &done);
    Q_INVOKABLE void sectionChange(int coverMode);
    Q_INVOKABLE void selectWord(qint64 wordsBasicId);
    Q_INVOKABLE void zhShowChange(qint64 wordsBasicId);
    Q_INVOKABLE void toggleCollect(qint64 wordsBasicId);
    Q_INVOKABLE void toggleMaster(qint64 wordsBasicId);
    Q_INVOKABLE void startStudy();
    Q_INVOKABLE void fastLearning();
    Q_INVOKABLE void unitTraining();
    Q_INVOKABLE void seriesOfWords();
    Q_INVOKABLE void routeVisible();

    QCoro::Task<void> routeVisibleNow();

private:
    router::PlanBookParams params() const { return {.bookId = bookId(), .bookType = bookType()}; }
    void watch(platform::Container &scope) override;
    WordCardSelectionController *selectionObject() const override;
    void stateArrived(const platform::AsyncValue<PlannedWordStudyState> &value);

    platform::Subscription<platform::AsyncValue<PlannedWordStudyState>> subscription_;
    platform::AsyncValue<PlannedWordStudyState> state_ = platform::AsyncValue<PlannedWordStudyState>::loading();
};

} // namespace movra::features::wordbook::planned_word_study
