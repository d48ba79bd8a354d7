/*
 * Turns two repository replies into plain structs for the detail page, moving the lists out
 * instead of copying them. No cursor or page is remembered between calls, so the caller passes
 * them each time.
 */
#include "features/wordbook/my_book/data/custom_wordbook_detail_loader.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

namespace movra::features::wordbook::my_book {

CustomWordbookDetailLoader::CustomWordbookDetailLoader(std::shared_ptr<WordBookRepository> repository)
    : repository_(std::move(repository))
{
}

QCoro::Task<CustomWordbookUnitData> CustomWordbookDetailLoader::loadUnits(qint64 bookId) const
{
    // The copied pointer lives in the coroutine frame, so the repository survives the wait even if
    // this loader is destroyed meanwhile.
    const auto repository = repository_;
    auto asking = repository->getSelfBookUnitList(bookId);
    auto reply = (co_await std::move(asking)).data;
    co_return CustomWordbookUnitData{std::move(reply.bookName),
                                     std::move(reply.unitList).value_or(std::vector<SelfBookUnitDataBean>{})};
}

QCoro::Task<CustomWordbookWordsData> CustomWordbookDetailLoader::loadWords(qint64 bookId, qint64 unitId,
                                                                           qint64 pageSize,
                                                                           qint64 startWordsId) const
{
    const auto repository = repository_;
    // The cursor goes before the page size here, the reverse of this method's own parameters; both
    // are qint64, so a swap would still compile.
    auto asking = repository->getSelfUnitBookWords(bookId, unitId, startWordsId, pageSize);
    auto reply = (co_await std::move(asking)).data;
    // Read while the reply is still whole, before its word list is moved out below.
    const bool hasMore = reply.hasNextPage();
    // A missing list becomes empty, but a missing total stays unset, so the caller can tell it
    // from 0.
    co_return CustomWordbookWordsData{std::move(reply.wordsListData).value_or(std::vector<SelfWordsListBean>{}),
                                      hasMore, reply.wordsNum};
}

} // namespace movra::features::wordbook::my_book
