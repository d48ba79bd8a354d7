#include "tools/api_stand_in/wordbook_stand_in.h"

#include "tools/api_stand_in/frequency_heatmap_stand_in.h"

#include "tools/api_stand_in/textbook_history_stand_in.h"
#include "tools/api_stand_in/unit_study_stand_in.h"
#include "tools/api_stand_in/unit_review_stand_in.h"
#include "tools/api_stand_in/word_learning_stand_in.h"
#include "tools/api_stand_in/wordbook_call_args.h"

#include <algorithm>
#include <cctype>

namespace movra::tools {

namespace {

using platform::Json;

constexpr std::size_t kSavedPageSize = 10;
// The learned words of one unit review day.
constexpr std::size_t kReviewDayWords = 10;
// The test account under parental control.
constexpr const char *kWordbookParentalAccount = "sd-2001";

} // namespace

const std::map<std::string, WordbookStandIn::Handler> &WordbookStandIn::handlers()
{
    static const std::map<std::string, Handler> table{
        {"book/bookStageDataList", &WordbookStandIn::catalogue},
        {"userBookPlanUnit/bookPlanStageDataList", &WordbookStandIn::planCatalogue},
        {"userBook/addChoice", &WordbookStandIn::chooseBook},
        {"userBookPlanUnit/addChoice", &WordbookStandIn::choosePlanBook},
        {"bookV2/loadUserHistoryBook", &WordbookStandIn::history},
        {"bookV2/loadUserHistoryBookProgress", &WordbookStandIn::historyProgress},
        {"bookV2/getHomeBookInfo", &WordbookStandIn::homeBookInfo},
        {"userBookPlan/homeTodayBookInfo", &WordbookStandIn::planHome},
        {"userBookPlanReview/getTodayBookPlanReview", &WordbookStandIn::planHomeReview},
        {"bookV2/getHomeUnitTrainingInfo", &WordbookStandIn::unitTraining},
        {"unit/getBookHaveUnit", &WordbookStandIn::haveUnit},
        {"selfTextBook/getBookHaveUnit", &WordbookStandIn::selfBookSection},
        {"bookV2/clearUserBookLeanInfoV2Post", &WordbookStandIn::clearRecord},
        {"user/getUserDetail", &WordbookStandIn::userDetail},
        {"bookV2/getBookCourseList", &WordbookStandIn::courses},
        {"bookV2/getBookCourseIndexInitData", &WordbookStandIn::courseIndex},
        {"unit/getBookUnitInfo", &WordbookStandIn::unitInfo},
        {"bookStudy/getTopTabList", &WordbookStandIn::topTabs},
        {"bookV2/getBookCourseWordsDetail", &WordbookStandIn::detail},
        {"userCollectWordV2/userCollectWordDetail", &WordbookStandIn::detail},
        {"userSelfBookV2/getSelfBookWordsListDetail", &WordbookStandIn::detail},
        {"userStudyWord/userStudyWordDetail", &WordbookStandIn::detail},
        {"userMasterWord/userMasterWordDetail", &WordbookStandIn::detail},
        {"bookStudy/getBookStudyWordsDetail", &WordbookStandIn::detail},
        {"wordExam/getBookWordExamDetail", &WordbookStandIn::detail},
        {"userWrongWord/userWrongWordDetail", &WordbookStandIn::detail},
        {"userBookPlanReview/userPlanReviewWordDetail", &WordbookStandIn::detail},
        {"userBookPlan/userBookPlanDetailWordList", &WordbookStandIn::detail},
        {"sceneBook/sceneBookWordDetail", &WordbookStandIn::detail},
        {"userDailyLearn/userReviewWordDetail", &WordbookStandIn::detail},
        {"bookV2/wordsSearchDetail", &WordbookStandIn::singleWord},
        {"bookV2/getBookCourseWordsDetailTopListAndIndex", &WordbookStandIn::tabStrip},
        {"userCollectWordV2/userCollectWordDetailTopList", &WordbookStandIn::tabStrip},
        {"userSelfBookV2/getUserSelfBookWordList", &WordbookStandIn::tabStrip},
        {"userStudyWord/userStudyWordDetailTopList", &WordbookStandIn::tabStrip},
        {"userMasterWord/userMasterWordDetailTopList", &WordbookStandIn::tabStrip},
        {"bookStudy/getBookStudyWordsDetailTopList", &WordbookStandIn::tabStrip},
        {"wordExam/getBookWordExamDetailTopList", &WordbookStandIn::tabStrip},
        {"userWrongWord/userWrongWordDetailTopList", &WordbookStandIn::tabStrip},
        {"userBookPlanReview/userPlanReviewDetailTopList", &WordbookStandIn::tabStrip},
        {"userBookPlan/userBookPlanDetailTopWordListV2", &WordbookStandIn::tabStrip},
        {"userDailyLearn/userReviewDetailTopList", &WordbookStandIn::tabStrip},
        {"bookV2/getBookCourseWordsListByPage", &WordbookStandIn::courseWordPage},
        {"bookStudy/getBookStudyWordsListByPage", &WordbookStandIn::studyWordPage},
        {"wordExam/getBookWordExamListByPage", &WordbookStandIn::examWordPage},
        {"bookUnit/getWordsListByCourseId", &WordbookStandIn::courseWords},
        {"bookV2/wordsSearchList", &WordbookStandIn::search},
        {"bookV2/wordDictionaryDetail", &WordbookStandIn::dictionary},
        {"bookV2/wordDictionaryExamMore", &WordbookStandIn::examMore},
        {"superPhonics/detailBookWordList", &WordbookStandIn::phonics},
        {"superPhonics/detailNotBookWordList", &WordbookStandIn::phonics},
        {"unit/getBookPageWordsMeaning", &WordbookStandIn::pageMeanings},
        {"userSelfBookV2/userSelfListeningPractice", &WordbookStandIn::listeningPractice},
        {"userCollectWordV2/addCollectWord", &WordbookStandIn::mark},
        {"userCollectWordV2/cancelCollectWord", &WordbookStandIn::mark},
        {"bookV2/masterWordBasic", &WordbookStandIn::mark},
        {"bookV2/cancelMasterWordBasic", &WordbookStandIn::mark},
        {"userWrongWord/cancelUserWrongWord", &WordbookStandIn::mark},
        {"userCollectWordV2/userCollectWordList", &WordbookStandIn::collectedPage},
        {"userWrongWord/loadUserWrongWordList", &WordbookStandIn::wrongPage},
        {"userCollectWordV2/userWordBatchDeletion", &WordbookStandIn::batchDeletion},
        {"userDailyLearn/getTodayHomeReview", &WordbookStandIn::todayReview},
        {"userDailyLearn/getReviewDateList", &WordbookStandIn::reviewDays},
        {"userDailyLearn/getReviewList", &WordbookStandIn::reviewPage},
        {"userDailyLearn/getReviewType", &WordbookStandIn::reviewType},
        {"userDailyLearn/loadUserReviewWords", &WordbookStandIn::deepReviewGroup},
        {"userDailyLearn/userReviewWordsStudy", &WordbookStandIn::deepReviewPass},
        {"userBookPlanReview/loadUserPlanReviewWords", &WordbookStandIn::deepReviewGroup},
        {"userBookPlanReview/userPlanReviewWordsStudy", &WordbookStandIn::deepReviewPass},
        {"userDailyLearn/userReviewFastListById", &WordbookStandIn::fastList},
        {"userBookPlanReview/userPlanReviewFastListById", &WordbookStandIn::fastList},
        {"userDailyLearn/addLearnWord", &WordbookStandIn::record},
        {"userDailyLearn/addReviewedWord", &WordbookStandIn::record},
        {"userBookPlanReview/addPlanReviewedWord", &WordbookStandIn::record},
        {"userBookPlan/addBookPlanIdList", &WordbookStandIn::record},
        {"userWrongWord/addUserWrongWord", &WordbookStandIn::record},
        // Self textbooks: accepted.
        {"goods-info/completeTaskDaily", &WordbookStandIn::done},
        {"selfTextBook/addTextBookShare", &WordbookStandIn::shareText},
        // OCR.
        {"chat/getHuoShanOcrTempAIBotToken", &WordbookStandIn::ocrToken},
        {"chat/getHuoShanOcrTempAIBotTokenDictation", &WordbookStandIn::dictationOcrToken},
        {"userSelfBook/ocrBookPage", &WordbookStandIn::ocrUpload},
        {"userSelfTextBook/ocrTextBookPage", &WordbookStandIn::ocrSentenceUpload},
        {"userSelfBook/ocrBookPageText", &WordbookStandIn::ocrText},
        {"userSelfTextBook/ocrTextBookPageText", &WordbookStandIn::ocrSentenceText},
        {"bookV2/searchTextBookByImg", &WordbookStandIn::photoSearch},
        // Exercise lists of every word source.
        {"userStudyWord/userStudyWordExerciseList", &WordbookStandIn::exerciseList},
        {"userMasterWord/userMasterWordExerciseList", &WordbookStandIn::exerciseList},
        {"sceneBook/sceneBookWordExerciseList", &WordbookStandIn::exerciseList},
        {"bookStudy/getUserBookStudyWordExerciseList", &WordbookStandIn::exerciseList},
        {"wordExam/getBookWordExamExerciseList", &WordbookStandIn::exerciseList},
        {"userWrongWord/userWrongWordExerciseList", &WordbookStandIn::exerciseList},
        {"userBookPlanReview/userPlanReviewWordExerciseList", &WordbookStandIn::exerciseList},
        {"userBookPlan/userBookPlanWordExerciseList", &WordbookStandIn::exerciseList},
        {"userDailyLearn/userReviewWordExerciseList", &WordbookStandIn::exerciseList},
        {"userSelfBookV2/UserSelfBookExerciseList", &WordbookStandIn::exerciseList},
        {"userCollectWordV2/userCollectWordExerciseList", &WordbookStandIn::exerciseList},
        {"bookV2/getBookCourseWordExerciseList", &WordbookStandIn::exerciseList},
        {"bookUnit/selectWordsExerciseList", &WordbookStandIn::exerciseList},
        {"userStudyWord/userStudyWordsWalkmanSequenceList", &WordbookStandIn::walkmanList},
        {"userMasterWord/userMasterWordsWalkmanSequenceList", &WordbookStandIn::walkmanList},
        {"sceneBook/sceneBookWordsWalkmanList", &WordbookStandIn::walkmanList},
        {"bookStudy/getUserBookStudyWordsWalkmanList", &WordbookStandIn::walkmanList},
        {"wordExam/bookWordExamWalkmanList", &WordbookStandIn::walkmanList},
        {"userWrongWord/userWrongWordsWalkmanSequenceList", &WordbookStandIn::walkmanList},
        {"userBookPlanReview/userPlanReviewWordsWalkmanList", &WordbookStandIn::walkmanList},
        {"userBookPlan/userBookPlanWordsWalkmanList", &WordbookStandIn::walkmanList},
        {"userDailyLearn/userReviewWordsWalkmanList", &WordbookStandIn::walkmanList},
        {"userSelfBookV2/userSelfBookWalkmanList", &WordbookStandIn::walkmanList},
        {"userCollectWordV2/userCollectWordsWalkmanSequenceList", &WordbookStandIn::walkmanList},
        {"bookV2/bookCourseWordsWalkmanList", &WordbookStandIn::walkmanList},
        {"bookUnit/selectWordsWalkmanList", &WordbookStandIn::walkmanList},
        {"userStudyWord/userStudyWordsCrush", &WordbookStandIn::crushBoard},
        {"userMasterWord/userMasterWordsCrush", &WordbookStandIn::crushBoard},
        {"sceneBook/sceneBookWordsCrush", &WordbookStandIn::crushBoard},
        {"bookStudy/getBookStudyWordsCrush", &WordbookStandIn::crushBoard},
        {"wordExam/getBookWordExamCrush", &WordbookStandIn::crushBoard},
        {"userWrongWord/userWrongWordsCrush", &WordbookStandIn::crushBoard},
        {"userBookPlanReview/userPlanReviewWordsCrush", &WordbookStandIn::crushBoard},
        {"userBookPlan/userBookPlanWordsCrush", &WordbookStandIn::crushBoard},
        {"userDailyLearn/userReviewWordsCrush", &WordbookStandIn::crushBoard},
        {"userSelfBookV2/getSelfBookWordsCrush", &WordbookStandIn::crushBoard},
        {"userCollectWordV2/userCollectWordsCrush", &WordbookStandIn::crushBoard},
        {"bookV2/getBookCourseWordsCrush", &WordbookStandIn::crushBoard},
        {"bookUnit/selectWordsCrushList", &WordbookStandIn::crushBoard},
        {"userStudyWord/getUserStudyFastQuestionsList", &WordbookStandIn::fastCards},
        {"userMasterWord/getUserMasterFastQuestionsList", &WordbookStandIn::fastCards},
        {"sceneBook/sceneBookFastQuestionsList", &WordbookStandIn::fastCards},
        {"bookStudy/userBookStudyFastQuestionsList", &WordbookStandIn::fastCards},
        {"wordExam/bookWordExamFastQuestionsList", &WordbookStandIn::fastCards},
        {"userWrongWord/userWrongFastQuestionsList", &WordbookStandIn::fastCards},
        {"userBookPlanReview/userPlanReviewFastQuestionsList", &WordbookStandIn::fastCards},
        {"userBookPlan/userBookPlanFastQuestionsList", &WordbookStandIn::fastCards},
        {"userDailyLearn/userReviewFastQuestionsList", &WordbookStandIn::fastCards},
        {"userSelfBookV2/userSelfBookFastQuestionsList", &WordbookStandIn::fastCards},
        {"userCollectWordV2/getUserCollectFastQuestionsList", &WordbookStandIn::fastCards},
        {"bookV2/getBookUnitFastQuestionsList", &WordbookStandIn::fastCards},
        {"bookV2/getBookUnitFastQuestionsEndIdMap", &WordbookStandIn::endMap},
        {"userCollectWordV2/getUserCollectFastQuestionsEndIdMap", &WordbookStandIn::endMap},
        {"userSelfBookV2/userSelfBookFastQuestionsEndIdMap", &WordbookStandIn::endMap},
        {"userDailyLearn/userReviewFastQuestionsEndIdMap", &WordbookStandIn::endMap},
        {"userBookPlan/userBookPlanFastQuestionsEndIdMap", &WordbookStandIn::endMap},
        {"userBookPlanReview/userPlanReviewFastQuestionsEndIdMap", &WordbookStandIn::endMap},
        {"userWrongWord/userWrongFastQuestionsEndIdMap", &WordbookStandIn::endMap},
        {"wordExam/bookWordExamFastQuestionsEndIdMap", &WordbookStandIn::endMap},
        {"bookStudy/userBookStudyFastQuestionsEndIdMap", &WordbookStandIn::endMap},
        {"userMasterWord/getUserMasterFastQuestionsEndIdMap", &WordbookStandIn::endMap},
        {"userStudyWord/getUserStudyFastQuestionsEndIdMap", &WordbookStandIn::endMap},
        {"bookUnit/selectWordsEndIdMap", &WordbookStandIn::endMap},
        // The vocabulary PDF export: previews, options and creates.
        {"pdfWordData/selectSceneBookPdfDataList", &WordbookStandIn::pdfPreview},
        {"pdfWordData/bookStudyPdfDataList", &WordbookStandIn::pdfPreview},
        {"pdfWordData/bookWordExamPdfDataList", &WordbookStandIn::pdfPreview},
        {"pdfWordData/userWrongPdfDataList", &WordbookStandIn::pdfPreview},
        {"pdfWordData/userPlanReviewPdfDataList", &WordbookStandIn::pdfPreview},
        {"pdfWordData/userBookPlanPdfDataList", &WordbookStandIn::pdfPreview},
        {"pdfWordData/bookUserReviewPdfDataList", &WordbookStandIn::pdfPreview},
        {"pdfWordData/userSelfBookPdfDataList", &WordbookStandIn::pdfPreview},
        {"pdfWordData/userCollectPdfDataList", &WordbookStandIn::pdfPreview},
        {"pdfWordData/selectWordsPdfDataList", &WordbookStandIn::pdfPreview},
        {"pdfWordData/bookCoursePdfDataList", &WordbookStandIn::pdfPreview},
        {"exportWordPdf/getCreatePdfType", &WordbookStandIn::pdfOptions},
        {"exportWordPdf/createSceneBookPdfUrl", &WordbookStandIn::pdfCreate},
        {"exportWordPdf/createBookStudyPdfUrl", &WordbookStandIn::pdfCreate},
        {"exportWordPdf/createBookWordExamPdfUrl", &WordbookStandIn::pdfCreate},
        {"exportWordPdf/createUserWrongPdfUrl", &WordbookStandIn::pdfCreate},
        {"exportWordPdf/createUserPlanReviewPdfUrl", &WordbookStandIn::pdfCreate},
        {"exportWordPdf/createUserBookPlanPdfUrl", &WordbookStandIn::pdfCreate},
        {"exportWordPdf/createUserReviewPdfUrl", &WordbookStandIn::pdfCreate},
        {"exportWordPdf/createUserSelfBookPdfUrl", &WordbookStandIn::pdfCreate},
        {"exportWordPdf/createUserCollectPdfUrl", &WordbookStandIn::pdfCreate},
        {"exportWordPdf/createSelectWordsPdfUrl", &WordbookStandIn::pdfCreate},
        {"exportWordPdf/createBookCoursePdfUrl", &WordbookStandIn::pdfCreate},
        {"exportWordPdf/createWordWritingPdfUrl", &WordbookStandIn::pdfCreate},
    };
    return table;
}

bool WordbookStandIn::handles(const std::string &path)
{
    return handlers().contains(path) || PhotoLibraryStandIn::handles(path) || CustomWordbookStandIn::handles(path)
           || BookContentsStandIn::handles(path) || PlanStandIn::handles(path) || WordsWritingStandIn::handles(path);
}

AccountAnswer WordbookStandIn::answer(const std::string &dataDir, const AccountCall &call)
{
    std::lock_guard lock(mutex_);
    if (!data_) {
        data_ = std::make_unique<WordbookSampleData>(dataDir);
        dataDir_ = dataDir;
    }
    if (PhotoLibraryStandIn::handles(call.path))
        return library_.answer(call);
    library_.observe(call);
    if (BookContentsStandIn::handles(call.path))
        return contents_.answer(call);
    // Marks, choices and progress are the account's, kept across its logins;
    // a call without a live account keeps them under its token.
    const std::string account = call.domainId.empty() ? "token:" + call.token : call.domainId;
    State &accountState = states_[account];
    if (WordsWritingStandIn::handles(call.path))
        return writing_.answer(*data_, dataDir, account, call);
    if (CustomWordbookStandIn::handles(call.path)) {
        const State &state = accountState;
        return custom_.answer(*data_, call, {state.collected.size(), state.wrong.size()});
    }
    if (PlanStandIn::handles(call.path)) {
        const State &state = accountState;
        return plan_.answer({*data_, call, state.planned, state.planReviewed,
                             [this, &state](const SampleWord &word) { return wordJson(state, word); }});
    }
    const auto handler = handlers().find(call.path);
    if (handler == handlers().end())
        return wordbookFailure(404, "接口不存在");
    return (this->*handler->second)(Request{call, accountState});
}

std::vector<std::string> WordbookStandIn::wordNames(const std::string &dataDir)
{
    std::lock_guard lock(mutex_);
    if (!data_)
        data_ = std::make_unique<WordbookSampleData>(dataDir);
    std::vector<std::string> names;
    for (const SampleWord &word : data_->words())
        names.push_back(word.wordName);
    return names;
}

void WordbookStandIn::reset()
{
    std::lock_guard lock(mutex_);
    states_.clear();
    custom_.reset();
    contents_.reset();
    plan_.reset();
    library_.reset();
    writing_.reset();
}

Json WordbookStandIn::wordJson(const State &state, const SampleWord &word) const
{
    const bool collected = std::any_of(state.collected.begin(), state.collected.end(),
                                       [&](const Marked &mark) { return mark.wordsBasicId == word.wordsBasicId; });
    return WordbookSampleData::wordJson(word, collected, state.mastered.contains(word.wordsBasicId));
}

Json WordbookStandIn::wordList(const State &state, const std::vector<const SampleWord *> &words) const
{
    Json list = Json::array();
    for (const SampleWord *word : words)
        list.push_back(wordJson(state, *word));
    return list;
}

std::vector<const SampleWord *> WordbookStandIn::wordsOfIds(const std::vector<qint64> &ids) const
{
    std::vector<const SampleWord *> words;
    for (const qint64 id : ids) {
        if (const SampleWord *word = data_->word(id))
            words.push_back(word);
    }
    return words;
}

std::size_t WordbookStandIn::countInBook(const std::vector<qint64> &ids, qint64 bookId) const
{
    std::size_t count = 0;
    for (const SampleWord *word : data_->wordsOfBook(bookId))
        count += std::find(ids.begin(), ids.end(), word->wordsBasicId) != ids.end() ? 1 : 0;
    return count;
}

Json WordbookStandIn::reviewCounts(const std::vector<qint64> &due, const std::vector<qint64> &reviewed,
                                   qint64 bookId) const
{
    const std::size_t total = countInBook(due, bookId);
    return Json{{"dayTab", total > 0 ? 1 : 0}, {"reviewedSize", countInBook(reviewed, bookId)}, {"totalSize", total}};
}

Json WordbookStandIn::progressOf(const State &state, qint64 bookId) const
{
    const std::vector<qint64> mastered(state.mastered.begin(), state.mastered.end());
    return Json{{"bookId", bookId},
                {"masterNum", countInBook(mastered, bookId)},
                {"planStudyNum", countInBook(state.planned, bookId)},
                {"studyNum", countInBook(state.learned, bookId)}};
}

std::vector<const SampleWord *> WordbookStandIn::sourceWords(const Request &request) const
{
    const AccountCall &call = request.call;
    const State &state = request.state;
    const std::string &path = call.path;
    const qint64 bookId = wordbookArg(call, "bookId");
    // Words of the book that the ids name, in the ids' order.
    const auto inBook = [&](const std::vector<qint64> &ids) {
        std::vector<const SampleWord *> words;
        const auto bookWords = data_->wordsOfBook(bookId);
        for (const qint64 id : ids) {
            const auto it = std::find_if(bookWords.begin(), bookWords.end(),
                                         [id](const SampleWord *word) { return word->wordsBasicId == id; });
            if (it != bookWords.end())
                words.push_back(*it);
        }
        return words;
    };
    const auto marked = [&](const std::vector<Marked> &marks) {
        std::vector<qint64> ids;
        for (const Marked &mark : marks)
            ids.push_back(mark.wordsBasicId);
        return wordsOfIds(ids);
    };
    if (path.starts_with("bookV2/getBookCourseWordsDetail"))
        return data_->wordsOfCourse(wordbookArg(call, "courseId"));
    if (path.starts_with("userCollectWordV2/"))
        return marked(state.collected);
    if (path.starts_with("userWrongWord/"))
        return marked(state.wrong);
    if (path.starts_with("userSelfBookV2/")) {
        auto words = data_->wordsOfCourse(wordbookArg(call, "unitId"));
        return words.empty() ? data_->wordsOfCourse(kSelfBookCourse) : words;
    }
    if (path.starts_with("userStudyWord/"))
        return wordsOfIds(state.learned);
    if (path.starts_with("userMasterWord/"))
        return wordsOfIds({state.mastered.begin(), state.mastered.end()});
    if (path.starts_with("bookStudy/") || path.starts_with("userDailyLearn/"))
        return inBook(state.learned);
    if (path.starts_with("wordExam/")) {
        auto words = data_->wordsOfBook(bookId);
        std::stable_sort(words.begin(), words.end(), [](const SampleWord *a, const SampleWord *b) {
            return a->examFrequency > b->examFrequency;
        });
        return words;
    }
    if (path.starts_with("userBookPlan"))
        return inBook(state.planned);
    if (path.starts_with("sceneBook/"))
        return data_->wordsOfCourse(kSceneBookCourse);
    return {};
}

AccountAnswer WordbookStandIn::catalogue(const Request &request)
{
    const SampleBook *current = data_->book(request.state.currentBookId);
    return wordbookData(data_->catalogueJson(current ? data_->bookJson(*current) : Json(nullptr)));
}

// The plan's catalogue carries the plan's book, not the home's.
AccountAnswer WordbookStandIn::planCatalogue(const Request &request)
{
    const SampleBook *current = data_->book(request.state.planBookId);
    return wordbookData(data_->catalogueJson(current ? data_->bookJson(*current) : Json(nullptr)));
}

AccountAnswer WordbookStandIn::chooseBook(const Request &request)
{
    const qint64 bookId = wordbookArg(request.call, "bookId");
    if (!data_->book(bookId))
        return wordbookFailure(400, "教材不存在");
    request.state.currentBookId = bookId;
    auto &history = request.state.history;
    history.erase(std::remove(history.begin(), history.end(), bookId), history.end());
    history.insert(history.begin(), bookId);
    return wordbookData(nullptr);
}

AccountAnswer WordbookStandIn::choosePlanBook(const Request &request)
{
    const qint64 bookId = wordbookArg(request.call, "bookId");
    if (!data_->book(bookId))
        return wordbookFailure(400, "教材不存在");
    request.state.planBookId = bookId;
    plan_.choose(*data_, request.call.token, bookId);
    return wordbookData(nullptr);
}

AccountAnswer WordbookStandIn::history(const Request &request)
{
    const auto ids = TextbookHistoryStandIn::listed(request.state.history);
    const auto pageSize = static_cast<std::size_t>(std::max<qint64>(1, wordbookArg(request.call, "pageSize", 10)));
    const auto from = static_cast<std::size_t>(std::max<qint64>(0, wordbookArg(request.call, "pageNo", 1) - 1)) * pageSize;
    const bool progress = wordbookPathEndsWith(request.call.path, "Progress");
    Json list = Json::array();
    for (std::size_t i = from; i < ids.size() && i < from + pageSize; ++i)
        list.push_back(progress ? progressOf(request.state, ids[i]) : data_->bookJson(*data_->book(ids[i])));
    return wordbookData(Json{{"list", std::move(list)}, {"total", ids.size()}});
}

AccountAnswer WordbookStandIn::historyProgress(const Request &request)
{
    return history(request);
}

AccountAnswer WordbookStandIn::homeBookInfo(const Request &request)
{
    const qint64 bookId = wordbookArg(request.call, "bookId");
    if (!data_->book(bookId))
        return wordbookFailure(400, "教材不存在");
    return wordbookData(progressOf(request.state, bookId));
}

AccountAnswer WordbookStandIn::planHome(const Request &request)
{
    const qint64 bookId = wordbookArg(request.call, "bookId");
    Json today = plan_.homeFlags(*data_, request.call.token);
    today["todayStudyNum"] = countInBook(request.state.planned, bookId);
    return wordbookData(std::move(today));
}

AccountAnswer WordbookStandIn::planHomeReview(const Request &request)
{
    return wordbookData(reviewCounts(request.state.planned, request.state.planReviewed,
                                     wordbookArg(request.call, "bookId")));
}

AccountAnswer WordbookStandIn::unitTraining(const Request &request)
{
    const qint64 bookId = wordbookArg(request.call, "bookId");
    Json courseList = Json::array();
    for (const SampleUnit &unit : data_->units(bookId))
        courseList.push_back(Json{{"courseId", unit.courseId}, {"courseName", unit.courseName}});
    const std::size_t planned = countInBook(request.state.planned, bookId);
    const std::size_t reviewed = countInBook(request.state.planReviewed, bookId);
    return wordbookData(Json{{"courseList", std::move(courseList)},
                             {"planNum", planned},
                             {"planReviewNum", planned - std::min(planned, reviewed)},
                             {"studyDay", 1}});
}

AccountAnswer WordbookStandIn::haveUnit(const Request &request)
{
    const qint64 bookId = wordbookArg(request.call, "bookId");
    const bool hasWords = !data_->wordsOfBook(bookId).empty();
    Json titles = Json::array();
    if (hasWords) {
        titles.push_back(Json{{"bgColor", "#E8F4FF"}, {"titleDesc", "跟着课本学单词"}, {"titleIcon",
                              "{{baseUrl}}static/image/icon_unit.png"}, {"titleName", "单元学习"}, {"titleType", 1}});
        titles.push_back(Json{{"bgColor", "#FFF3E0"}, {"titleDesc", "课文跟读与听写"}, {"titleIcon",
                              "{{baseUrl}}static/image/icon_text.png"}, {"titleName", "课文学习"}, {"titleType", 2}});
    }
    return wordbookData(Json{{"disclaimer", "本教材内容仅供学习参考，版权归原出版社所有。"},
                             {"havaUnit", hasWords ? 1 : 0},
                             {"titleDataList", std::move(titles)},
                             {"unitTitle", "课本同步"}});
}

AccountAnswer WordbookStandIn::selfBookSection(const Request &)
{
    return wordbookData(Json{{"disclaimer", "拍照上传的课本仅自己可见。"},
                             {"iconImage", "{{baseUrl}}static/image/self_book.png"},
                             {"showSelfBook", 1},
                             {"title", "我的课本"},
                             {"titleDesc", "拍一拍，生成自己的课本"},
                             {"titleIcon", "{{baseUrl}}static/image/self_book_icon.png"},
                             {"titleName", "自建课本"}});
}

AccountAnswer WordbookStandIn::clearRecord(const Request &request)
{
    const qint64 bookId = wordbookArg(request.call, "bookId");
    State &state = request.state;
    for (const SampleWord *word : data_->wordsOfBook(bookId)) {
        const qint64 id = word->wordsBasicId;
        for (auto *ids : {&state.learned, &state.reviewed, &state.planned, &state.planReviewed})
            ids->erase(std::remove(ids->begin(), ids->end(), id), ids->end());
        state.mastered.erase(id);
    }
    return wordbookData(nullptr);
}

AccountAnswer WordbookStandIn::userDetail(const Request &request)
{
    // A token the account paths never issued reads as the main test account.
    std::string domainId = request.call.domainId;
    if (domainId.empty())
        domainId = request.call.token.empty() ? "sd-guest" : "sd-1001";
    return wordbookData(Json{{"avatarUrl", "{{baseUrl}}static/image/avatar.png"},
                             {"domainId", domainId},
                             {"haveChild", 0},
                             {"nickName", "林小明"},
                             {"parentalStatus", domainId == kWordbookParentalAccount ? 3 : 1},
                             {"studyData", Json{{"studyDayTotal", 12},
                                                {"studyWordsTotal", request.state.learned.size()},
                                                {"wordsTotal", data_->words().size()}}}});
}

AccountAnswer WordbookStandIn::courses(const Request &request)
{
    Json list = Json::array();
    for (const SampleUnit &unit : data_->units(wordbookArg(request.call, "bookId")))
        list.push_back(Json{{"courseId", unit.courseId}, {"courseName", unit.courseName}});
    return wordbookData(std::move(list));
}

AccountAnswer WordbookStandIn::courseIndex(const Request &request)
{
    const qint64 bookId = wordbookArg(request.call, "bookId");
    const auto units = data_->units(bookId);
    if (units.empty())
        return wordbookFailure(400, "教材不存在");
    const qint64 courseId = UnitStudyStandIn::shownCourseId(units, wordbookArg(request.call, "courseId", 0));
    return wordbookData(UnitStudyStandIn::indexInit(units, filteredUnitPage(request.state, courseId, 0, 20, 0)));
}

AccountAnswer WordbookStandIn::unitInfo(const Request &request)
{
    const SampleBook *book = data_->book(wordbookArg(request.call, "bookId"));
    if (!book)
        return wordbookFailure(400, "教材不存在");
    Json units = Json::array();
    for (const SampleUnit &unit : data_->units(book->bookId))
        units.push_back(Json{{"courseId", unit.courseId}, {"unitId", unit.courseId}, {"unitName", unit.courseName}});
    const Json bookJson = data_->bookJson(*book);
    return wordbookData(Json{{"bookCover", bookJson["bookCover"]},
                             {"bookName", book->bookName},
                             {"bookShowNumShow", "共" + std::to_string(bookJson["wordsNum"].get<qint64>()) + "词"},
                             {"bookVersionName", book->typeName},
                             {"bottomText", "已经到底啦"},
                             {"collectStatus", 0},
                             {"grammarStatus", 0},
                             {"readKindType", 1},
                             {"unitList", std::move(units)},
                             {"uploadDesc", bookJson["uploadDesc"]},
                             {"uploadUser", bookJson["uploadUser"]}});
}

AccountAnswer WordbookStandIn::topTabs(const Request &request)
{
    const qint64 bookId = wordbookArg(request.call, "bookId");
    const std::vector<qint64> mastered(request.state.mastered.begin(), request.state.mastered.end());
    // A tab of a type the record does not know (7) and one without a type
    // list their words as wordsType 0.
    return wordbookData(Json{{"tabList", Json::array({
                                             Json{{"title", "已学"}, {"type", 1},
                                                  {"wordsNum", countInBook(request.state.learned, bookId)}},
                                             Json{{"title", "已掌握"}, {"type", 3},
                                                  {"wordsNum", countInBook(mastered, bookId)}},
                                             Json{{"title", "全部"}, {"type", 7},
                                                  {"wordsNum", data_->wordsOfBook(bookId).size()}},
                                             Json{{"title", "其他"}},
                                         })}});
}

AccountAnswer WordbookStandIn::done(const Request &)
{
    return wordbookData(nullptr);
}

AccountAnswer WordbookStandIn::detail(const Request &request)
{
    const auto words = sourceWords(request);
    const qint64 wanted = wordbookArg(request.call, "wordsBasicId");
    const auto at = std::find_if(words.begin(), words.end(),
                                 [wanted](const SampleWord *word) { return word->wordsBasicId == wanted; });
    if (at == words.end())
        return wordbookFailure(400, "单词不在列表中");
    const auto index = static_cast<std::size_t>(at - words.begin());
    const auto pageSize = static_cast<std::size_t>(std::max<qint64>(0, wordbookArg(request.call, "pageSize")));
    std::size_t from = 0;
    std::size_t count = words.size();
    if (pageSize > 0 && pageSize < words.size()) {
        from = std::min(index - std::min(index, pageSize / 2), words.size() - pageSize);
        count = pageSize;
    }
    const std::vector<const SampleWord *> shown(words.begin() + static_cast<std::ptrdiff_t>(from),
                                                words.begin() + static_cast<std::ptrdiff_t>(from + count));
    Json page = Json::array();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        Json word = wordLearningWordJson(*shown[i], wordJson(request.state, *shown[i]));
        // Its place in the tab strip, which lists the same source words.
        word["topListIndex"] = from + i;
        page.push_back(std::move(word));
    }
    return wordbookData(Json{{"data", std::move(page)}, {"wordIndex", index - from}});
}

