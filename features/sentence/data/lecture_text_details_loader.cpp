/*
 * Loads a unit's pages and the sentences of one page at a time, choosing the repository call by
 * the data type. loadPageData awaits loadPageList, then fetchPageSentences for page 0 only; later
 * pages are asked for by index. A page whose sentences carry timing passes through mergeTimeData
 * on the worker before it is returned.
 */
#include "features/sentence/data/lecture_text_details_loader.h"

#include "features/sentence/data/named_worker.h"
#include "features/sentence/data/repositories/textbook_repository.h"

#include "shared/models/sentence_word_merge.h"
#include "platform/async/async.h"

#include <QThread>

#include <algorithm>

namespace movra::features::sentence {

namespace {

// An absent list and an empty one both count as no timing; mergeTimeData relies on this test
// before it dereferences the optional.
bool sentenceHasTimeData(const shared::UnitSentenceInfoBean &sentence)
{
    return sentence.sentenceWordsTimeData && !sentence.sentenceWordsTimeData->empty();
}

} // namespace

LectureTextDetailsLoader::LectureTextDetailsLoader(std::shared_ptr<TextbookRepository> repository, QString dataType,
                                                   qint64 bookId, Worker worker)
    : repository_(std::move(repository)), dataType_(std::move(dataType)), bookId_(bookId),
      worker_(worker ? std::move(worker) : Worker(runOnNamedWorker<SentenceList>))
{
}

bool LectureTextDetailsLoader::isOwnBook() const
{
    return dataType_ == QLatin1String("scanthing");
}

QCoro::Task<std::vector<UnitPageInfoBean>> LectureTextDetailsLoader::loadPageList(qint64 unitId) const
{
    // The local copy keeps the repository alive while the reply is awaited; no member is read
    // after that wait.
    const auto repository = repository_;
    if (isOwnBook()) {
        auto asking = repository->getSelfBookUnitPageList(bookId_, unitId);
        co_return (co_await std::move(asking)).data;
    }
    auto asking = repository->getBookUnitPageList(unitId);
    co_return (co_await std::move(asking)).data;
}

QCoro::Task<LectureTextDetailsLoader::PageData> LectureTextDetailsLoader::loadPageData(qint64 unitId) const
{
    auto listing = loadPageList(unitId);
    std::vector<UnitPageInfoBean> pages = co_await std::move(listing);
    // One slot per page, in page order. With three pages the result is page 0 loaded or failed and
    // pages 1 and 2 still loading.
    std::vector<SentencePage> sentencePages(pages.size(), SentencePage::loading());
    if (!pages.empty()) {
        // Only the first page's failure is kept in its slot. The page list was awaited outside
        // this try, so its failure reaches the caller.
        try {
            // pages is copied into the call, so the list can still be moved into the result below.
            auto fetching = fetchPageSentences(unitId, 0, pages);
            sentencePages.front() = SentencePage::data(co_await std::move(fetching));
        } catch (...) {
            sentencePages.front() = SentencePage::error(std::current_exception());
        }
    }
    co_return PageData{std::move(pages), std::move(sentencePages)};
}

QCoro::Task<SentenceList> LectureTextDetailsLoader::fetchPageSentences(qint64 unitId, int index,
                                                                      std::vector<UnitPageInfoBean> pages) const
{
    // The range test must come first, since the last test indexes the list: three pages allow 0 to
    // 2.
    if (index < 0 || index >= int(pages.size()) || !pages[size_t(index)].pageId)
        co_return SentenceList{};
    const qint64 pageId = *pages[size_t(index)].pageId;
    const auto repository = repository_;
    // Repository and worker are both copied before the first wait, so the rest of the coroutine
    // works on locals alone.
    const Worker worker = worker_;
    SentenceList sentences;
    if (isOwnBook()) {
        auto asking = repository->getSelfBookPageSentenceList(bookId_, pageId, unitId);
        sentences = (co_await std::move(asking)).data;
    } else {
        auto asking = repository->getBookPageSentenceList(pageId);
        sentences = (co_await std::move(asking)).data;
    }
    if (!hasTimeData(sentences))
        co_return sentences;
    // The lambda is mutable so it can move the captured list out instead of copying it, which
    // means the work gives its full result only on the first run.
    std::function<SentenceList()> work = [copy = std::move(sentences)]() mutable {
        return mergeTimeData(std::move(copy));
    };
    auto merging = worker(QString::fromLatin1(kPrepareWorker), std::move(work));
    co_return co_await std::move(merging);
}

bool LectureTextDetailsLoader::hasTimeData(const SentenceList &sentences)
{
    return std::any_of(sentences.begin(), sentences.end(), sentenceHasTimeData);
}

SentenceList LectureTextDetailsLoader::mergeTimeData(SentenceList sentences)
{
    for (auto &sentence : sentences) {
        if (!sentenceHasTimeData(sentence))
            continue;
        // A sentence with timing but no words is merged with an empty list. The words are moved
        // out here and textList is assigned anew on the next line.
        const auto words = std::move(sentence.textList).value_or(std::vector<shared::SentenceTextWordBean>{});
        sentence.textList = shared::mergeWordsTimeData(*sentence.sentenceWordsTimeData, words);
    }
    return sentences;
}

} // namespace movra::features::sentence
