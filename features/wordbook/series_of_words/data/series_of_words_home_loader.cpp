/*
 * Builds the home state of the word series and fetches the words to choose from. load asks for the
 * config, then the article status, and for the word list only when the status is choosing. Both
 * public word list calls end in loadWords, which answers a custom book with an empty list and
 * passes other sources to askForSourceWords. The two differ in whether the collect and wrong lists
 * are asked with wordsType.
 */
#include "features/wordbook/series_of_words/data/series_of_words_home_loader.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "router/route_query_utils.h"

#include <stdexcept>
#include <utility>

namespace movra::features::wordbook::series_of_words {

namespace {

using router::requiredPositiveRequestId;
using router::requiredRequestInt;
using router::SeriesWordsListType;
using SourceWordList = WordsWritingRepositoryMixin::WordList;

// The source's request, its values checked in table order first; the
// saved-word sources send wordsType only when `savedWordsType` says so.
QCoro::Task<SourceWordList> askForSourceWords(WordBookRepository &repository, const router::SeriesListParams &p,
                                              bool savedWordsType)
{
    // Used by the collect and wrong cases only. With wordsType 2 and savedWordsType false they are
    // asked without a type, while unit, exam and bookStudy send the 2 either way.
    const std::optional<qint64> savedFilter = savedWordsType ? p.wordsType : std::nullopt;
    // The name goes along with the value to the check. studyDay and bookType are checked as
    // positive ids too, while wordsType and the frequency values go through requiredRequestInt.
    const auto id = [](std::optional<qint64> value, const char *name) {
        return requiredPositiveRequestId(value, QString::fromLatin1(name));
    };
    const auto present = [](std::optional<qint64> value, const char *name) {
        return requiredRequestInt(value, QString::fromLatin1(name));
    };
    switch (p.listType) {
    case SeriesWordsListType::unit: {
        // Values are checked in separate statements because C++ does not fix the order in which
        // arguments are evaluated. With bookId and courseId both missing, bookId is thus the first
        // to be checked; the last value can stay inside the call.
        const qint64 bookId = id(p.bookId, "bookId");
        const qint64 courseId = id(p.courseId, "courseId");
        return repository.getBookUnitWordWritingList(bookId, courseId, present(p.wordsType, "wordsType"));
    }
    case SeriesWordsListType::collect:
        return repository.getUserCollectWordWritingList(savedFilter);
    case SeriesWordsListType::selfBook: {
        const qint64 bookId = id(p.bookId, "bookId");
        return repository.userSelfUnitBookWordWritingList(bookId, id(p.unitId, "unitId"));
    }
    case SeriesWordsListType::review: {
        const qint64 bookId = id(p.bookId, "bookId");
        return repository.userReviewWordWritingList(bookId, id(p.studyDay, "studyDay"));
    }
    case SeriesWordsListType::plan: {
        const qint64 bookId = id(p.bookId, "bookId");
        return repository.userBookPlanWordWritingList(bookId, id(p.bookType, "bookType"));
    }
    case SeriesWordsListType::planReview: {
        const qint64 bookId = id(p.bookId, "bookId");
        const qint64 bookType = id(p.bookType, "bookType");
        return repository.userPlanReviewWordWritingList(bookId, bookType, id(p.studyDay, "studyDay"));
    }
    case SeriesWordsListType::wrong:
        return repository.userWrongWordWritingList(savedFilter);
    case SeriesWordsListType::exam: {
        const qint64 bookId = id(p.bookId, "bookId");
        const qint64 frequencyNumType = present(p.frequencyNumType, "frequencyNumType");
        const qint64 frequencyType = present(p.frequencyType, "frequencyType");
        return repository.bookWordExamWordWritingList(bookId, frequencyNumType, frequencyType,
                                                      present(p.wordsType, "wordsType"));
    }
    case SeriesWordsListType::bookStudy: {
        const qint64 bookId = id(p.bookId, "bookId");
        return repository.userBookStudyWordWritingList(bookId, present(p.wordsType, "wordsType"));
    }
    case SeriesWordsListType::customBook:
        break;
    }
    // Reached for customBook, which loadWords filters out beforehand, and for a number outside the
    // enum. This function is no coroutine, so it throws at the call, inside the coroutine of
    // loadWords, and the error arrives through that task.
    throw std::logic_error("no word list for this source");
}

} // namespace

SeriesOfWordsHomeLoader::SeriesOfWordsHomeLoader(std::shared_ptr<WordBookRepository> repository)
    : repository_(std::move(repository))
{
}

// Collect and wrong are the sources of saved words, and positiveRequestIdOrNull is told so by the
// flag. A null result is passed on by load as an absent course.
std::optional<qint64> SeriesOfWordsHomeLoader::requestCourseId(const router::SeriesListParams &params)
{
    const bool saved =
        params.listType == SeriesWordsListType::collect || params.listType == SeriesWordsListType::wrong;
    return router::positiveRequestIdOrNull(params.courseId, saved);
}

// Starts from the previous state when there is one, so values that the replies leave out survive a
// reload. The work is done on a local copy: if a request fails, the exception leaves and no
// half-filled state is returned.
QCoro::Task<SeriesOfWordsHomeState> SeriesOfWordsHomeLoader::load(router::SeriesListParams params,
                                                                   std::optional<SeriesOfWordsHomeState> previous) const
{
    SeriesOfWordsHomeState state = previous ? std::move(*previous) : SeriesOfWordsHomeState::first(params);
    const std::optional<qint64> courseId = requestCourseId(params);
    const auto repository = repository_;
    auto configuring = repository->getWordsWritingConfig();
    const WordsWritingConfigBean config = (co_await std::move(configuring)).data;
    auto asking = repository->getWordsWritingInfo(courseId, static_cast<qint64>(state.listType));
    const WordWritingArticleBean reply = (co_await std::move(asking)).data;
    // A reGenerate of 1 overrides the server's status, so an article that already exists still
    // leads back to choosing words, and the list is loaded for it.
    const qint64 status = state.reGenerate == 1 ? SeriesOfWordsHomeState::kChoosing : reply.statusOrMissing();
    // For other statuses the word list stays as it was in the starting state.
    if (status == SeriesOfWordsHomeState::kChoosing) {
        auto listing = loadWordList(params);
        state.wordList = co_await std::move(listing);
    }
    state.articleStatus = status;
    state.loadding = false;
    state.percentage = 0;
    state.errorMessage.reset();
    state.takeStatusReply(reply);
    // Each config field replaces the value only when the server sent it: with maxCheckNum at 20
    // and none in the reply, it stays 20.
    state.topImageUrl = config.topImageUrl.value_or(state.topImageUrl);
    state.topImageUrlPhone = config.topImageUrlPhone.value_or(state.topImageUrlPhone);
    state.themeConfigList = config.themeConfigList.value_or(state.themeConfigList);
    state.maxCheckNum = config.maxCheckNum.value_or(state.maxCheckNum);
    state.maxArticleNum = config.maxArticleNum.value_or(state.maxArticleNum);
    state.wordsRatio = config.wordsRatio.value_or(state.wordsRatio);
    state.minArticleNum = config.minArticleNum.value_or(state.minArticleNum);
    co_return state;
}

QCoro::Task<std::vector<WordWritingBean>> SeriesOfWordsHomeLoader::loadWordList(router::SeriesListParams params) const
{
    return loadWords(std::move(params), false);
}

// Same sources as loadWordList, but a wordsType of 1 on a collect or wrong list is sent here and
// left out there. The parameters are copied field by field, so a field newly needed by a source
// must be added here as well.
QCoro::Task<std::vector<WordWritingBean>>
SeriesOfWordsHomeLoader::loadSelectionWordList(router::SeriesWordSelectionParams params) const
{
    router::SeriesListParams source;
    source.listType = params.listType;
    source.bookId = params.bookId;
    source.courseId = params.courseId;
    source.wordsType = params.wordsType;
    source.unitId = params.unitId;
    source.studyDay = params.studyDay;
    source.bookType = params.bookType;
    source.frequencyNumType = params.frequencyNumType;
    source.frequencyType = params.frequencyType;
    return loadWords(std::move(source), true);
}

QCoro::Task<std::vector<WordWritingBean>> SeriesOfWordsHomeLoader::loadWords(router::SeriesListParams params,
                                                                              bool savedWordsType) const
{
    // Must come before askForSourceWords, which has no request for custom books and would throw.
    if (params.listType == SeriesWordsListType::customBook)
        co_return std::vector<WordWritingBean>{};
    // askForSourceWords takes a plain reference, so this copy keeps the repository alive until the
    // reply is in.
    const auto repository = repository_;
    auto asking = askForSourceWords(*repository, params, savedWordsType);
    co_return (co_await std::move(asking)).data;
}

} // namespace movra::features::wordbook::series_of_words