AccountAnswer WordbookStandIn::tabStrip(const Request &request)
{
    const auto words = sourceWords(request);
    Json tabs = Json::array();
    std::size_t index = 0;
    const qint64 wanted = wordbookArg(request.call, "wordsBasicId");
    for (std::size_t i = 0; i < words.size(); ++i) {
        tabs.push_back(Json{{"bookWordId", words[i]->bookWordId},
                            {"wordName", words[i]->wordName},
                            {"wordsBasicId", words[i]->wordsBasicId}});
        if (words[i]->wordsBasicId == wanted)
            index = i;
    }
    const bool withIndex = wordbookPathEndsWith(request.call.path, "TopListAndIndex") || wordbookPathEndsWith(request.call.path, "V2");
    if (withIndex)
        return wordbookData(Json{{"topList", std::move(tabs)}, {"wordsIndex", index}});
    return wordbookData(std::move(tabs));
}

AccountAnswer WordbookStandIn::singleWord(const Request &request)
{
    const SampleWord *word = data_->word(wordbookArg(request.call, "wordsBasicId"));
    if (!word)
        return wordbookFailure(400, "单词不存在");
    return wordbookData(wordLearningWordJson(*word, wordJson(request.state, *word)));
}

AccountAnswer WordbookStandIn::courseWordPage(const Request &request)
{
    const auto pageSize = static_cast<std::size_t>(std::max<qint64>(1, wordbookArg(request.call, "pageSize", 20)));
    return wordbookData(filteredUnitPage(request.state, wordbookArg(request.call, "courseId"),
                                         wordbookArg(request.call, "startWordsId"), pageSize,
                                         wordbookArg(request.call, "wordsType")));
}

