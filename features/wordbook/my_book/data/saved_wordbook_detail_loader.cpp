/*
 * Loads one page of saved words and brings two differently shaped replies into the same page
 * struct. The kind picks the request, and each request uses its own cursor and ignores the other.
 * Nothing is kept between calls, so the caller holds the cursors.
 */
#include "features/wordbook/my_book/data/saved_wordbook_detail_loader.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

namespace movra::features::wordbook::my_book {

SavedWordbookDetailLoader::SavedWordbookDetailLoader(std::shared_ptr<WordBookRepository> repository)
    : repository_(std::move(repository))
{
}

QCoro::Task<WordBookDetailPageData> SavedWordbookDetailLoader::loadPage(router::SavedWordbookDetailKind kind,
                                                                        qint64 wordsType, qint64 lastCollectId,
                                                                        qint64 lastWrongId) const
{
    // Holds the repository in the coroutine frame, so it outlives the wait even if the loader does
    // not.
    const auto repository = repository_;
    WordBookDetailPageData page;
    if (kind == router::SavedWordbookDetailKind::collect) {
        auto asking = repository->getCollectWordsListV2(lastCollectId, wordsType);
        const auto reply = co_await std::move(asking);
        const UserCollectWordListBean &data = reply.data;
        // value_or returns a temporary copy, which the range-for keeps alive for the whole loop; a
        // missing list runs it zero times.
        for (const auto &bean : data.collectWordBeans.value_or(std::vector<UserCollectWordBean>{}))
            page.items.push_back(WordBookWordItem::fromCollect(bean));
        page.hasMore = data.haveNextPage.value_or(0) == 1;
        page.totalSize = data.totalSize.value_or(0);
        // lastWrongId is still 0 here, since this reply's cursor is not carried in the page.
        co_return page;
    }
    // Reached for each kind other than collect.
    auto asking = repository->loadUserWrongWordList(lastWrongId, wordsType);
    const auto reply = co_await std::move(asking);
    const UserWrongWordListBean &data = reply.data;
    for (const auto &bean : data.wrongWordBeans.value_or(std::vector<UserWrongWordBean>{}))
        page.items.push_back(WordBookWordItem::fromWrong(bean));
    page.hasMore = data.haveNextPage.value_or(0) == 1;
    page.totalSize = data.totalSize.value_or(0);
    // Pass this back as lastWrongId to get the following page. A missing value gives 0, which is
    // also the default for a first load, so check hasMore before asking again.
    page.lastWrongId = data.lastWrongId.value_or(0);
    co_return page;
}

} // namespace movra::features::wordbook::my_book
