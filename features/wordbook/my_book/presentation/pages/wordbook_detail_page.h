#pragma once

// What the custom and the saved wordbook details' page objects share: the
// calls to their controller that do not depend on the book (retry, load
// more, the cover mode, the card selection, edit mode with its checks and
// both deletes) and the controller's card selection. A subclass names its
// controller and the word id of a shown row.

#include "features/wordbook/shared/book_word_list_page.h"

#include <QJSValue>

#include <optional>

namespace movra::features::wordbook::my_book {

class WordListDetailActions;

class WordbookDetailPage : public BookWordListPage
{
    Q_OBJECT

public:
    Q_INVOKABLE void retry();
    Q_INVOKABLE void sectionChange(int showIndex);
    // The list's load more; `done` (a function) gets true when it ended.
    Q_INVOKABLE void loadMore(const QJSValue &done);
    Q_INVOKABLE void selectWord(int row);
    Q_INVOKABLE void toggleCheck(int row);
    // "全选": the opposite of the shown mark.
    Q_INVOKABLE void checkAll();
    // "确认": the checked words deleted at once.
    Q_INVOKABLE void confirmChecked();
    Q_INVOKABLE void toggleEditMode();
    // The single delete: marked before the dialog, then cancelled or removed.
    Q_INVOKABLE void markRemove(int row);
    Q_INVOKABLE void cancelRemove();
    Q_INVOKABLE void removeMarked();

protected:
    using BookWordListPage::BookWordListPage;

    // The controller while the page is started and it exists; else none.
    virtual WordListDetailActions *actions() const = 0;
    // The word id of a shown row; none off the list or before data.
    virtual std::optional<qint64> wordIdAt(int row) const = 0;
    // The shown all-check mark; none before data.
    virtual std::optional<bool> shownCheckedAll() const = 0;
    WordCardSelectionController *selectionObject() const override;

    // wordIdAt for a state with wordList (words with wordsBasicId).
    template <typename State> static std::optional<qint64> wordIdIn(const State *shown, int row)
    {
        if (!shown || row < 0 || row >= static_cast<int>(shown->wordList.size()))
            return std::nullopt;
        return shown->wordList[static_cast<std::size_t>(row)].wordsBasicId.value_or(0);
    }
};

} // namespace movra::features::wordbook::my_book