Json WordbookStandIn::filteredUnitPage(const State &state, qint64 courseId, qint64 cursor, std::size_t pageSize,
                                       qint64 wordsType) const
{
    const auto has = [](const auto &ids, qint64 id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    const auto words = UnitStudyStandIn::filtered(
        data_->wordsOfCourse(courseId), wordsType,
        [&](const SampleWord &word) { return has(state.learned, word.wordsBasicId); },
        [&](const SampleWord &word) { return state.mastered.count(word.wordsBasicId) > 0; },
        [&](const SampleWord &word) {
            return std::any_of(state.collected.begin(), state.collected.end(),
                               [&](const Marked &mark) { return mark.wordsBasicId == word.wordsBasicId; });
        });
    std::vector<const SampleWord *> page;
    for (const SampleWord *word : words) {
        if (word->bookWordId > cursor && page.size() < pageSize)
            page.push_back(word);
    }
    return TextbookHistoryStandIn::unitWordPage(wordList(state, page), words.size());
}

AccountAnswer WordbookStandIn::studyWordPage(const Request &request)
{
    const auto words = sourceWords(request);
    const auto pageSize = static_cast<std::size_t>(std::max<qint64>(1, wordbookArg(request.call, "pageSize", 15)));
    const auto from = static_cast<std::size_t>(std::max<qint64>(0, wordbookArg(request.call, "pageNo", 1) - 1)) * pageSize;
    std::vector<const SampleWord *> page;
    for (std::size_t i = from; i < words.size() && i < from + pageSize; ++i)
        page.push_back(words[i]);
    return wordbookData(
        Json{{"bookCourseWordsListDtoList", wordList(request.state, page)}, {"wordsTotal", words.size()}});
}

AccountAnswer WordbookStandIn::examWordPage(const Request &request)
{
    if (wordbookArg(request.call, "bookId") == FrequencyHeatmapStandIn::kExamBookId)
        return wordbookData(FrequencyHeatmapStandIn::examPage(
            wordbookArg(request.call, "startWordsId"),
            static_cast<std::size_t>(std::max<qint64>(1, wordbookArg(request.call, "pageSize", 20)))));
    const auto words = sourceWords(request);
    const qint64 cursor = wordbookArg(request.call, "startWordsId");
    const auto pageSize = static_cast<std::size_t>(std::max<qint64>(1, wordbookArg(request.call, "pageSize", 20)));
    auto from = words.begin();
    if (cursor != 0) {
        from = std::find_if(words.begin(), words.end(), [cursor](const SampleWord *word) { return word->bookWordId == cursor; });
        from = from == words.end() ? from : from + 1;
    }
    Json page = Json::array();
    for (auto it = from; it != words.end() && page.size() < pageSize; ++it) {
        const Json word = wordJson(request.state, **it);
        page.push_back(Json{{"autoId", (*it)->bookWordId},
                            {"collectStatus", word["collectStatus"]},
                            {"enLetterSplitDataList", word["enLetterSplitDataList"]},
                            {"examFreqColor", word["examFreqColor"]},
                            {"masterStatus", word["masterStatus"]},
                            {"totalExamFreq", word["totalExamFreq"]},
                            {"wordName", word["wordName"]},
                            {"wordSymbolEn", word["wordSymbolEn"]},
                            {"wordTranslateList", word["wordTranslateList"]},
                            {"wordVoiceEn", word["wordVoiceEn"]},
                            {"wordsBasicId", word["wordsBasicId"]}});
    }
    return wordbookData(Json{{"bookWordExamListDtoList", std::move(page)}, {"wordsTotal", words.size()}});
}

AccountAnswer WordbookStandIn::courseWords(const Request &request)
{
    return wordbookData(wordList(request.state, data_->wordsOfCourse(wordbookArg(request.call, "courseId"))));
}

AccountAnswer WordbookStandIn::search(const Request &request)
{
    const std::string typed = lowerWordText(wordbookText(request.call, "wordsName"));
    std::vector<const SampleWord *> found;
    std::set<qint64> seen;
    for (const SampleWord &word : data_->words()) {
        if (!typed.empty() && lowerWordText(word.wordName).starts_with(typed) && seen.insert(word.wordsBasicId).second
            && found.size() < 20)
            found.push_back(&word);
    }
    Json hits = Json::array();
    for (const SampleWord *word : found)
        hits.push_back({{"chinese", word->meanings}, {"wordName", word->wordName}, {"wordsBasicId", word->wordsBasicId}});
    // The keyword comes back as it was sent, blanks included.
    return wordbookData(Json{{"searchKey", wordbookText(request.call, "wordsName")}, {"wordsSearchListDtos", hits}});
}

AccountAnswer WordbookStandIn::dictionary(const Request &request)
{
    const SampleWord *word = data_->word(wordbookArg(request.call, "wordsBasicId"));
    if (!word)
        return wordbookFailure(400, "单词不存在");
    if (const Json *entry = data_->dictionaryFile(word->wordName))
        return wordbookData(*entry);
    // Any other word: its word section only.
    Json meanings = Json::array();
    for (const std::string &meaning : word->meanings) {
        const std::size_t blank = meaning.find(' ');
        const bool withPos = blank != std::string::npos && meaning.substr(0, blank).ends_with(".");
        meanings.push_back(Json{{"wordMeaning", withPos ? meaning.substr(blank + 1) : meaning},
                                {"wordPos", withPos ? Json(meaning.substr(0, blank)) : Json(nullptr)}});
    }
    const Json listed = wordJson(request.state, *word);
    return wordbookData(Json{{"wordName", word->wordName},
                             {"wordSymbolEn", WordbookSampleData::phoneticOf(*word)},
                             {"wordSymbolUs", nullptr},
                             {"wordVoiceEn", listed.at("wordVoiceEn")},
                             {"wordVoiceUs", nullptr},
                             {"wordDictionaryMeaningsData", std::move(meanings)}});
}

AccountAnswer WordbookStandIn::examMore(const Request &request)
{
    const SampleWord *word = data_->word(wordbookArg(request.call, "wordsBasicId"));
    if (!word)
        return wordbookFailure(400, "单词不存在");
    if (const Json *more = data_->dictionaryFile(word->wordName + ".more"))
        return wordbookData(*more);
    return wordbookData(Json{{"examSenseList", Json::array()}, {"bookList", Json::array()}});
}

AccountAnswer WordbookStandIn::phonics(const Request &request)
{
    const std::string letters = lowerWordText(wordbookText(request.call, "monogramName"));
    const qint64 bookId = wordbookArg(request.call, "bookId");
    const bool inBook = request.call.path == "superPhonics/detailBookWordList";
    std::vector<const SampleWord *> found;
    std::set<qint64> seen;
    for (const SampleWord &word : data_->words()) {
        const bool matches = !letters.empty()
                             && std::find(word.letters.begin(), word.letters.end(), letters) != word.letters.end();
        if (matches && (word.bookId == bookId) == inBook && seen.insert(word.wordsBasicId).second)
            found.push_back(&word);
    }
    // Pages of four words, with the tip line, the lesson video and the
    // transcription in coloured pieces.
    constexpr std::size_t kPhonicsPage = 4;
    const qint64 pageNo = std::max<qint64>(1, wordbookArg(request.call, "pageNo", 1));
    const std::size_t from = static_cast<std::size_t>(pageNo - 1) * kPhonicsPage;
    std::vector<const SampleWord *> page;
    for (std::size_t i = from; i < found.size() && i < from + kPhonicsPage; ++i)
        page.push_back(found[i]);
    Json words = Json::array();
    for (Json word : wordList(request.state, page)) {
        const std::string name = word.value("wordName", "");
        const std::size_t at = letters.empty() ? std::string::npos : lowerWordText(name).find(letters);
        Json letterIndex = Json::array();
        for (std::size_t i = 0; at != std::string::npos && i < letters.size(); ++i)
            letterIndex.push_back(at + i);
        words.push_back(Json{{"changeColor", "#FF7043"},
                             {"letterIndex", std::move(letterIndex)},
                             {"symbolList", Json::array({Json{{"color", "#42A5F5"}, {"symbol", word["wordSymbolEn"]}}})},
                             {"wordName", word["wordName"]},
                             {"wordSymbolEn", word["wordSymbolEn"]},
                             {"wordTranslateList", word["wordTranslateList"]},
                             {"wordVoiceEn", word["wordVoiceEn"]},
                             {"wordsBasicId", word["wordsBasicId"]}});
    }
    return wordbookData(Json{{"configText", "在单词中发"},
                             {"configTextColor", "#FF7043"},
                             {"configTextMonogram", letters},
                             {"configTextPhonics", wordbookText(request.call, "phonicsName")},
                             {"defaultColor", "#333333"},
                             {"haveNextPage", from + kPhonicsPage < found.size() ? 1 : 0},
                             {"pageNo", pageNo},
                             {"totalSize", found.size()},
                             {"videoCover", ""},
                             {"videoUrl", inBook ? Json("{{baseUrl}}static/video/landscape.mp4") : Json(nullptr)},
                             {"wordBeans", std::move(words)}});
}

AccountAnswer WordbookStandIn::pageMeanings(const Request &request)
{
    const std::vector<Marked> &marks = request.state.collected;
    const auto collected = [&marks](qint64 id) {
        return std::any_of(marks.begin(), marks.end(), [id](const Marked &mark) { return mark.wordsBasicId == id; });
    };
    return wordbookData(meanings_.answer(dataDir_, *data_, wordbookText(request.call, "wordsName"), collected));
}

AccountAnswer WordbookStandIn::listeningPractice(const Request &request)
{
    Json ids = Json::array();
    Json found = Json::array();
    Json missing = Json::array();
    for (const std::string &typed : typedWordList(wordbookText(request.call, "wordsName"))) {
        const auto it = std::find_if(data_->words().begin(), data_->words().end(), [&](const SampleWord &word) {
            return lowerWordText(word.wordName) == lowerWordText(typed);
        });
        if (it == data_->words().end()) {
            missing.push_back(typed);
        } else {
            ids.push_back(it->wordsBasicId);
            found.push_back(it->wordName);
        }
    }
    return wordbookData(Json{{"haveNum", 0},
                             {"haveWordsList", Json::array()},
                             {"notFindNum", missing.size()},
                             {"notFindWordsList", std::move(missing)},
                             {"successNum", found.size()},
                             {"successWordsList", std::move(found)},
                             {"wordsIdList", std::move(ids)}});
}

AccountAnswer WordbookStandIn::mark(const Request &request)
{
    const qint64 id = wordbookArg(request.call, "wordsBasicId");
    if (!data_->word(id))
        return wordbookFailure(400, "单词不存在");
    State &state = request.state;
    const std::string &path = request.call.path;
    const auto unmark = [id](std::vector<Marked> &marks) {
        std::erase_if(marks, [id](const Marked &mark) { return mark.wordsBasicId == id; });
    };
    if (path == "userCollectWordV2/addCollectWord") {
        unmark(state.collected);
        state.collected.push_back({++state.lastEntryId, id});
    } else if (path == "userCollectWordV2/cancelCollectWord") {
        unmark(state.collected);
    } else if (path == "bookV2/masterWordBasic") {
        state.mastered.insert(id);
    } else if (path == "bookV2/cancelMasterWordBasic") {
        state.mastered.erase(id);
    } else {
        unmark(state.wrong);
    }
    return wordbookData(nullptr);
}

WordbookStandIn::SavedPage WordbookStandIn::savedPage(const State &state, const std::vector<Marked> &marks,
                                                     qint64 cursor, const char *idKey, bool idFirst) const
{
    SavedPage page;
    for (const Marked &mark : marks) {
        if (mark.entryId <= cursor)
            continue;
        if (page.entries.size() == kSavedPageSize) {
            page.more = true;
            break;
        }
        const Json word = wordJson(state, *data_->word(mark.wordsBasicId));
        Json entry = idFirst ? Json{{idKey, mark.entryId}} : Json::object();
        for (const char *key : {"enLetterSplitDataList", "masterStatus", "wordName", "wordSymbolEn",
                                "wordTranslateList", "wordVoiceEn", "wordsBasicId"})
            entry[key] = word[key];
        if (!idFirst)
            entry[idKey] = mark.entryId;
        page.entries.push_back(std::move(entry));
        page.last = mark.entryId;
    }
    return page;
}

AccountAnswer WordbookStandIn::collectedPage(const Request &request)
{
    const auto &marks = request.state.collected;
    SavedPage page = savedPage(request.state, marks, wordbookArg(request.call, "lastCollectId"), "collectId", true);
    return wordbookData(Json{{"collectWordBeans", std::move(page.entries)},
                             {"haveNextPage", page.more ? 1 : 0},
                             {"lastCollectId", page.last},
                             {"totalSize", marks.size()}});
}

AccountAnswer WordbookStandIn::wrongPage(const Request &request)
{
    const auto &marks = request.state.wrong;
    SavedPage page = savedPage(request.state, marks, wordbookArg(request.call, "lastWrongId"), "wrongId", false);
    return wordbookData(Json{{"haveNextPage", page.more ? 1 : 0},
                             {"lastWrongId", page.last},
                             {"totalSize", marks.size()},
                             {"wrongWordBeans", std::move(page.entries)}});
}

AccountAnswer WordbookStandIn::batchDeletion(const Request &request)
{
    const qint64 type = wordbookArg(request.call, "type");
    if (type != 1 && type != 2)
        return wordbookFailure(400, "参数错误");
    auto &marks = type == 1 ? request.state.collected : request.state.wrong;
    if (wordbookArg(request.call, "isAllCheck") == 1) {
        marks.clear();
    } else {
        const auto ids = wordbookIds(request.call, "idList");
        std::erase_if(marks, [&ids](const Marked &mark) {
            return std::find(ids.begin(), ids.end(), mark.wordsBasicId) != ids.end();
        });
    }
    return wordbookData(nullptr);
}

AccountAnswer WordbookStandIn::todayReview(const Request &request)
{
    return wordbookData(reviewCounts(request.state.learned, request.state.reviewed,
                                     wordbookArg(request.call, "bookId")));
}

Json WordbookStandIn::reviewRow(const State &state, const SampleWord &word, const std::vector<qint64> &reviewed) const
{
    const Json shown = wordJson(state, word);
    const bool done = std::find(reviewed.begin(), reviewed.end(), word.wordsBasicId) != reviewed.end();
    return Json{{"collectStatus", shown["collectStatus"]},
                {"enLetterSplitDataList", shown["enLetterSplitDataList"]},
                {"masterStatus", shown["masterStatus"]},
                {"reviewed", done ? 1 : 0},
                {"wordName", shown["wordName"]},
                {"wordSymbolEn", shown["wordSymbolEn"]},
                {"wordTranslateList", shown["wordTranslateList"]},
                {"wordVoiceEn", shown["wordVoiceEn"]},
                {"wordsBasicId", word.wordsBasicId}};
}

// The learned words of the book, ten to a review day in the order learned.
AccountAnswer WordbookStandIn::reviewDays(const Request &request)
{
    if (wordbookArg(request.call, "bookId") == kUnitReviewSampleBook)
        return wordbookData(unitReviewSampleDays());
    const std::size_t learned = sourceWords(request).size();
    Json days = Json::array();
    for (std::size_t day = 1; (day - 1) * kReviewDayWords < learned; ++day)
        days.push_back(Json{{"showDay", "第" + std::to_string(day) + "天"}, {"studyDay", day}});
    return wordbookData(Json{{"dateBeans", std::move(days)}});
}

AccountAnswer WordbookStandIn::reviewPage(const Request &request)
{
    if (wordbookArg(request.call, "bookId") == kUnitReviewSampleBook) {
        const auto &reviewed = request.state.reviewed;
        return wordbookData(unitReviewSamplePage(
            *data_, wordbookArg(request.call, "studyDay"), wordbookArg(request.call, "lastDataId"),
            static_cast<std::size_t>(std::max<qint64>(1, wordbookArg(request.call, "pageSize", 15))),
            [&](const SampleWord &word) { return reviewRow(request.state, word, reviewed); },
            [&](qint64 id) { return std::find(reviewed.begin(), reviewed.end(), id) != reviewed.end(); }));
    }
    const auto words = sourceWords(request);
    const auto day = static_cast<std::size_t>(std::max<qint64>(1, wordbookArg(request.call, "studyDay", 1)));
    const qint64 cursor = wordbookArg(request.call, "lastDataId");
    const auto pageSize = static_cast<std::size_t>(std::max<qint64>(1, wordbookArg(request.call, "pageSize", 15)));
    const std::size_t from = std::min(words.size(), (day - 1) * kReviewDayWords);
    const std::size_t to = std::min(words.size(), from + kReviewDayWords);
    const auto &reviewed = request.state.reviewed;
    Json page = Json::array();
    qint64 last = 0;
    bool more = false;
    std::size_t reviewedSize = 0;
    for (std::size_t i = from; i < to; ++i) {
        const SampleWord *word = words[i];
        const bool done = std::find(reviewed.begin(), reviewed.end(), word->wordsBasicId) != reviewed.end();
        reviewedSize += done ? 1 : 0;
        if (word->bookWordId <= cursor)
            continue;
        if (page.size() == pageSize) {
            more = true;
            continue;
        }
        page.push_back(reviewRow(request.state, *word, reviewed));
        last = word->bookWordId;
    }
    return wordbookData(Json{{"dataBeans", std::move(page)},
                             {"haveNextPage", more ? 1 : 0},
                             {"lastDataId", last},
                             {"reviewedSize", reviewedSize},
                             {"totalSize", to - from}});
}

// Odd days open the deep review (1), even days the word-learning review (2).
AccountAnswer WordbookStandIn::reviewType(const Request &request)
{
    return wordbookData(wordbookArg(request.call, "studyDay") % 2 == 0 ? 2 : 1);
}

// The cards of the asked ids, in their order.
AccountAnswer WordbookStandIn::fastList(const Request &request)
{
    const auto words = wordsOfIds(wordbookIds(request.call, "idList"));
    Json cards = Json::array();
    for (std::size_t i = 0; i < words.size(); ++i)
        cards.push_back(fastCardJson(request.state, *words[i], i, true));
    return wordbookData(std::move(cards));
}

AccountAnswer WordbookStandIn::record(const Request &request)
{
    const auto ids = wordbookIds(request.call, "wordsBasicIdList");
    State &state = request.state;
    const std::string &path = request.call.path;
    if (path == "userWrongWord/addUserWrongWord" && wordLearningRefusesWrongWords(*data_, ids))
        return wordbookFailure(500, "该单词暂时不能加入错词本");
    for (const qint64 id : ids) {
        if (!data_->word(id))
            continue;
        if (path == "userDailyLearn/addLearnWord") {
            addUniqueWordId(state.learned, id);
        } else if (path == "userDailyLearn/addReviewedWord") {
            addUniqueWordId(state.reviewed, id);
        } else if (path == "userBookPlanReview/addPlanReviewedWord") {
            addUniqueWordId(state.planReviewed, id);
        } else if (path == "userBookPlan/addBookPlanIdList") {
            addUniqueWordId(state.planned, id);
        } else if (std::none_of(state.wrong.begin(), state.wrong.end(),
                                [id](const Marked &mark) { return mark.wordsBasicId == id; })) {
            state.wrong.push_back({++state.lastEntryId, id});
        }
    }
    return wordbookData(nullptr);
}

} // namespace movra::tools
