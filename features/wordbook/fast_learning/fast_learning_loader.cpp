/*
 * Turns a fast-learning state into repository requests and their replies back into state. The
 * select type in the state is first parsed to a word source, then two parallel switches pick the
 * card-list request and the word-detail request of that source. loadList fills in cards, drawer
 * entries, cursor and selected card, and loadDetailState later starts from that selected card. The
 * two differ on failure: loadList folds it into the returned state, while loadDetailState lets it
 * reach the caller. The rest reads and writes the study storage and sends no request.
 */
#include "features/wordbook/fast_learning/fast_learning_loader.h"

#include "features/wordbook/data/repositories/exercise_word_source.h"
#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "router/route_enums.h"
#include "router/route_query_utils.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "platform/state/provider.h"

#include <stdexcept>
#include <utility>

namespace movra::features::wordbook::fast_learning {

namespace {

using router::FastSelectType;
using Cards = core::ListResponse<FastQuestionsBean>;
using Detail = core::DataResponse<BookWordDetailBean>;

// Used by the review detail alone; the self-book detail passes the constant below, and the other
// sources take no page size.
constexpr qint64 kFastDetailPageSize = 5;
constexpr qint64 kFastSelfBookDetailPageSize = 0;

// A selfBookId of 0 counts as not set, and bookId takes its place: 0 with bookId 12 gives 12,
// while 7 with bookId 12 gives 7. List and detail both go through here, so they ask for the same
// book.
qint64 fastSelfBookIdOf(const FastLearningState &state)
{
    return state.selfBookId != 0 ? state.selfBookId : state.bookId;
}

qint64 fastReviewDayOf(const FastLearningState &state)
{
    return router::requiredPositiveRouteInt(state.reviewDay, QStringLiteral("reviewDay"));
}

// A plain function, not a coroutine: it picks the request and hands its task on, so a throw from
// the switch reaches the caller at the call and not at the await.
QCoro::Task<Cards> fastCardsOf(WordBookRepository &r, FastSelectType source, const FastLearningState &s)
{
    // There is no default case, so a compiler that checks enum switches can point out a source
    // added later without a request.
    switch (source) {
    case FastSelectType::bookUnit:
        return r.getBookUnitFastQuestionsList(s.bookId, s.wordsType, s.courseId);
    case FastSelectType::collect:
        return r.getUserCollectFastQuestionsList(s.wordsType);
    case FastSelectType::selfBook:
        return r.userSelfBookFastQuestionsList(fastSelfBookIdOf(s), s.unitId);
    case FastSelectType::review:
        return r.userReviewFastQuestionsList(s.bookId, s.reviewDay);
    case FastSelectType::plan:
        return r.userBookPlanFastQuestionsList(s.bookId, s.bookType);
    case FastSelectType::planReview:
        return r.userPlanReviewFastQuestionsList(s.bookId, s.reviewDay, s.bookType);
    case FastSelectType::wrong:
        return r.userWrongFastQuestionsList(s.wordsType);
    case FastSelectType::exam:
        return r.bookWordExamFastQuestionsList(s.bookId, s.wordsType, s.frequencyNumType, s.frequencyType);
    case FastSelectType::bookStudy:
        return r.userBookStudyFastQuestionsList(s.bookId, s.wordsType);
    case FastSelectType::scene:
        return r.sceneBookFastQuestionsList(s.bookId);
    case FastSelectType::master:
        return r.getUserMasterFastQuestionsList();
    case FastSelectType::study:
        return r.getUserStudyFastQuestionsList(s.wordsType);
    }
    throw std::logic_error("FastLearningLoader: a word source without a card list");
}

// The review day is checked here, before the request starts.
QCoro::Task<Detail> fastDetailOf(WordBookRepository &r, FastSelectType source, const FastLearningState &s,
                                 qint64 wordId)
{
    // The place of wordId changes from call to call (first for collect, second for bookUnit, last
    // for review), so check each argument against the repository's declaration when editing a
    // case.
    switch (source) {
    case FastSelectType::collect:
        return r.userCollectWordDetail(wordId, s.wordsType);
    case FastSelectType::selfBook:
        return r.getSelfBookUnitWordsListDetail(fastSelfBookIdOf(s), wordId, kFastSelfBookDetailPageSize, s.unitId);
    case FastSelectType::bookUnit:
        return r.getBookCourseWordsDetail(s.bookId, wordId, s.wordsType, s.courseId);
    case FastSelectType::review:
        return r.userReviewWordDetail(s.bookId, s.bookType, kFastDetailPageSize, fastReviewDayOf(s), wordId);
    case FastSelectType::plan:
        return r.getBookPlanDetailWordList(s.bookId, wordId, s.bookType);
    case FastSelectType::planReview:
        return r.getUserPlanReviewWordDetail(s.bookId, fastReviewDayOf(s), wordId, s.bookType);
    case FastSelectType::wrong:
        return r.getUserWrongWordDetail(wordId, s.wordsType);
    case FastSelectType::exam:
        return r.getBookWordExamDetail(s.bookId, s.frequencyNumType, s.frequencyType, wordId, s.wordsType);
    case FastSelectType::bookStudy:
        return r.getBookStudyWordsDetail(s.bookId, wordId, s.wordsType);
    case FastSelectType::scene:
        return r.sceneBookWordDetail(s.bookId, wordId);
    case FastSelectType::master:
        return r.getUserMasterWordDetail(wordId, s.wordsType);
    case FastSelectType::study:
        return r.getUserStudyWordDetail(wordId, s.wordsType);
    }
    throw std::logic_error("FastLearningLoader: a word source without a detail");
}

// An empty reader and a reader that returns null end in the same logic_error. loadList calls this
// inside its try block and turns the error into a message; loadDetailState passes it on.
std::shared_ptr<WordBookRepository> fastRepositoryOf(const FastLearningLoader::RepositoryReader &reader)
{
    std::shared_ptr<WordBookRepository> repository = reader ? reader() : nullptr;
    if (!repository)
        throw std::logic_error("FastLearningLoader without a repository");
    return repository;
}

} // namespace

FastLearningLoader::FastLearningLoader(RepositoryReader repository) : repository_(std::move(repository)) {}

FastLearningLoader::FastLearningLoader(platform::Ref &ref)
    : repository_([&ref] { return ref.read(wordBookRepositoryProvider); })
{
}

// The state is taken by value, so the coroutine works on its own copy across the await. Changes
// the caller makes to its own state in the meantime are not in the result.
QCoro::Task<FastLearningState> FastLearningLoader::loadList(FastLearningState state) const
{
    const std::optional<FastSelectType> source = router::fastSelectTypeFromValue(state.selectType);
    // Settled before a repository is needed: an unknown type ends here with a message that shows
    // the raw number.
    if (!source) {
        state.loading = false;
        state.errorMessage = QStringLiteral("暂不支持的刷词类型：") + QString::number(state.selectType);
        co_return state;
    }
    std::exception_ptr failure;
    try {
        // The shared pointer lives in the coroutine frame, so the repository outlasts the await
        // even if its provider lets go of it.
        const std::shared_ptr<WordBookRepository> repository = fastRepositoryOf(repository_);
        auto loading = fastCardsOf(*repository, *source, state);
        // Nothing in the state is changed before this await returns. That is why a failed request
        // leaves the old cards, drawer entries, cursor and selection in place.
        Cards reply = co_await std::move(loading);
        // The reply's cards, each answered anew (isknow 0), taken over
        // rather than copied.
        std::vector<FastQuestionsBean> cards = std::move(reply.data);
        std::vector<FastLeftNavItem> nav;
        nav.reserve(cards.size());
        // The drawer entries are built in card order, so entry and card share one index.
        for (FastQuestionsBean &card : cards) {
            card.isknow = 0;
            nav.push_back(FastLeftNavItem::of(card));
        }
        // With 5 cards, a cursor at 3 stays at 3, and one at 7 or -1 falls back to 0. With no
        // cards the index is left as it was, and the bounds check below then selects no card.
        int start = state.cursor.index;
        if (!cards.empty() && (start < 0 || static_cast<std::size_t>(start) >= cards.size()))
            start = 0;
        state.selectWordObject.reset();
        // The card is copied out before the list is moved into the state below; after the move,
        // cards could no longer be read.
        if (start >= 0 && static_cast<std::size_t>(start) < cards.size())
            state.selectWordObject = cards[static_cast<std::size_t>(start)];
        state.list = std::move(cards);
        state.leftNavList = std::move(nav);
        state.cursor = state.cursor.select(start);
        state.loading = false;
        state.errorMessage.reset();
        co_return state;
    } catch (...) {
        failure = std::current_exception();
    }
    // The technical text goes to the log only. The state gets the message made by
    // exerciseLoadErrorMessage.
    core::AppLog::debug(QStringLiteral("FastLearningLoader.loadList 失败: ") + core::errorText(failure) + u'\n'
                        + core::errorTypeName(failure));
    state.loading = false;
    state.errorMessage = exerciseLoadErrorMessage(failure);
    co_return state;
}

QCoro::Task<std::optional<WordLearningState>> FastLearningLoader::loadDetailState(FastLearningState state) const
{
    const std::optional<FastSelectType> source = router::fastSelectTypeFromValue(state.selectType);
    if (!state.selectWordObject || !source)
        co_return std::nullopt;
    // A card without an id is asked for as word 0.
    const qint64 wordId = state.selectWordObject->wordBasicId.value_or(0);
    const std::shared_ptr<WordBookRepository> repository = fastRepositoryOf(repository_);
    // For the two review sources this call can throw on the review day before a request exists.
    auto loading = fastDetailOf(*repository, *source, state, wordId);
    const Detail reply = co_await std::move(loading);
    std::vector<BookUnitWordBean> words = reply.data.data.value_or(std::vector<BookUnitWordBean>{});
    // Tested before the index, so an answer without words yields no detail instead of an
    // out_of_range error.
    if (words.empty())
        co_return std::nullopt;
    // A missing index means the first word. With 5 words, 0 to 4 are accepted, and 5 or -1 throws.
    const qint64 index = reply.data.wordIndex.value_or(0);
    if (index < 0 || static_cast<std::size_t>(index) >= words.size())
        throw std::out_of_range("FastLearningLoader: wordIndex " + std::to_string(index) + " outside "
                                + std::to_string(words.size()) + " words");
    // A copy, so the selected word does not depend on the list that is moved away in the next
    // call.
    const BookUnitWordBean word = words[static_cast<std::size_t>(index)];
    co_return buildDetailState(word, std::move(words), index);
}

WordLearningState FastLearningLoader::buildDetailState(const BookUnitWordBean &word,
                                                       std::vector<BookUnitWordBean> wordsList,
                                                       qint64 wordsCurrentIndex)
{
    const bool sentences = word.hasSentences();
    const bool video = word.hasSceneVideo();
    WordLearningState detail(WordAudioType::en, core::StudyLearnMode::immediate);
    detail.wordsList = std::move(wordsList);
    detail.wordsCurrentIndex = wordsCurrentIndex;
    detail.selectWordObject = word;
    detail.studyMode = StudyMode::automatic;
    // Sentences and video together give both, one of them alone gives sentences or scenario, and
    // neither gives none. A word with only a video therefore gets scenario, and isSentenceMode
    // below is false.
    detail.sentencesTypeShow = sentences && video ? WordSentencesShowType::both
                               : sentences        ? WordSentencesShowType::sentences
                               : video            ? WordSentencesShowType::scenario
                                                  : WordSentencesShowType::none;
    detail.isSentenceMode = sentences;
    detail.isMastered = word.isMastered();
    detail.isCollected = word.isCollected();
    // Sets a fresh detail apart from the revision 0 that the page puts into its session key when
    // there is no detail.
    detail.contentRevision = 1;
    detail.isSwitchingWord = false;
    detail.errorMessage.reset();
    return detail;
}

// Both writes are tried even when the first fails, so a false result can leave new ids beside old
// cards or the other way round. The caller must not go on to the summary then.
bool FastLearningLoader::saveCompleteStorage(const std::vector<qint64> &wordIds,
                                             const std::vector<FastQuestionsBean> &cards)
{
    QStringList ids;
    ids.reserve(static_cast<qsizetype>(wordIds.size()));
    for (const qint64 id : wordIds)
        ids.append(QString::number(id));
    const bool idsWritten = WordbookStudyStorage::setStudyWordIds(ids);
    // Created as an array, so an empty card list is still written as an array.
    platform::Json array = platform::Json::array();
    for (const FastQuestionsBean &card : cards)
        array.push_back(card.toJson());
    const bool cardsWritten = WordbookStudyStorage::setStudyWords(QString::fromStdString(array.dump()));
    return idsWritten && cardsWritten;
}

// A stored text that makes the parser throw is answered with default settings, so a damaged entry
// does not keep a session from starting.
FastLearningSettings FastLearningLoader::loadSettings()
{
    try {
        return FastLearningSettings::fromJsonText(WordbookStudyStorage::fastLearningSetting().value_or(QString()));
    } catch (const std::exception &) {
        return {};
    }
}

bool FastLearningLoader::saveSettings(const FastLearningSettings &settings)
{
    return WordbookStudyStorage::setFastLearningSetting(settings.toJsonText());
}

} // namespace movra::features::wordbook::fast_learning
