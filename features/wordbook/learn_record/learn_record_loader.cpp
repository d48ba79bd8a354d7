/*
 * Fetches one page of the selected tab's words and folds it into a state. fetchPage only asks the
 * repository, and withPage is a pure step on values, so the controller can wait for a page and
 * then merge it into a newer state. loadWords joins the two for the first load.
 */
#include "features/wordbook/learn_record/learn_record_loader.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/shared/unlisted_words.h"

#include <utility>

namespace movra::features::wordbook::learn_record {

LearnRecordLoader::LearnRecordLoader(RepositoryRead repository) : repository_(std::move(repository)) {}

qint64 LearnRecordLoader::wordsTypeOf(const LearnRecordState &state)
{
    // The index is checked before it is used, so a missing or out-of-range tab gives 0 instead of
    // reading outside the list.
    if (state.tabsList.empty() || state.tabCurrentIndex < 0
        || static_cast<std::size_t>(state.tabCurrentIndex) >= state.tabsList.size())
        return 0;
    const auto type = bookStudyWordTypeFromValue(state.tabsList[static_cast<std::size_t>(state.tabCurrentIndex)].type);
    return type ? static_cast<qint64>(*type) : 0;
}

QCoro::Task<std::optional<LearnRecordLoader::Page>> LearnRecordLoader::fetchPage(const LearnRecordState &state) const
{
    if (state.tabsList.empty())
        co_return std::nullopt;
    const auto repository = repository_();
    auto asking = repository->getBookStudyWordsListByPage(state.bookId, state.pageNo, wordsTypeOf(state));
    const auto page = (co_await std::move(asking)).data;
    co_return Page{page.bookCourseWordsListDtoList.value_or(std::vector<BookCourseWordsListBean>{}), page.wordsTotal};
}

LearnRecordState LearnRecordLoader::withPage(LearnRecordState state, Page page, qint64 pageNo, bool reset)
{
    state.wordsTotal = page.wordsTotal.value_or(0);
    // A full page means there may be more. With 15 a page, 30 words need a third request, whose
    // empty page ends the list. The size must be read before the words are moved out below.
    state.canLoadMore = static_cast<qint64>(page.words.size()) >= LearnRecordState::kPageSize;
    state.wordList = reset ? std::move(page.words) : withUnlistedWords(std::move(state.wordList), std::move(page.words));
    // A reset has just taken page 1, so page 2 is next; otherwise it is the page after the
    // requested one.
    state.pageNo = reset ? 2 : pageNo + 1;
    state.loadingMore = false;
    return state;
}

QCoro::Task<LearnRecordState> LearnRecordLoader::loadWords(LearnRecordState state, bool reset) const
{
    auto fetching = fetchPage(state);
    std::optional<Page> page = co_await std::move(fetching);
    if (!page)
        co_return state;
    // Copied first, because the state is moved in the same call and the order in which arguments
    // are evaluated is not fixed.
    const qint64 pageNo = state.pageNo;
    co_return withPage(std::move(state), std::move(*page), pageNo, reset);
}

} // namespace movra::features::wordbook::learn_record
