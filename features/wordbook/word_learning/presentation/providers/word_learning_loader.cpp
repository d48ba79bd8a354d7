/*
 * Maps a word source to two repository requests: one lists the word tabs, the other loads a page
 * of words around a chosen word. Neither coroutine stores a result, so they can be called in
 * either order. Replies of different shapes are brought to plain tab vectors, or to one
 * WordLearningDetail holding a copy of the selected word. Repository exceptions pass through to
 * the caller, which can hand a caught one to errorMessage for display text.
 */
#include "features/wordbook/word_learning/presentation/providers/word_learning_loader.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "router/wordbook_params.h"

#include "core/network/network_error_texts.h"
#include "core/network/response_error.h"

#include <stdexcept>

namespace movra::features::wordbook {

namespace {

using LoaderSource = router::WordLearningType;

// Keeps the order and any duplicates of the reply, one tab per row, so a tab's position is also
// its row's position.
std::vector<WordTabBean> loaderTabsOfRows(const std::vector<UserReviewWordTopBean> &rows)
{
    std::vector<WordTabBean> tabs;
    tabs.reserve(rows.size());
    for (const auto &row : rows) {
        WordTabBean tab;
        tab.wordName = row.wordName;
        tab.wordsBasicId = row.wordsBasicId;
        tabs.push_back(std::move(tab));
    }
    return tabs;
}

} // namespace

WordLearningLoader::WordLearningLoader(std::shared_ptr<WordBookRepository> repository)
    : repository_(std::move(repository))
{}

QCoro::Task<std::vector<WordTabBean>> WordLearningLoader::fetchTabs(const router::WordLearningParams &params) const
{
    // The task can outlive the caller's params object and this loader, so both values are copied
    // before the first suspension. Code after a co_await must use these locals; reading params or
    // repository_ there could touch freed memory.
    const auto repository = repository_;
    const auto p = params;
    switch (p.type) {
    // Needs no request: the strip is a single tab with the given id and an empty name.
    case LoaderSource::singleWord: {
        WordTabBean tab;
        tab.wordName = QString();
        tab.wordsBasicId = p.wordsBasicId;
        co_return std::vector<WordTabBean>{tab};
    }
    case LoaderSource::plan: {
        auto reply = co_await repository->getBookPlanDetailTopWordListV2(p.bookId, p.wordsBasicId, p.bookType);
        // A reply without a list becomes an empty vector, so the caller sees a missing strip and
        // an empty one alike.
        co_return reply.data.topList.value_or(std::vector<WordTabBean>{});
    }
    case LoaderSource::planReview: {
        auto reply = co_await repository->getUserPlanReviewDetailTopList(p.bookId, p.studyDay, p.bookType);
        co_return loaderTabsOfRows(reply.data);
    }
    case LoaderSource::review: {
        auto reply = co_await repository->userReviewDetailTopList(p.bookId, p.studyDay);
        co_return loaderTabsOfRows(reply.data);
    }
    case LoaderSource::wrong: {
        auto reply = co_await repository->getUserWrongWordDetailTopList(p.wordsType);
        co_return loaderTabsOfRows(reply.data);
    }
    case LoaderSource::exam: {
        auto reply = co_await repository->getBookWordExamDetailTopList(p.bookId, p.frequencyNumType,
                                                                       p.frequencyType, p.wordsType);
        co_return loaderTabsOfRows(reply.data);
    }
    case LoaderSource::studyRecord: {
        auto reply = co_await repository->getBookStudyWordsDetailTopList(p.bookId, p.wordsType);
        co_return loaderTabsOfRows(reply.data);
    }
    case LoaderSource::master: {
        auto reply = co_await repository->getUserMasterWordDetailTopList();
        co_return loaderTabsOfRows(reply.data);
    }
    case LoaderSource::study: {
        auto reply = co_await repository->getUserStudyWordDetailTopList();
        co_return loaderTabsOfRows(reply.data);
    }
    case LoaderSource::selfBook: {
        auto reply = co_await repository->getUserSelfBookUnitWordList(p.bookId, p.unitId);
        // The reply already holds tabs, so its vector is moved out instead of being rebuilt row by
        // row.
        co_return std::move(reply.data);
    }
    case LoaderSource::collect: {
        auto reply = co_await repository->getUserCollectWordDetailTopList(p.wordsType);
        co_return std::move(reply.data);
    }
    // Both sources leave the switch for the course request below, which also sends the source type
    // as a number. With no default label here, the compiler can warn about a source that has no
    // case.
    case LoaderSource::textbook:
    case LoaderSource::unit:
        break;
    }
    auto reply = co_await repository->getBookCourseWordsDetailTopListAndIndex(
        static_cast<qint64>(p.type), p.bookId, p.wordsBasicId, p.wordsType, p.courseId, p.studyDay);
    co_return reply.data.topList.value_or(std::vector<WordTabBean>{});
}

// The single-word search yields a one-entry list and leaves the index at 0; the other sources take
// list and index from the returned page. From there both go through the same selection step. The
// arguments are passed by value and so stay valid across the suspensions.
QCoro::Task<WordLearningDetail> WordLearningLoader::fetchWordDetail(qint64 bookId, qint64 bookType, qint64 courseId,
                                                                    router::WordLearningType type,
                                                                    qint64 frequencyNumType, qint64 frequencyType,
                                                                    qint64 studyDay, qint64 unitId,
                                                                    qint64 wordsBasicId, qint64 wordsType) const
{
    const auto repository = repository_;
    WordLearningDetail detail;
    if (type == LoaderSource::singleWord) {
        auto reply = co_await repository->wordsSearchDetail(wordsBasicId);
        detail.wordsList.push_back(std::move(reply.data));
    } else {
        BookWordDetailBean page;
        switch (type) {
        case LoaderSource::plan:
            page = (co_await repository->getBookPlanDetailWordList(bookId, wordsBasicId, bookType)).data;
            break;
        case LoaderSource::planReview:
            page = (co_await repository->getUserPlanReviewWordDetail(bookId, studyDay, wordsBasicId, bookType)).data;
            break;
        case LoaderSource::review:
            page = (co_await repository->userReviewWordDetail(bookId, std::nullopt, kPageSize, studyDay,
                                                               wordsBasicId))
                       .data;
            break;
        case LoaderSource::wrong:
            page = (co_await repository->getUserWrongWordDetail(wordsBasicId, wordsType)).data;
            break;
        case LoaderSource::exam:
            page = (co_await repository->getBookWordExamDetail(bookId, frequencyNumType, frequencyType, wordsBasicId,
                                                                wordsType))
                       .data;
            break;
        case LoaderSource::studyRecord:
            page = (co_await repository->getBookStudyWordsDetail(bookId, wordsBasicId, wordsType)).data;
            break;
        case LoaderSource::master:
            page = (co_await repository->getUserMasterWordDetail(wordsBasicId, wordsType)).data;
            break;
        case LoaderSource::study:
            page = (co_await repository->getUserStudyWordDetail(wordsBasicId, wordsType)).data;
            break;
        case LoaderSource::selfBook:
            page = (co_await repository->getSelfBookUnitWordsListDetail(bookId, wordsBasicId, kPageSize, unitId)).data;
            break;
        case LoaderSource::collect:
            page = (co_await repository->userCollectWordDetail(wordsBasicId, wordsType)).data;
            break;
        // Takes textbook and unit, as in fetchTabs; singleWord was handled in the branch above. A
        // new source without its own case would load course words here without any error.
        default:
            page = (co_await repository->getBookCourseWordsDetail(bookId, wordsBasicId, wordsType, courseId)).data;
            break;
        }
        detail.wordsList = page.data.value_or(std::vector<BookUnitWordBean>{});
        // A page that names no index selects its first word.
        detail.wordsCurrentIndex = page.wordIndex.value_or(0);
    }
    // An empty page skips the check: no word is selected and the index is kept as received.
    // Otherwise the index must lie between 0 and size minus 1. In a page of 5, index 4 selects the
    // last word, while 5 or -1 throws, and the caller gets the exception when it awaits the task.
    if (!detail.wordsList.empty()) {
        const qint64 index = detail.wordsCurrentIndex;
        if (index < 0 || index >= static_cast<qint64>(detail.wordsList.size()))
            throw std::out_of_range("word index " + std::to_string(index) + " outside a page of " +
                                    std::to_string(detail.wordsList.size()));
        detail.selectWordObject = detail.wordsList[static_cast<std::size_t>(index)];
        detail.sentencesTypeShow = resolveSentencesTypeShow(*detail.selectWordObject);
    }
    co_return detail;
}

WordSentencesShowType WordLearningLoader::resolveSentencesTypeShow(const BookUnitWordBean &word)
{
    const bool sentences = word.hasSentences();
    const bool video = word.hasSceneVideo();
    // The combined case comes first, because either single test below would also match a word that
    // has both.
    if (sentences && video)
        return WordSentencesShowType::both;
    if (sentences)
        return WordSentencesShowType::sentences;
    if (video)
        return WordSentencesShowType::scenario;
    return WordSentencesShowType::none;
}

QString WordLearningLoader::errorMessage(const std::exception_ptr &error, const QString &fallback)
{
    // Rethrowing a null exception_ptr is undefined behaviour, so this case has to leave before the
    // try block.
    if (!error)
        return fallback;
    // An exception_ptr reveals its type only when rethrown, so this block is a type test. A
    // refusal with an empty message returns the fallback. A refusal with a message, and any other
    // exception, drops out of the handlers to the shared text function. The catch-all keeps those
    // other exceptions from escaping.
    try {
        std::rethrow_exception(error);
    } catch (const core::ResponseError &refused) {
        if (refused.msg().isEmpty())
            return fallback;
    } catch (...) {
    }
    return core::userFacingErrorMessage(error);
}

} // namespace movra::features::wordbook
