#pragma once

// What the page of "/wordbook/collect-book-detail" and
// "/wordbook/wrong-book-detail" binds to and calls: the saved wordbook
// controller of the route's kind, the words as a word-list model with the
// mastered marks and the controller's card selection, the filter, the check
// bar and the study bar. Pushes are started, not awaited.

#include "features/wordbook/my_book/data/saved_wordbook_detail_state.h"

#include "features/wordbook/my_book/presentation/pages/wordbook_detail_page.h"

#include "router/route_enums.h"
#include "router/wordbook_params.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::features::wordbook::my_book {

class SavedWordbookDetailController;

// The rows of the state: mastered marks, no favourite mark, check boxes in
// edit mode.
std::vector<WordListItemData> savedWordbookDetailRows(const SavedWordbookDetailState &state);
// "快速刷词" of the book from its first loaded word, with the filter.
router::FastLearningParams savedWordbookFastLearningParams(router::SavedWordbookDetailKind kind,
                                                           const SavedWordbookDetailState &state);

class SavedWordbookDetailPage : public WordbookDetailPage
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SavedWordbookDetailPageModel)
    // router::SavedWordbookDetailKind as its number (the route's "kind").
    Q_PROPERTY(int kind READ kindNumber WRITE setKindNumber NOTIFY paramsChanged)
    // "收藏本" or "错词本".
    Q_PROPERTY(QString title READ title NOTIFY paramsChanged)
    // view: {totalSize, showIndex, canLoadMore, isLoading, editMode,
    // checkedAll, selectedCount, selectIndex, showWordWriting, wordCount};
    // empty until data came.

public:
    static constexpr const char *kCollectTitle = "收藏本";
    static constexpr const char *kWrongTitle = "错词本";

    explicit SavedWordbookDetailPage(QObject *parent = nullptr);
    ~SavedWordbookDetailPage() override;

    static QString pathOf(router::SavedWordbookDetailKind kind);
    // Pushes the kind's route; completes when the page pops.
    static QCoro::Task<QVariant> push(platform::Router &router, router::SavedWordbookDetailKind kind);

    int kindNumber() const { return static_cast<int>(kind_); }
    void setKindNumber(int kind);
    router::SavedWordbookDetailKind kind() const { return kind_; }
    QString title() const;
    SavedWordbookDetailController *controller() const;
    const SavedWordbookDetailState *shownState() const { return state_.valueOrNull(); }

    // The list pulled down; `done` (a function) gets true when it ended.
    Q_INVOKABLE void refresh(const QJSValue &done);
    Q_INVOKABLE void selectFilter(int index);
    // After the mastered-mark confirmation of the word list.
    Q_INVOKABLE void toggleMaster(int row);
    // The study bar.
    Q_INVOKABLE void unitTraining();
    Q_INVOKABLE void seriesOfWords();
    Q_INVOKABLE void fastLearning();
    Q_INVOKABLE void startStudy();

private:
    void watch(platform::Container &scope) override;
    WordListDetailActions *actions() const override;
    std::optional<qint64> wordIdAt(int row) const override { return wordIdIn(shownState(), row); }
    std::optional<bool> shownCheckedAll() const override;
    void stateArrived(const platform::AsyncValue<SavedWordbookDetailState> &value);

    router::SavedWordbookDetailKind kind_ = router::SavedWordbookDetailKind::collect;
    platform::Subscription<platform::AsyncValue<SavedWordbookDetailState>> subscription_;
    platform::AsyncValue<SavedWordbookDetailState> state_ = platform::AsyncValue<SavedWordbookDetailState>::loading();
};

} // namespace movra::features::wordbook::my_book
