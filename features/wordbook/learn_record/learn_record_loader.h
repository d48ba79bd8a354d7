#pragma once

// Loads the selected tab's words page by page, 15 a page: a fresh load
// starts over, a further page is merged by word id (the first occurrence
// wins).

#include "features/wordbook/learn_record/learn_record_state.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace movra::features::wordbook {
class WordBookRepository;
} // namespace movra::features::wordbook

namespace movra::features::wordbook::learn_record {

class LearnRecordLoader
{
public:
    using RepositoryRead = std::function<std::shared_ptr<WordBookRepository>()>;

    explicit LearnRecordLoader(RepositoryRead repository);

    struct Page
    {
        std::vector<BookCourseWordsListBean> words;
        std::optional<qint64> wordsTotal;
    };

    // The state with the page of state.pageNo (no request without tabs).
    QCoro::Task<LearnRecordState> loadWords(LearnRecordState state, bool reset) const;
    // The page of state.pageNo of the selected tab; none without tabs.
    QCoro::Task<std::optional<Page>> fetchPage(const LearnRecordState &state) const;
    // state with the page that follows `pageNo`: its words alone on reset,
    // else merged after state's own.
    static LearnRecordState withPage(LearnRecordState state, Page page, qint64 pageNo, bool reset);

    // The selected tab's word list, 0 for none or one the record does not know.
    static qint64 wordsTypeOf(const LearnRecordState &state);

private:
    RepositoryRead repository_;
};

} // namespace movra::features::wordbook::learn_record
