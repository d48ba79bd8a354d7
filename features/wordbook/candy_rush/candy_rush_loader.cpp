#include "features/wordbook/candy_rush/candy_rush_loader.h"

#include "features/wordbook/data/repositories/exercise_word_source.h"
#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/network_error_texts.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace movra::features::wordbook::candy_rush {

using router::FastSelectType;

CandyRushLoader::CandyRushLoader(std::shared_ptr<WordBookRepository> repository) : repository_(std::move(repository))
{
}

namespace {

using CandyRushBoard = core::DataResponse<WordsCrushResult>;

// The one request of the source; home sends the checked words.
QCoro::Task<CandyRushBoard> candyRushBoardRequest(WordBookRepository &r, const ExerciseWordSource &s,
                                                  std::vector<qint64> idList)
{
    if (s.navType == router::WordbookEntrySource::home)
        return r.selectWordsCrushList(std::move(idList), checkedExerciseWordIds());
    const qint64 selfOrBook = s.selfBookId != 0 ? s.selfBookId : s.bookId;
    switch (s.selectType) {
    case FastSelectType::bookUnit:
        return r.getBookCourseWordsCrush(s.bookId, s.courseId, std::move(idList), s.wordsType);
    case FastSelectType::collect:
        return r.userCollectWordsCrush(std::move(idList), s.wordsType);
    case FastSelectType::selfBook:
        return r.getSelfUnitBookWordsCrush(selfOrBook, std::move(idList), s.unitId);
    case FastSelectType::review:
        return r.userReviewWordsCrush(s.bookId, std::move(idList), s.reviewDay);
    case FastSelectType::plan:
        return r.userBookPlanWordsCrush(s.bookId, std::move(idList), s.bookType);
    case FastSelectType::planReview:
        return r.userPlanReviewWordsCrush(s.bookId, std::move(idList), s.reviewDay, s.bookType);
    case FastSelectType::wrong:
        return r.userWrongWordsCrush(s.bookId, std::move(idList), s.reviewDay, s.wordsType);
    case FastSelectType::exam:
        return r.getBookWordExamCrush(std::move(idList), s.frequencyNumType, s.frequencyType, s.wordsType, s.bookId);
    case FastSelectType::bookStudy:
        return r.getBookStudyWordsCrush(std::move(idList), s.wordsType, s.bookId);
    case FastSelectType::scene:
        return r.sceneBookWordsCrush(s.wordsType, selfOrBook, std::move(idList));
    case FastSelectType::master:
        return r.userMasterWordsCrush(std::move(idList));
    case FastSelectType::study:
        return r.userStudyWordsCrush(std::move(idList), s.wordsType);
    }
    throw std::logic_error("CandyRushLoader: unknown word source");
}

} // namespace

QCoro::Task<CandyRushBoard> CandyRushLoader::loadWordsList(CandyRushState state) const
{
    if (!repository_)
        throw std::logic_error("CandyRushLoader without a repository");
    const ExerciseWordSource source = ExerciseWordSource::of(state.params);
    auto request = candyRushBoardRequest(*repository_, source, state.rightWordsId);
    co_return co_await std::move(request);
}

QCoro::Task<CandyRushState> CandyRushLoader::loadWords(CandyRushState state) const
{
    std::exception_ptr failure;
    try {
        auto fetching = loadWordsList(state);
        const auto reply = co_await std::move(fetching);
        const WordsCrushResult &board = reply.data;
        state.wordsCrushNameList = board.wordsCrushName.value_or(std::vector<WordsCrushResultBean>{});
        state.wordsTranslationList = board.wordsTranslation.value_or(std::vector<WordsCrushResultBean>{});
        state.wordsNum = board.wordsNum.value_or(0);
        // Cards without id can never pair: they are not counted.
        state.nowPageWordsNum = static_cast<qint64>(
            std::count_if(state.wordsCrushNameList.begin(), state.wordsCrushNameList.end(),
                          [](const WordsCrushResultBean &card) { return card.cardId() != 0; }));
        state.loading = false;
        state.errorMessage.reset();
        co_return state;
    } catch (...) {
        failure = std::current_exception();
    }
    core::AppLog::debug(QStringLiteral("CandyRushLoader.loadWords 失败: ") + core::errorText(failure) + u'\n'
                        + core::errorTypeName(failure));
    state.loading = false;
    state.errorMessage = core::userFacingErrorMessage(failure);
    co_return state;
}

QCoro::Task<void> CandyRushLoader::taskDaily() const
{
    try {
        if (!repository_)
            co_return;
        auto sending = repository_->completeTaskDaily();
        co_await std::move(sending);
    } catch (...) {
    }
}

CandyRushState CandyRushLoader::applyBoard(CandyRushState current, const CandyRushState &fetched)
{
    current.wordsCrushNameList = fetched.wordsCrushNameList;
    current.wordsTranslationList = fetched.wordsTranslationList;
    current.wordsNum = fetched.wordsNum;
    current.nowPageWordsNum = fetched.nowPageWordsNum;
    current.loading = fetched.loading;
    current.errorMessage = fetched.errorMessage;
    return current;
}

} // namespace movra::features::wordbook::candy_rush
