#pragma once

// The learning record of one book: the server's tabs, the selected tab's
// words page by page, optimistic collect and master toggles rolled back
// with a toast on failure, the word-card selection and cover mode, and the
// records that open word learning and fast learning. Word loads take a
// generation: the newest one publishes, and only its list fields, so a late
// reply of an earlier tab and a refresh during a toggle change nothing. One
// instance per route record, disposed when no page watches it.

#include "features/wordbook/learn_record/learn_record_loader.h"
#include "features/wordbook/learn_record/learn_record_state.h"

#include "features/wordbook/word_kit/presentation/providers/word_card_selection_controller.h"
#include "features/wordbook/word_learning/data/word_learning_params.h"

#include "router/wordbook_params.h"

#include "platform/async/request_gate.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace movra::features::wordbook::learn_record {

class LearnRecordController : public platform::AsyncNotifier<LearnRecordState>
{
public:
    explicit LearnRecordController(router::LearnRecordParams params);

    QCoro::Task<LearnRecordState> build() override;

    QCoro::Task<void> switchTab(int index);
    // From page 1 of the selected tab; rethrows a failure (the words stay).
    QCoro::Task<void> refreshWords();
    // The next page; a failure is only logged (the next try asks again).
    QCoro::Task<void> loadMore();
    // The page is shown again: new tabs (none: all stays), then the words.
    QCoro::Task<void> refreshTabsAndWords();
    QCoro::Task<void> toggleCollect(qint64 wordId);
    QCoro::Task<void> toggleMaster(qint64 wordId);
    void selectWord(qint64 wordId);
    void sectionChange(int coverMode);

    std::optional<LearnRecordStudyArgs> buildStartStudyArgs() const;
    std::optional<WordLearningPrefill> buildStartStudyPrefill(qint64 wordId) const;
    std::optional<LearnRecordFastLearningArgs> buildFastLearningArgs() const;

    WordCardSelectionController &selection() { return selection_; }
    const router::LearnRecordParams &params() const { return params_; }

    using Patch = std::function<BookCourseWordsListBean(BookCourseWordsListBean)>;
    static std::vector<BookCourseWordsListBean> patchWords(std::vector<BookCourseWordsListBean> words, qint64 wordId,
                                                          const Patch &change);

private:
    enum class Mark { collect, master };

    std::optional<LearnRecordState> currentValue() const;
    void assign(LearnRecordState next);
    QCoro::Task<void> retryInitialLoad();
    // Loads from `from`; true when this load published (it was the newest).
    QCoro::Task<bool> loadInto(LearnRecordState from, bool reset);
    QCoro::Task<void> toggle(qint64 wordId, Mark mark);

    router::LearnRecordParams params_;
    std::shared_ptr<LearnRecordLoader> loader_;
    std::shared_ptr<WordBookRepository> repository_;
    platform::RequestGate wordsGate_;
    WordCardSelectionController selection_;
};

} // namespace movra::features::wordbook::learn_record

template<>
struct std::hash<movra::router::LearnRecordParams>
{
    std::size_t operator()(const movra::router::LearnRecordParams &params) const noexcept;
};

namespace movra::features::wordbook::learn_record {

inline const platform::AsyncNotifierProviderFamily<LearnRecordController, router::LearnRecordParams>
    learnRecordControllerProvider{{.autoDispose = true, .name = "learnRecordControllerProvider"}};

} // namespace movra::features::wordbook::learn_record
