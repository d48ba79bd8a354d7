/*
 * Builds the state the page starts from and fetches sentences for one page at a time. load() takes
 * one of two routes: a non-zero writeId turns an article into a single page, otherwise the unit's
 * page list is requested first and then the sentences of the page to open. loadSentences() works
 * on its own copy of the pages and hands the changed copy back, so the caller's list is untouched
 * if a request throws. The loader keeps no state between calls beyond the repository and the
 * parameters.
 */
#include "features/sentence/presentation/lecture_text_follow_details_loader.h"

#include "features/sentence/data/repositories/textbook_repository.h"

#include <algorithm>

namespace movra::features::sentence {

// Also covers the empty list, where the default index 0 is already out of range. The pointer leads
// into pageList, so it dangles once that vector is replaced or grows.
const FollowPageData *LectureTextFollowDetailsState::currentPage() const
{
    if (tabCurrentPageIndex < 0 || std::size_t(tabCurrentPageIndex) >= pageList.size())
        return nullptr;
    return &pageList[std::size_t(tabCurrentPageIndex)];
}

const shared::UnitSentenceInfoBean *LectureTextFollowDetailsState::currentSentence() const
{
    const FollowPageData *page = currentPage();
    if (!page || page->currentIndex < 0 || std::size_t(page->currentIndex) >= page->sentenceList.size())
        return nullptr;
    return &page->sentenceList[std::size_t(page->currentIndex)];
}

LectureTextFollowDetailsLoader::LectureTextFollowDetailsLoader(std::shared_ptr<TextbookRepository> repository,
                                                               router::LectureTextFollowDetailsParams params)
    : repository_(std::move(repository))
    , params_(std::move(params))
{
}

bool LectureTextFollowDetailsLoader::ownBook() const
{
    return params_.dataType == router::SentenceContentSource::selfCreated;
}

QCoro::Task<LectureTextFollowDetailsState> LectureTextFollowDetailsLoader::load() const
{
    if (params_.writeId != 0) {
        auto reading = loadArticle();
        co_return co_await std::move(reading);
    }
    // The local shared_ptr keeps the repository alive while a request is suspended. params_ is
    // still read through this after the first reply, so the loader itself must outlive the task.
    const auto repository = repository_;
    std::vector<UnitPageInfoBean> pages;
    if (ownBook()) {
        auto asking = repository->getSelfBookUnitPageList(params_.bookId, params_.unitId);
        pages = (co_await std::move(asking)).data;
    } else {
        auto asking = repository->getBookUnitPageList(params_.unitId);
        pages = (co_await std::move(asking)).data;
    }
    LectureTextFollowDetailsState state;
    for (UnitPageInfoBean &page : pages)
        state.pageList.push_back(FollowPageData{std::move(page), {}, 0});
    // Must come before the clamp: with no pages the upper bound would be -1, below the lower bound
    // 0, which std::clamp does not allow.
    if (state.pageList.empty())
        co_return state;

    // A page index out of range moves to the nearest page: with 3 pages, 7 opens page 2 and -1
    // opens page 0.
    const int opened = int(std::clamp<qint64>(params_.pageIndex, 0, qint64(state.pageList.size()) - 1));
    state.tabCurrentPageIndex = opened;
    // pageList is copied into the call, so when the opened page has no id and nothing comes back,
    // the state still has its pages, just without sentences.
    auto fetching = loadSentences(state.pageList, opened);
    if (auto loaded = co_await std::move(fetching)) {
        state.pageList = std::move(*loaded);
        FollowPageData &page = state.pageList[std::size_t(opened)];
        const qint64 wanted = params_.sentenceIndex;
        // Unlike the page index, a sentence index out of range falls back to the first: with 5
        // sentences, 4 stays 4 but 5 gives 0.
        page.currentIndex = wanted >= 0 && wanted < qint64(page.sentenceList.size()) ? int(wanted) : 0;
    }
    co_return state;
}

QCoro::Task<std::optional<std::vector<FollowPageData>>>
LectureTextFollowDetailsLoader::loadSentences(std::vector<FollowPageData> pages, int index) const
{
    // The range tests come first because the page id is looked up with the same index.
    if (index < 0 || std::size_t(index) >= pages.size() || !pages[std::size_t(index)].page.pageId)
        co_return std::nullopt;
    const qint64 pageId = *pages[std::size_t(index)].page.pageId;
    const auto repository = repository_;
    std::vector<shared::UnitSentenceInfoBean> sentences;
    if (ownBook()) {
        auto asking = repository->getSelfBookPageSentenceList(params_.bookId, pageId, params_.unitId);
        sentences = (co_await std::move(asking)).data;
    } else {
        auto asking = repository->getBookPageSentenceList(pageId);
        sentences = (co_await std::move(asking)).data;
    }
    // Replaces the sentences alone; the page's currentIndex stays as the caller passed it.
    pages[std::size_t(index)].sentenceList = std::move(sentences);
    co_return pages;
}

QCoro::Task<LectureTextFollowDetailsState> LectureTextFollowDetailsLoader::loadArticle() const
{
    const auto repository = repository_;
    WordWritingArticleBean article;
    if (params_.courseTestArticle == router::CourseTestArticleType::systemExample) {
        auto asking = repository->getCourseWordsWritingInfoById(params_.writeId);
        article = (co_await std::move(asking)).data;
    } else {
        auto asking = repository->getWordsWritingInfoById(params_.writeId);
        article = (co_await std::move(asking)).data;
    }
    LectureTextFollowDetailsState state;
    // An article that yields no page leaves pageList empty, so currentPage() is null and the page
    // reports itself as empty.
    state.pageList = articlePages(article);
    co_return state;
}

std::vector<FollowPageData> LectureTextFollowDetailsLoader::articlePages(const WordWritingArticleBean &article)
{
    if (article.articleStatus != 1 || !article.article)
        return {};
    FollowPageData page;
    // A body without sections still gives one page, with no sentences in it.
    for (const SectionBean &section : article.article->section.value_or(std::vector<SectionBean>{})) {
        shared::UnitSentenceInfoBean sentence;
        sentence.nameCn = section.cn;
        sentence.nameEn = section.en;
        sentence.voiceUsUrl = section.enVoice;
        std::vector<shared::SentenceTextWordBean> words;
        for (const SectionSplitBean &run : section.newEnList.value_or(std::vector<SectionSplitBean>{})) {
            shared::SentenceTextWordBean word;
            word.words = run.text;
            word.wordsColor = kArticleWordColor;
            words.push_back(std::move(word));
        }
        // Set even when the section has no runs, so textList then holds an empty list rather than
        // no value.
        sentence.textList = std::move(words);
        page.sentenceList.push_back(std::move(sentence));
    }
    return {std::move(page)};
}

} // namespace movra::features::sentence
