/*
 * Loads one page of words and brings the two kinds of reply, learned and mastered, into the same
 * page shape. The list type picks the request, and each reply's last id becomes the cursor for the
 * next call. One envelope code is turned into an empty page; other failures pass through.
 */
#include "features/reading/data/vocabulary_progress_list_loader.h"

#include "features/reading/data/repositories/reading_repository.h"

#include "core/network/response_error.h"

namespace movra::features::reading {

namespace {

// The envelope code of an empty list.
constexpr qint64 kEmptyListCode = 1;

// Absent fields fall back to an empty list or 0, and only a haveNextPage of exactly 1 means that
// more follows.
QCoro::Task<StudyListPageData> fetchPage(std::shared_ptr<ReadingRepository> repository, qint64 cursor,
                                         VocabularyProgressListType type, qint64 wordsType)
{
    StudyListPageData page;
    if (type == VocabularyProgressListType::mastered) {
        const UserMasterWordPageBean reply = (co_await repository->loadUserMasterWordList(cursor, wordsType)).data;
        page.words = reply.masterWordBeans.value_or(std::vector<UserMasterWordBean>{});
        page.hasMore = reply.haveNextPage == 1;
        page.totalSize = reply.totalSize.value_or(0);
        page.nextCursor = reply.lastMasterId.value_or(0);
        co_return page;
    }
    const UserStudyWordPageBean reply = (co_await repository->loadUserStudyWordList(cursor, wordsType)).data;
    // Learned words are converted to the mastered bean, so the caller handles a single row type.
    for (const UserStudyWordBean &word : reply.studyWordBeans.value_or(std::vector<UserStudyWordBean>{}))
        page.words.push_back(UserMasterWordBean::of(word));
    page.hasMore = reply.haveNextPage == 1;
    page.totalSize = reply.totalSize.value_or(0);
    page.nextCursor = reply.lastStudyId.value_or(0);
    co_return page;
}

} // namespace

VocabularyProgressListLoader::VocabularyProgressListLoader(std::shared_ptr<ReadingRepository> repository)
    : repository_(std::move(repository))
{}

QCoro::Task<StudyListPageData> VocabularyProgressListLoader::loadPage(qint64 cursor, VocabularyProgressListType type,
                                                                      qint64 wordsType) const
{
    try {
        // Awaited inside the try block, so that a failure arriving after a wait reaches the
        // handler below as well.
        auto fetching = fetchPage(repository_, cursor, type, wordsType);
        co_return co_await std::move(fetching);
    } catch (const core::ResponseError &error) {
        // Any other code is rethrown unchanged for the caller to show.
        if (error.code() != kEmptyListCode)
            throw;
    }
    // The default page has no words, no next page, a total of 0 and cursor 0.
    co_return StudyListPageData{};
}

} // namespace movra::features::reading
