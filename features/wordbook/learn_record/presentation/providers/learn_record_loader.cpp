/*
 * Loads one page of words for the selected tab and returns an updated copy of the state. The tab
 * gives the words type, the repository gives the page, and the page either replaces the loaded
 * words or is merged into them. The state is passed by value, so a request that throws leaves the
 * caller's state as it was.
 */
#include "features/wordbook/learn_record/presentation/providers/learn_record_loader.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include <set>
#include <utility>

namespace movra::features::wordbook::learn_record {

LearnRecordLoader::LearnRecordLoader(RepositoryRead repository) : repository_(std::move(repository)) {}

qint64 LearnRecordLoader::wordsTypeOf(const LearnRecordState &state)
{
    if (state.tabsList.empty() || state.tabCurrentIndex < 0
        || static_cast<std::size_t>(state.tabCurrentIndex) >= state.tabsList.size())
        return 0;
    const auto type = bookStudyWordTypeFromValue(state.tabsList[static_cast<std::size_t>(state.tabCurrentIndex)].type);
    // A type outside 1 to 6 is sent as 0, the same as having no valid tab: 4 stays 4, but 9
    // becomes 0.
    return type ? static_cast<qint64>(*type) : 0;
}

std::vector<BookCourseWordsListBean> LearnRecordLoader::mergeById(const std::vector<BookCourseWordsListBean> &loaded,
                                                                 const std::vector<BookCourseWordsListBean> &incoming)
{
    std::vector<BookCourseWordsListBean> merged;
    std::set<qint64> seen;
    for (const auto *list : {&loaded, &incoming}) {
        for (const auto &word : *list) {
            // The first copy of an id wins and keeps its place, so loaded 1, 2 and incoming 2, 3
            // give 1, 2, 3. Words without an id share key 0, so one of them is kept.
            if (seen.insert(word.wordsBasicId.value_or(0)).second)
                merged.push_back(word);
        }
    }
    return merged;
}

QCoro::Task<LearnRecordState> LearnRecordLoader::loadWords(LearnRecordState state, bool reset) const
{
    if (state.tabsList.empty())
        co_return state;
    const auto repository = repository_();
    // The page asked for is the state's pageNo even on a reset, so the caller must set it to 1
    // first; the reset then continues at 2.
    auto asking = repository->getBookStudyWordsListByPage(state.bookId, state.pageNo, wordsTypeOf(state));
    const auto page = (co_await std::move(asking)).data;
    const auto incoming = page.bookCourseWordsListDtoList.value_or(std::vector<BookCourseWordsListBean>{});
    state.wordsTotal = page.wordsTotal.value_or(0);
    state.wordList = reset ? incoming : mergeById(state.wordList, incoming);
    state.pageNo = reset ? 2 : state.pageNo + 1;
    state.loadingMore = false;
    // Counts the page as received, before duplicates are dropped: 15 words allow another load, 14
    // end the list.
    state.canLoadMore = static_cast<qint64>(incoming.size()) >= LearnRecordState::kPageSize;
    co_return state;
}

} // namespace movra::features::wordbook::learn_record
