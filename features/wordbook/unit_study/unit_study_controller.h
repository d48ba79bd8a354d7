#pragma once

// The unit study list of one book: build opens the remembered unit (or the
// first), selectCourse and changeFilter replace the list, loadMore appends
// twenty words a page by autoId cursor, and the two toggles mark a word at
// once and put the old mark back when the server refuses. A course switch
// or filter change supersedes the one before; a page or switch that answers
// after another result replaced the list is dropped. The card selection
// outlives rebuilds (retry) and lives as long as the book's list is watched.

#include "features/wordbook/unit_study/unit_study_state.h"

#include "features/wordbook/word_kit/presentation/providers/word_card_selection_controller.h"

#include "platform/async/request_gate.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace movra::features::wordbook::unit_study {

class UnitStudyController : public platform::AsyncNotifier<UnitStudyState>
{
public:
    static constexpr qint64 kPageSize = 20;

    explicit UnitStudyController(qint64 bookId);

    QCoro::Task<UnitStudyState> build() override;

    // Loading without the previous value, then a new build.
    QCoro::Task<void> retry();
    // Nothing without data or for a position past the units. A failure
    // (also a unit without courseId) turns the state into that error.
    QCoro::Task<void> selectCourse(int position);
    // Nothing without data, while a page loads, without more pages or
    // words. A failure only clears isLoadingMore.
    QCoro::Task<void> loadMore();
    // Asks even for the shown filter; failures as selectCourse.
    QCoro::Task<void> changeFilter(BookCourseWordType type);
    void changeCoverMode(CoverMode mode);
    // word as shown at index of the list; a word without autoId is told
    // from the others by its index.
    QCoro::Task<void> toggleCollect(BookCourseWordsListBean word, int index);
    QCoro::Task<void> toggleMaster(BookCourseWordsListBean word, int index);
    void selectWord(const BookCourseWordsListBean &word);

    WordCardSelectionController &cards() { return *cards_; }

    // The remembered courseId when the current textbook is this book; none
    // for anything unreadable or below 1.
    static std::optional<qint64> restoredCourseId(qint64 bookId);

private:
    struct Page
    {
        std::vector<BookCourseWordsListBean> words;
        std::optional<qint64> total;
    };
    QCoro::Task<Page> fetchPage(qint64 courseId, qint64 startWordsId, qint64 wordsType);
    // Fetches the first page of (position, type) and shows it when no other
    // switch came after; remember writes the unit once shown.
    QCoro::Task<void> switchList(int position, BookCourseWordType type, bool remember);
    // collect: collectStatus, else masterStatus.
    QCoro::Task<void> toggle(BookCourseWordsListBean word, int index, bool collect);
    // Replaces the data with update applied; nothing without data.
    void patch(const std::function<void(UnitStudyState &)> &update);
    // Replaces the list as a whole; pages and switches begun before are stale.
    void replaceList(platform::AsyncValue<UnitStudyState> next);

    qint64 bookId_;
    std::shared_ptr<WordCardSelectionController> cards_;
    // The latest course switch or filter change.
    platform::RequestGate switchGate_;
    // Advanced whenever the list is replaced as a whole.
    platform::RequestGate listGate_;
    bool collecting_ = false;
    bool mastering_ = false;
};

// Keyed by bookId; disposed when no page watches it.
extern const platform::AsyncNotifierProviderFamily<UnitStudyController, qint64> unitStudyControllerProvider;

// The card selection of a book's unit study list.
extern const platform::ProviderFamily<std::shared_ptr<WordCardSelectionController>, qint64> unitStudyCardsProvider;

} // namespace movra::features::wordbook::unit_study
