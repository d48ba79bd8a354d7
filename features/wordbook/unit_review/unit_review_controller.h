#pragma once

// The unit review of one book: its review days, one shown at a time, the
// shown day's words fifteen a page by the server's cursor (appended without
// repeating a word id), visible and silent reloads under a generation
// counter, the cover mode, the card selection, the collect and master marks
// (shown at once, put back on a refusal) and the day's review type. Loads
// never fail the provider: a failure becomes errorMessage. One member per
// bookId, gone with its last watcher.

#include "features/wordbook/data/models/reply_beans.h"
#include "features/wordbook/word_kit/presentation/providers/word_card_selection_controller.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace movra::features::wordbook {
class WordBookRepository;
}

namespace movra::features::wordbook::unit_review {

struct UnitReviewState
{
    std::vector<ReviewDateBean> tabsList;
    int tabCurrentIndex = 0;
    std::vector<ReviewBean> wordList;
    qint64 wordsTotal = 0;
    qint64 reviewedSize = 0;
    qint64 lastDataId = 0;
    bool loading = false;
    bool canLoadMore = true;
    // 0 nothing hidden, 1 the meanings, 2 the words.
    int coverMode = 1;
    bool collectLoading = false;
    bool studyLoading = false;
    bool showWordWriting = false;
    std::optional<QString> errorMessage;

    // The shown day's key: 0 without days or without a key.
    qint64 studyDay() const;

    bool operator==(const UnitReviewState &) const = default;
};

class UnitReviewController : public platform::AsyncNotifier<UnitReviewState>
{
public:
    static constexpr int kPageSize = 15;

    explicit UnitReviewController(qint64 bookId);
    ~UnitReviewController() override;

    QCoro::Task<UnitReviewState> build() override;

    // Days and words again, the list emptied meanwhile.
    QCoro::Task<void> refresh();
    // Days and words again, the old list shown until the answer.
    QCoro::Task<void> refreshSilently();
    // The shown day's next page.
    QCoro::Task<void> loadMore();
    // Shows another day from its first page; a load still running for the
    // old day is dropped.
    QCoro::Task<void> tabsChange(int index);
    void sectionChange(int coverMode);
    void selectWordChange(int index);
    void revealWord(int index);
    // The mark changes at once; one request of a kind at a time (a tap while
    // one runs is ignored); a refusal puts the old mark back on the word
    // with that id and toasts.
    QCoro::Task<void> toggleCollect(int index);
    QCoro::Task<void> toggleMaster(int index);
    // The shown day's review type (1: deep review); failures reach the caller.
    QCoro::Task<qint64> fetchReviewType();

    qint64 bookId() const { return bookId_; }
    WordCardSelectionController &selection() { return *selection_; }

private:
    enum class WordFlag { collect, master };

    std::optional<UnitReviewState> currentValue() const;
    void publish(UnitReviewState next);
    bool isStale(qint64 generation) const;
    // One page onto `state`; never throws.
    QCoro::Task<UnitReviewState> loadWords(UnitReviewState state, bool reset);
    QCoro::Task<void> reloadWords(bool reset, bool reloadDates = false, bool silent = false);
    QCoro::Task<void> toggleWordFlag(int index, WordFlag flag);

    qint64 bookId_;
    std::shared_ptr<WordBookRepository> repository_;
    std::unique_ptr<WordCardSelectionController> selection_;
    qint64 generation_ = 0;
};

inline const platform::AsyncNotifierProviderFamily<UnitReviewController, qint64> unitReviewControllerProvider{
    {.autoDispose = true, .name = "unitReviewControllerProvider"}};

} // namespace movra::features::wordbook::unit_review
