#include "tools/api_stand_in/wordbook_stand_in.h"

#include "tools/api_stand_in/spoken_stand_in.h"
#include "tools/api_stand_in/word_learning_stand_in.h"
#include "tools/api_stand_in/wordbook_call_args.h"

#include <algorithm>

namespace movra::tools {

using platform::Json;

// The paths of every handler group; the header names the file of each group.
const std::map<std::string, WordbookStandIn::Handler> &WordbookStandIn::handlers()
{
    // Built once on the first call and only read afterwards, which is why handles() can use it
    // without the lock. Many paths share a handler; one that must tell them apart reads
    // request.call.path, as record() does. If a path were listed twice, the map would keep the
    // first entry.
    static const std::map<std::string, Handler> table{
        {"book/bookStageDataList", &WordbookStandIn::catalogue},
        {"userBook/addChoice", &WordbookStandIn::chooseBook},
        {"bookV2/loadUserHistoryBook", &WordbookStandIn::history},
        {"bookV2/loadUserHistoryBookProgress", &WordbookStandIn::historyProgress},
        {"bookV2/getHomeBookInfo", &WordbookStandIn::homeBookInfo},
        {"bookV2/getHomeUnitTrainingInfo", &WordbookStandIn::unitTraining},
        {"unit/getBookHaveUnit", &WordbookStandIn::haveUnit},
        {"selfTextBook/getBookHaveUnit", &WordbookStandIn::selfBookSection},
        {"bookV2/clearUserBookLeanInfoV2Post", &WordbookStandIn::clearRecord},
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
        {"userStudyWord/userStudyWordList", &WordbookStandIn::learnedWordList},
        {"userMasterWord/userMasterWordList", &WordbookStandIn::masteredWordList},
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

// Tells whether answer() has a taker for the path. The list of parts must match the branches in
// answer(): a part missing here would not be announced, and one missing there would end in the 404
// answer.
bool WordbookStandIn::handles(const std::string &path)
{
    return handlers().contains(path) || PhotoLibraryStandIn::handles(path) || CustomWordbookStandIn::handles(path)
           || BookContentsStandIn::handles(path) || ReadingStandIn::handles(path) || StudyCalendarStandIn::handles(path)
           || PlanStandIn::handles(path)
           || WordsWritingStandIn::handles(path) || TextbookTextStandIn::handles(path)
           || GameStandIn::handles(path) || StoreStandIn::handles(path) || MyStandIn::handles(path)
           || OutsideReadingStandIn::handles(path) || SceneStandIn::handles(path) || SpokenStandIn::handles(path);
}

int WordbookStandIn::completedTasks(const std::string &token, qint64 taskId) const
{
    // The count lives in texts_, which answer() changes under the same lock.
    std::lock_guard lock(mutex_);
    return texts_.completedTasks(token, taskId);
}

// Finds the taker for a call. The order of the branches matters: the first part that claims a path
// gets it, and the handler table comes last. The parts down to the spoken one work without the
// account's State, the ones after it may read or change it.
AccountAnswer WordbookStandIn::answer(const std::string &dataDir, const AccountCall &call)
{
    // Held until the answer is ready, so calls are answered one at a time and the parts can share
    // data without locks of their own.
    std::lock_guard lock(mutex_);
    // The sample files are read once, from the dataDir of the first call that needs them. If the
    // constructor throws, data_ stays null and the next call tries again.
    if (!data_) {
        data_ = std::make_unique<WordbookSampleData>(dataDir);
        dataDir_ = dataDir;
    }
    // Stands before observe(), so the library's own calls are answered without being observed as
    // well.
    if (PhotoLibraryStandIn::handles(call.path))
        return library_.answer(call);
    // Sees each call that is not the library's own, including those that no part takes in the end.
    library_.observe(call);
    if (BookContentsStandIn::handles(call.path)) {
        AccountAnswer answer = contents_.answer(call);
        // The answer has to exist first, since madeBook() decides from the call and its answer
        // together whether a book was made. If so, the library gets it under the caller's token,
        // before the answer goes out.
        if (const auto made = contents_.madeBook(call, answer))
            library_.addBook(call.token, made->first, made->second);
        return answer;
    }
    // Reading works on the caller's shelf, which belongs to contents_ and is looked up by token
    // and not by account.
    if (ReadingStandIn::handles(call.path))
        return reading_.answer(call, contents_.shelfOf(call.token));
    // Gets dataDir from this call, unlike the sample data, which stays with the directory it was
    // loaded from. It also gets contents_, so the two parts stay in step on the same books.
    if (TextbookTextStandIn::handles(call.path))
        return texts_.answer(dataDir, call, contents_);
    if (GameStandIn::handles(call.path))
        return game_.answer(*data_, call);
    if (MyStandIn::handles(call.path))
        return my_.answer(call);
    if (StudyCalendarStandIn::handles(call.path))
        return calendar_.answer(*data_, call);
    if (OutsideReadingStandIn::handles(call.path))
        return outside_.answer(dataDir, call);
    if (SceneStandIn::handles(call.path))
        return scenes_.answer(*data_, call);
    // A static call: this part has no member object here, so there is nothing of it for reset() to
    // clear.
    if (SpokenStandIn::handles(call.path))
        return SpokenStandIn::answer(call);
    // Marks, choices and progress are the account's, kept across its logins;
    // a call without a live account keeps them under its token.
    const std::string account = call.domainId.empty() ? "token:" + call.token : call.domainId;
    // Creates an empty State on the first call of an account. The "token:" prefix of the key keeps
    // a bare token from meeting an account id of the same text. The branches above return before
    // this line and so create no State.
    State &accountState = states_[account];
    // Receives the account key itself and not the State, so it keeps its own records by the same
    // key as states_.
    if (WordsWritingStandIn::handles(call.path))
        return writing_.answer(*data_, dataDir, account, call);
    if (StoreStandIn::handles(call.path)) {
        // Built anew for each call from the learned words and the loaded word entries, so the
        // store holds no totals of its own that could go stale.
        const StoreStandIn::StudyTotals totals{qint64(accountState.learned.size()), qint64(data_->words().size())};
        return store_.answer(call, account, game_, totals);
    }
    if (CustomWordbookStandIn::handles(call.path)) {
        const State &state = accountState;
        // Only the sizes of the two lists are handed over, so this part can show how many words
        // are collected or wrong but cannot change the marks.
        return custom_.answer(*data_, call, {state.collected.size(), state.wrong.size()});
    }
    if (PlanStandIn::handles(call.path)) {
        State &state = accountState;
        // The callback lets the plan part write words with this account's marks without knowing
        // State. It holds a reference to the State, so it must not be kept after the call: reset()
        // would leave it dangling.
        return plan_.answer({*data_, call, state.planned, state.planReviewed, state.planBookId,
                             [this, &state](const SampleWord &word) { return wordJson(state, word); }});
    }
    const auto handler = handlers().find(call.path);
    // Reached with an unknown path only when the caller did not ask handles() first.
    if (handler == handlers().end())
        return wordbookFailure(404, "接口不存在");
    // The table stores member function pointers, so the handler is called on this object. Request
    // carries the State by reference, which lets a handler change it although the Request itself
    // is const.
    return (this->*handler->second)(Request{call, accountState});
}

// One name for each word entry in file order, so a word that stands in several units is named
// several times. Loads the sample data if no call has done so yet.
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

// Fills an account with saved words without going through calls. The account must be the key that
// answer() builds, the domainId or "token:" and the token, or the words land in a State no call
// will read. Returns how many words were covered, which is less than count when the data has fewer
// different words.
std::size_t WordbookStandIn::seedSavedWords(const std::string &dataDir, const std::string &account,
                                            std::size_t count, std::size_t mastered)
{
    std::lock_guard lock(mutex_);
    if (!data_) {
        data_ = std::make_unique<WordbookSampleData>(dataDir);
        dataDir_ = dataDir;
    }
    State &state = states_[account];
    // Entries of one word share a wordsBasicId, so this set makes count mean different words. With
    // the rows apple, apple, book and a count of 2, the ids 5001 and 5002 are saved and the second
    // row is skipped.
    std::set<qint64> seen;
    std::size_t saved = 0;
    for (const SampleWord &word : data_->words()) {
        // Tested before the word is handled, so a count of 0 saves nothing.
        if (saved == count)
            break;
        if (!seen.insert(word.wordsBasicId).second)
            continue;
        const qint64 id = word.wordsBasicId;
        const auto marked = [id](const Marked &mark) { return mark.wordsBasicId == id; };
        // Keeps a second seeding from adding a word twice. A word already marked still counts as
        // saved, so the result does not tell how many entries are new.
        if (std::none_of(state.collected.begin(), state.collected.end(), marked))
            state.collected.push_back({++state.lastEntryId, id});
        // Both lists draw from the same counter, so an entry id is unique across them. With
        // lastEntryId at 10, the first new word gets 11 as collected and 12 as wrong, the next one
        // 13 and 14.
        if (std::none_of(state.wrong.begin(), state.wrong.end(), marked))
            state.wrong.push_back({++state.lastEntryId, id});
        // Masters the first words of the run: a count of 3 with mastered at 1 marks only the
        // first. A value above count masters all that are saved, and marks from earlier are not
        // taken away.
        if (saved < mastered)
            state.mastered.insert(id);
        ++saved;
    }
    return saved;
}

// Puts accounts back to an empty start between runs. The loaded sample data stays, since it does
// not change and reading it again would only cost time.
void WordbookStandIn::reset()
{
    // Waits for a running answer(), whose handler works on a reference into states_ that clear()
    // would destroy.
    std::lock_guard lock(mutex_);
    states_.clear();
    custom_.reset();
    contents_.reset();
    plan_.reset();
    library_.reset();
    reading_.reset();
    calendar_.reset();
    writing_.reset();
    texts_.reset();
    game_.reset();
    store_.reset();
    my_.reset();
}

// Adds the account's marks to the plain word JSON. Both marks are looked up by wordsBasicId, so
// collecting a word in one book shows it as collected in each book that has it.
Json WordbookStandIn::wordJson(const State &state, const SampleWord &word) const
{
    // collected is a list of entries with their own ids, so it needs a scan, while mastered can be
    // asked directly.
    const bool collected = std::any_of(state.collected.begin(), state.collected.end(),
                                       [&](const Marked &mark) { return mark.wordsBasicId == word.wordsBasicId; });
    return WordbookSampleData::wordJson(word, collected, state.mastered.contains(word.wordsBasicId));
}

Json WordbookStandIn::wordList(const State &state, const std::vector<const SampleWord *> &words) const
{
    // Starts as an array so that no words give [] and not null.
    Json list = Json::array();
    for (const SampleWord *word : words)
        list.push_back(wordJson(state, *word));
    return list;
}

// Keeps the order of the ids, and an id given twice gives its word twice. The pointers lead into
// data_ and are not owned by the caller.
std::vector<const SampleWord *> WordbookStandIn::wordsOfIds(const std::vector<qint64> &ids) const
{
    std::vector<const SampleWord *> words;
    for (const qint64 id : ids) {
        // Unknown ids are dropped, so the result can be shorter than ids and must not be matched
        // with it by index.
        if (const SampleWord *word = data_->word(id))
            words.push_back(word);
    }
    return words;
}

// Stores the words of a call in the list its path stands for. The handler serves five paths, and
// all but the refusal below answer success with null data, even when nothing was stored.
AccountAnswer WordbookStandIn::record(const Request &request)
{
    // A missing list or one that is no array comes back empty, so the loop does nothing and the
    // call still succeeds.
    const auto ids = wordbookIds(request.call, "wordsBasicIdList");
    State &state = request.state;
    const std::string &path = request.call.path;
    // Asked before the loop, so a refusal covers the whole list and leaves the State as it was.
    // The other paths are not checked.
    if (path == "userWrongWord/addUserWrongWord" && wordLearningRefusesWrongWords(*data_, ids))
        return wordbookFailure(500, "该单词暂时不能加入错词本");
    for (const qint64 id : ids) {
        // Only ids of the sample data are kept. Of the list 5001, 5001, 9 the id 9 is skipped,
        // because word ids start at 5001, and the repeat finds 5001 already stored.
        if (!data_->word(id))
            continue;
        if (path == "userDailyLearn/addLearnWord") {
            // These four lists hold bare ids in the order they were first sent; sending a word
            // again does not move it.
            addUniqueWordId(state.learned, id);
        } else if (path == "userDailyLearn/addReviewedWord") {
            addUniqueWordId(state.reviewed, id);
        } else if (path == "userBookPlanReview/addPlanReviewedWord") {
            addUniqueWordId(state.planReviewed, id);
        } else if (path == "userBookPlan/addBookPlanIdList") {
            // The plan lists are the ones answer() hands to the plan part, so words added here are
            // seen by its next call.
            addUniqueWordId(state.planned, id);
        } else if (std::none_of(state.wrong.begin(), state.wrong.end(),
                                [id](const Marked &mark) { return mark.wordsBasicId == id; })) {
            // A wrong word is stored with an entry id of its own, from the counter that
            // seedSavedWords() uses for collected words too, so the ids do not clash.
            state.wrong.push_back({++state.lastEntryId, id});
        }
    }
    return wordbookData(nullptr);
}

} // namespace movra::tools
