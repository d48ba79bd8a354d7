/*
 * Drives WordBookRepository against a scripted client that hands out prepared replies in order and
 * records the requests sent. The table tests go through expectSent, which gives each row a new
 * client and repository and compares method, address and body text. The later tests keep one
 * client over several calls, so the queued replies must match the order of the calls and the
 * recorded requests add up. They cover how replies are judged and converted, where the catalogue
 * conversion runs, how worker jobs are labelled, and how a repository follows its client. Calls
 * return coroutine tasks, which await runs to their result or exception.
 */
#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/repositories/word_mark.h"
#include "features/wordbook/data/worker_thread_name.h"

#include "core/network/response_error.h"
#include "platform/json/json_type_error.h"
#include "platform/state/container.h"
#include "tests/support/await_task.h"
#include "tests/features/wordbook/data/sent_request_case.h"
#include "tests/support/scripted_api_client.h"
#include "tests/support/test_support.h"

#include <QThread>
#include <QtConcurrent>

#include <gtest/gtest.h>

#include <optional>

namespace movra::features::wordbook {
namespace {

using core::ResponseError;
using platform::Json;
using platform::JsonTypeError;
using test::await;
using test_support::acceptedByAll;
using test_support::expectSent;

// Covers the home page, the catalogue and the unit operations. The lambdas drop the result, since
// only the request matters here, but await still lets a failed conversion escape, so the shared
// reply has to be readable by each operation in the table.
TEST(WordBookRepositoryTest, HomeCatalogueAndUnitRequests)
{
    // Optional arguments are not all left out in the same way. Without a course,
    // getBookCourseIndexInitData still sends courseId, as an empty text, while editBookBasic
    // without a cover sends no bookCover key at all. The history calls take only a page number and
    // add pageSize 10 themselves: page 3 becomes {"pageNo":3,"pageSize":10}. A null body in a row
    // demands a request without a body, even for a POST such as getUserDetail; an empty JSON
    // object would fail it.
    expectSent({
        {"home", [](auto &r) { await(r.getHomeBookInfo(101, 2)); }, "POST", "bookV2/getHomeBookInfo",
         R"({"bookId":101,"bookType":2})"},
        {"plan home", [](auto &r) { await(r.homeTodayBookInfo(101, 1)); }, "POST", "userBookPlan/homeTodayBookInfo",
         R"({"bookId":101,"bookType":1})"},
        {"plan review", [](auto &r) { await(r.getTodayBookPlanReview(101, 1)); }, "POST",
         "userBookPlanReview/getTodayBookPlanReview", R"({"bookId":101,"bookType":1})"},
        {"unit training", [](auto &r) { await(r.getHomeUnitTrainingInfo(101, 1)); }, "POST",
         "bookV2/getHomeUnitTrainingInfo", R"({"bookId":101,"bookType":1})"},
        {"have unit", [](auto &r) { await(r.getBookHaveUnit(101)); }, "GET", "unit/getBookHaveUnit?bookId=101",
         nullptr},
        {"self book section", [](auto &r) { await(r.getSelfTextBookBookHaveUnit()); }, "GET",
         "selfTextBook/getBookHaveUnit", nullptr},
        {"disclaimer", [](auto &r) { await(r.getBookDisclaimerData()); }, "GET", "unit/getBookDisclaimerData", nullptr},
        {"clear record", [](auto &r) { await(r.clearLearningRecord(101, 1)); }, "POST",
         "bookV2/clearUserBookLeanInfoV2Post", R"({"bookId":101,"bookType":1})"},
        {"user detail", [](auto &r) { await(r.getUserDetail()); }, "POST", "user/getUserDetail", nullptr},
        {"catalogue", [](auto &r) { await(r.getBookStageDataList()); }, "GET", "book/bookStageDataList", nullptr},
        {"plan catalogue", [](auto &r) { await(r.getBookPlanStageDataList()); }, "GET",
         "userBookPlanUnit/bookPlanStageDataList", nullptr},
        {"choose book", [](auto &r) { await(r.userBookAddChoice(101)); }, "POST", "userBook/addChoice",
         R"({"bookId":101})"},
        {"choose plan book", [](auto &r) { await(r.userBookPlanUnitAddChoice(101, 3)); }, "POST",
         "userBookPlanUnit/addChoice", R"({"bookId":101,"bookType":3})"},
        {"history", [](auto &r) { await(r.loadUserHistoryBook(3)); }, "POST", "bookV2/loadUserHistoryBook",
         R"({"pageNo":3,"pageSize":10})"},
        {"history progress", [](auto &r) { await(r.loadUserHistoryBookProgress(1)); }, "POST",
         "bookV2/loadUserHistoryBookProgress", R"({"pageNo":1,"pageSize":10})"},
        {"self textbooks", [](auto &r) { await(r.selectHomeBookList()); }, "GET", "userSelfTextBook/selectHomeBookList",
         nullptr},
        {"courses", [](auto &r) { await(r.getBookCourseList(101)); }, "POST", "bookV2/getBookCourseList",
         R"({"bookId":101})"},
        {"course index, no course", [](auto &r) { await(r.getBookCourseIndexInitData(101)); }, "POST",
         "bookV2/getBookCourseIndexInitData", R"({"bookId":101,"courseId":""})"},
        {"course index", [](auto &r) { await(r.getBookCourseIndexInitData(101, 7)); }, "POST",
         "bookV2/getBookCourseIndexInitData", R"({"bookId":101,"courseId":7})"},
        {"unit info", [](auto &r) { await(r.getBookUnitInfo(101)); }, "GET", "unit/getBookUnitInfo?bookId=101",
         nullptr},
        {"self unit info", [](auto &r) { await(r.getSelfBookUnitInfo(55)); }, "POST", "selfTextBook/getBookUnitInfo",
         R"({"bookId":55})"},
        {"top tabs", [](auto &r) { await(r.getTopTabList(101)); }, "GET", "bookStudy/getTopTabList?bookId=101",
         nullptr},
        {"rename", [](auto &r) { await(r.editBookBasic(55, QStringLiteral("我的单词本"))); }, "POST",
         "userSelfTextBook/editBookBasic", R"({"bookId":55,"bookName":"我的单词本"})"},
        {"rename with cover",
         [](auto &r) { await(r.editBookBasic(55, QStringLiteral("我的单词本"), QStringLiteral("https://img/c.png"))); },
         "POST", "userSelfTextBook/editBookBasic",
         R"({"bookId":55,"bookName":"我的单词本","bookCover":"https://img/c.png"})"},
    });
}

// Pairs the operations that load word details with those that load the tab strip above them. Both
// kinds identify the same word source, but the tab requests carry no pageSize.
TEST(WordBookRepositoryTest, WordDetailAndTabStripRequests)
{
    // The repository supplies the page size itself: 5 for the detail operations, 0 for the self
    // book, and no such key for the single word. Its place in the body differs too: it comes last
    // for a unit, but before wordsType for collected words. As bodies are compared as text, moving
    // a key in one of these requests fails its row even when the values stay the same. The
    // differing ids also expose swapped arguments: in the self book row, book 55, word 9 and unit
    // 3 must each land under their own key.
    expectSent({
        {"unit", [](auto &r) { await(r.getBookCourseWordsDetail(101, 9, 0, 7)); }, "POST",
         "bookV2/getBookCourseWordsDetail", R"({"bookId":101,"wordsBasicId":9,"wordsType":0,"courseId":7,"pageSize":5})"},
        {"collect", [](auto &r) { await(r.userCollectWordDetail(9, 1)); }, "POST",
         "userCollectWordV2/userCollectWordDetail", R"({"wordsBasicId":9,"pageSize":5,"wordsType":1})"},
        {"self book, page size 0", [](auto &r) { await(r.getSelfBookUnitWordsListDetail(55, 9, 0, 3)); }, "POST",
         "userSelfBookV2/getSelfBookWordsListDetail", R"({"bookId":55,"wordsBasicId":9,"pageSize":0,"unitId":3})"},
        {"study", [](auto &r) { await(r.getUserStudyWordDetail(9, 0)); }, "POST", "userStudyWord/userStudyWordDetail",
         R"({"wordsBasicId":9,"pageSize":5,"wordsType":0})"},
        {"master", [](auto &r) { await(r.getUserMasterWordDetail(9, 0)); }, "POST",
         "userMasterWord/userMasterWordDetail", R"({"wordsBasicId":9,"pageSize":5,"wordsType":0})"},
        {"study record", [](auto &r) { await(r.getBookStudyWordsDetail(101, 9, 2)); }, "POST",
         "bookStudy/getBookStudyWordsDetail", R"({"bookId":101,"wordsBasicId":9,"wordsType":2,"pageSize":5})"},
        {"exam", [](auto &r) { await(r.getBookWordExamDetail(101, 1, 2, 9, 0)); }, "POST",
         "wordExam/getBookWordExamDetail",
         R"({"bookId":101,"frequencyNumType":1,"frequencyType":2,"wordsBasicId":9,"wordsType":0,"pageSize":5})"},
        {"wrong", [](auto &r) { await(r.getUserWrongWordDetail(9, 0)); }, "POST", "userWrongWord/userWrongWordDetail",
         R"({"wordsBasicId":9,"pageSize":5,"wordsType":0})"},
        {"plan review", [](auto &r) { await(r.getUserPlanReviewWordDetail(101, 4, 9, 1)); }, "POST",
         "userBookPlanReview/userPlanReviewWordDetail",
         R"({"bookId":101,"studyDay":4,"wordsBasicId":9,"pageSize":5,"bookType":1})"},
        {"plan", [](auto &r) { await(r.getBookPlanDetailWordList(101, 9, 1)); }, "POST",
         "userBookPlan/userBookPlanDetailWordList", R"({"bookId":101,"wordsBasicId":9,"pageSize":5,"bookType":1})"},
        {"scene", [](auto &r) { await(r.sceneBookWordDetail(8, 9)); }, "POST", "sceneBook/sceneBookWordDetail",
         R"({"bookId":8,"wordsBasicId":9,"pageSize":5})"},
        {"single word", [](auto &r) { await(r.wordsSearchDetail(9)); }, "POST", "bookV2/wordsSearchDetail",
         R"({"wordsBasicId":9})"},
        {"unit tabs", [](auto &r) { await(r.getBookCourseWordsDetailTopListAndIndex(1, 101, 9, 0, 7, 0)); }, "POST",
         "bookV2/getBookCourseWordsDetailTopListAndIndex",
         R"({"type":1,"bookId":101,"wordsBasicId":9,"wordsType":0,"courseId":7,"studyDay":0})"},
        {"collect tabs", [](auto &r) { await(r.getUserCollectWordDetailTopList(1)); }, "GET",
         "userCollectWordV2/userCollectWordDetailTopList?wordsType=1", nullptr},
        {"self book tabs", [](auto &r) { await(r.getUserSelfBookUnitWordList(55, 3)); }, "POST",
         "userSelfBookV2/getUserSelfBookWordList", R"({"bookId":55,"unitId":3})"},
        {"study tabs", [](auto &r) { await(r.getUserStudyWordDetailTopList()); }, "GET",
         "userStudyWord/userStudyWordDetailTopList", nullptr},
        {"master tabs", [](auto &r) { await(r.getUserMasterWordDetailTopList()); }, "GET",
         "userMasterWord/userMasterWordDetailTopList", nullptr},
        {"study record tabs", [](auto &r) { await(r.getBookStudyWordsDetailTopList(101, 2)); }, "POST",
         "bookStudy/getBookStudyWordsDetailTopList", R"({"bookId":101,"wordsType":2})"},
        {"exam tabs", [](auto &r) { await(r.getBookWordExamDetailTopList(101, 1, 2, 0)); }, "POST",
         "wordExam/getBookWordExamDetailTopList", R"({"bookId":101,"frequencyNumType":1,"frequencyType":2,"wordsType":0})"},
        {"wrong tabs", [](auto &r) { await(r.getUserWrongWordDetailTopList(2)); }, "GET",
         "userWrongWord/userWrongWordDetailTopList?wordsType=2", nullptr},
        {"plan review tabs", [](auto &r) { await(r.getUserPlanReviewDetailTopList(101, 4, 1)); }, "POST",
         "userBookPlanReview/userPlanReviewDetailTopList", R"({"bookId":101,"studyDay":4,"bookType":1})"},
        {"plan tabs", [](auto &r) { await(r.getBookPlanDetailTopWordListV2(101, 9, 1)); }, "POST",
         "userBookPlan/userBookPlanDetailTopWordListV2", R"({"bookId":101,"wordsBasicId":9,"bookType":1})"},
    });
}

// Covers paged word lists, search, dictionary, phonics and practice requests. Some lists continue
// from a word id (startWordsId) and others count pages (pageNo), so the two kinds of argument
// cannot stand in for each other.
TEST(WordBookRepositoryTest, BookWordListSearchAndDictionaryRequests)
{
    // Unit and exam lists pass on the caller's page size, here 20 and 100, while the study record
    // list adds its own 15. The exam type stays a text, "1" with quotes, and a default-made
    // QString for phonicsName is sent as "" and not as null. In a query the comma of "apple,pear"
    // must be escaped as %2C, whereas text in a JSON body, such as "æ" or the space in "apple
    // pear", goes out unchanged.
    expectSent({
        {"unit words", [](auto &r) { await(r.getBookCourseWordsListByPage(101, 7, 20, 0, 0)); }, "POST",
         "bookV2/getBookCourseWordsListByPage",
         R"({"bookId":101,"courseId":7,"pageSize":20,"startWordsId":0,"wordsType":0})"},
        {"study record words", [](auto &r) { await(r.getBookStudyWordsListByPage(101, 2, 1)); }, "POST",
         "bookStudy/getBookStudyWordsListByPage", R"({"bookId":101,"pageNo":2,"pageSize":15,"wordsType":1})"},
        {"exam words", [](auto &r) { await(r.getBookWordExamListByPage(101, 1, 2, 100, 88, 0)); }, "POST",
         "wordExam/getBookWordExamListByPage",
         R"({"bookId":101,"frequencyNumType":1,"frequencyType":2,"pageSize":100,"startWordsId":88,"wordsType":0})"},
        {"course words", [](auto &r) { await(r.getWordsListByCourseId(7)); }, "POST", "bookUnit/getWordsListByCourseId",
         R"({"courseId":7})"},
        {"search", [](auto &r) { await(r.wordsSearchList(QStringLiteral("app"))); }, "POST", "bookV2/wordsSearchList",
         R"({"wordsName":"app"})"},
        {"dictionary", [](auto &r) { await(r.wordDictionaryDetail(9)); }, "POST", "bookV2/wordDictionaryDetail",
         R"({"wordsBasicId":9})"},
        {"exam more", [](auto &r) { await(r.getWordDictionaryExamMore(9, QStringLiteral("1"))); }, "POST",
         "bookV2/wordDictionaryExamMore", R"({"wordsBasicId":9,"type":"1"})"},
        {"phonics in book",
         [](auto &r) { await(r.detailBookWordList(101, 1, QStringLiteral("ap"), 1, QString())); }, "POST",
         "superPhonics/detailBookWordList",
         R"({"bookId":101,"detailType":1,"monogramName":"ap","pageNo":1,"phonicsName":""})"},
        {"phonics outside",
         [](auto &r) { await(r.detailNotBookWordList(101, 2, QStringLiteral("ap"), 2, QStringLiteral("æ"))); },
         "POST", "superPhonics/detailNotBookWordList",
         R"({"bookId":101,"detailType":2,"monogramName":"ap","pageNo":2,"phonicsName":"æ"})"},
        {"page meanings", [](auto &r) { await(r.getBookPageWordsMeaning(QStringLiteral("apple,pear"))); }, "GET",
         "unit/getBookPageWordsMeaning?wordsName=apple%2Cpear", nullptr},
        {"listening practice", [](auto &r) { await(r.getUserSelfListeningPractice(QStringLiteral("apple pear"))); },
         "POST", "userSelfBookV2/userSelfListeningPractice", R"({"wordsName":"apple pear"})"},
    });
}

// Setting and cancelling a mark use the same body and differ only in the address, so the address
// alone decides what happens to word 9.
TEST(WordBookRepositoryTest, MarkAndSavedListRequests)
{
    // The saved lists continue from the last id already loaded, 0 in the collected row and 31 in
    // the wrong-word row, and the repository adds pageSize 10. The batch deletion keeps its ids as
    // a JSON array of numbers in the order given.
    expectSent({
        {"collect", [](auto &r) { await(r.addCollectWord(9)); }, "POST", "userCollectWordV2/addCollectWord",
         R"({"wordsBasicId":9})"},
        {"uncollect", [](auto &r) { await(r.cancelCollectWord(9)); }, "POST", "userCollectWordV2/cancelCollectWord",
         R"({"wordsBasicId":9})"},
        {"master", [](auto &r) { await(r.masterWordBasic(9)); }, "POST", "bookV2/masterWordBasic",
         R"({"wordsBasicId":9})"},
        {"unmaster", [](auto &r) { await(r.cancelMasterWordBasic(9)); }, "POST", "bookV2/cancelMasterWordBasic",
         R"({"wordsBasicId":9})"},
        {"unwrong", [](auto &r) { await(r.cancelUserWrongWord(9)); }, "POST", "userWrongWord/cancelUserWrongWord",
         R"({"wordsBasicId":9})"},
        {"collected page", [](auto &r) { await(r.getCollectWordsListV2(0, 1)); }, "POST",
         "userCollectWordV2/userCollectWordList", R"({"lastCollectId":0,"wordsType":1,"pageSize":10})"},
        {"wrong page", [](auto &r) { await(r.loadUserWrongWordList(31, 0)); }, "POST",
         "userWrongWord/loadUserWrongWordList", R"({"lastWrongId":31,"wordsType":0,"pageSize":10})"},
        {"remove all wrong", [](auto &r) { await(r.userWordBatchDeletion({9, 12}, 1, 2)); }, "POST",
         "userCollectWordV2/userWordBatchDeletion", R"({"idList":[9,12],"isAllCheck":1,"type":2})"},
    });
}

// sendWordMark picks one of four repository calls from the mark and the flag, where true sets and
// false cancels. The expected requests equal those of the direct calls in the test above, and
// since expectSent accepts exactly one request per row, the helper may not send anything besides.
TEST(WordBookRepositoryTest, WordMarkSendsTheSetOrCancelRequestOfItsMark)
{
    expectSent({
        {"collect", [](auto &r) { await(sendWordMark(r, WordMark::collect, true, 9)); }, "POST",
         "userCollectWordV2/addCollectWord", R"({"wordsBasicId":9})"},
        {"uncollect", [](auto &r) { await(sendWordMark(r, WordMark::collect, false, 9)); }, "POST",
         "userCollectWordV2/cancelCollectWord", R"({"wordsBasicId":9})"},
        {"master", [](auto &r) { await(sendWordMark(r, WordMark::master, true, 9)); }, "POST",
         "bookV2/masterWordBasic", R"({"wordsBasicId":9})"},
        {"unmaster", [](auto &r) { await(sendWordMark(r, WordMark::master, false, 9)); }, "POST",
         "bookV2/cancelMasterWordBasic", R"({"wordsBasicId":9})"},
    });
}

// Covers the daily review and the plan review, whose operations look alike but go to different
// addresses and differ in which arguments they take.
TEST(WordBookRepositoryTest, ReviewRequests)
{
    // An empty id list is still sent, as "idList":[], but a missing book type drops its key: the
    // detail row with nullopt has no bookType, and the one with 1 has it right after bookId. The
    // daily detail takes its page size from the caller, 5 or 0 here, while the plan detail has no
    // such argument and sends 0. getReviewList adds its own 15.
    expectSent({
        {"today", [](auto &r) { await(r.getTodayHomeReview(101)); }, "POST", "userDailyLearn/getTodayHomeReview",
         R"({"bookId":101})"},
        {"days", [](auto &r) { await(r.getReviewDateList(101)); }, "POST", "userDailyLearn/getReviewDateList",
         R"({"bookId":101})"},
        {"first page", [](auto &r) { await(r.getReviewList(101, 3, 0)); }, "POST", "userDailyLearn/getReviewList",
         R"({"bookId":101,"studyDay":3,"pageSize":15,"lastDataId":0})"},
        {"words", [](auto &r) { await(r.loadUserReviewWords(101, 3, 1)); }, "POST", "userDailyLearn/loadUserReviewWords",
         R"({"bookId":101,"studyDay":3,"bookType":1})"},
        {"words study", [](auto &r) { await(r.userReviewWordsStudy(101, 1, {9, 10}, 3)); }, "POST",
         "userDailyLearn/userReviewWordsStudy", R"({"bookId":101,"bookType":1,"idList":[9,10],"studyDay":3})"},
        {"fast list", [](auto &r) { await(r.userReviewFastListById(101, 1, {}, 3)); }, "POST",
         "userDailyLearn/userReviewFastListById", R"({"bookId":101,"bookType":1,"idList":[],"studyDay":3})"},
        {"detail without type", [](auto &r) { await(r.userReviewWordDetail(101, std::nullopt, 5, 3, 9)); }, "POST",
         "userDailyLearn/userReviewWordDetail", R"({"bookId":101,"pageSize":5,"studyDay":3,"wordsBasicId":9})"},
        {"detail with type", [](auto &r) { await(r.userReviewWordDetail(101, 1, 0, 3, 9)); }, "POST",
         "userDailyLearn/userReviewWordDetail",
         R"({"bookId":101,"bookType":1,"pageSize":0,"studyDay":3,"wordsBasicId":9})"},
        {"tabs", [](auto &r) { await(r.userReviewDetailTopList(101, 3)); }, "POST",
         "userDailyLearn/userReviewDetailTopList", R"({"bookId":101,"studyDay":3})"},
        {"plan words", [](auto &r) { await(r.loadUserPlanReviewWords(101, 3, 0, 1)); }, "POST",
         "userBookPlanReview/loadUserPlanReviewWords", R"({"bookId":101,"studyDay":3,"wordsType":0,"bookType":1})"},
        {"plan words study", [](auto &r) { await(r.userPlanReviewWordsStudy(101, 1, {9}, 3)); }, "POST",
         "userBookPlanReview/userPlanReviewWordsStudy", R"({"bookId":101,"bookType":1,"idList":[9],"studyDay":3})"},
        {"plan fast list", [](auto &r) { await(r.userPlanReviewFastListById(101, 1, {9}, 3)); }, "POST",
         "userBookPlanReview/userPlanReviewFastListById", R"({"bookId":101,"bookType":1,"idList":[9],"studyDay":3})"},
        {"plan detail", [](auto &r) { await(r.userPlanReviewWordDetail(101, 1, 3, 9)); }, "POST",
         "userBookPlanReview/userPlanReviewWordDetail",
         R"({"bookId":101,"bookType":1,"pageSize":0,"studyDay":3,"wordsBasicId":9})"},
    });
    // Checked apart from the table because this operation reads a bare number from data. The
    // default reply holds an object there, which would fail the conversion before the request
    // could be compared.
    expectSent({{"type", [](auto &r) { await(r.getReviewType(3)); }, "POST", "userDailyLearn/getReviewType",
                 R"({"studyDay":3})"}},
               Json{{"code", 200}, {"data", 1}});
}

// Covers the operations that report learned, reviewed, studied and wrong words. Each sends its
// word ids as wordsBasicIdList, placed last in the body.
TEST(WordBookRepositoryTest, StudyRecordRequests)
{
    // A day that is not given and a day of 0 are different things: addReviewedWord without a day
    // sends no studyDay key, while addPlanReviewedWord with day 0 sends "studyDay":0. An empty
    // list of studied words is sent as [] and still causes a request.
    expectSent({
        {"learned", [](auto &r) { await(r.addLearnWord({9, 10})); }, "POST", "userDailyLearn/addLearnWord",
         R"({"wordsBasicIdList":[9,10]})"},
        {"reviewed, no day", [](auto &r) { await(r.addReviewedWord({9})); }, "POST", "userDailyLearn/addReviewedWord",
         R"({"wordsBasicIdList":[9]})"},
        {"reviewed on day 3", [](auto &r) { await(r.addReviewedWord({9}, 3)); }, "POST",
         "userDailyLearn/addReviewedWord", R"({"studyDay":3,"wordsBasicIdList":[9]})"},
        {"plan reviewed", [](auto &r) { await(r.addPlanReviewedWord(101, 1, 0, {9})); }, "POST",
         "userBookPlanReview/addPlanReviewedWord", R"({"bookId":101,"bookType":1,"studyDay":0,"wordsBasicIdList":[9]})"},
        {"plan studied", [](auto &r) { await(r.addBookPlanIdList(101, 1, {})); }, "POST",
         "userBookPlan/addBookPlanIdList", R"({"bookId":101,"bookType":1,"wordsBasicIdList":[]})"},
        {"wrong", [](auto &r) { await(r.addUserWrongWord({9})); }, "POST", "userWrongWord/addUserWrongWord",
         R"({"wordsBasicIdList":[9]})"},
    });
}

// Fixes how a reply is judged before its data is used: the code, the presence of data where the
// operation reads it, and the kind of the reply as a whole. One client serves all the calls, with
// its reply list set again before each step.
TEST(WordBookRepositoryTest, EnvelopeRules)
{
    test::ScriptedClient api;
    WordBookRepository repository(api.client);
    // A successful code with a message but no data key. Whether this is an error depends on the
    // operation, as the next two steps show.
    const Json noData{{"code", 200}, {"msg", "暂无数据"}};

    api.api->replies = {noData};
    try {
        await(repository.getHomeBookInfo(101, 2));
        // Reached only if the call returns, so a missing exception counts as a failure. A plain
        // try block is used because the message is checked as well as the type.
        ADD_FAILURE() << "no error";
    } catch (const ResponseError &error) {
        // The error text is built from the code in brackets and the server's message, even though
        // 200 itself means success.
        EXPECT_STREQ(error.what(), "[200] 暂无数据");
    }
    // The same reply passes here because this operation reads no data; its message reaches the
    // caller.
    api.api->replies = {noData};
    EXPECT_EQ(await(repository.clearLearningRecord(101, 1)).msg, QStringLiteral("暂无数据"));

    // Code 0 is accepted as success just like 200, and a reply without msg is no obstacle. The
    // count 12.0 reads as the whole number 12.
    api.api->replies = {Json{{"code", 0}, {"data", {{"bookId", 101}, {"studyNum", 12.0}}}}};
    EXPECT_EQ(await(repository.getHomeBookInfo(101, 2)).data.studyNum, 12);

    // A reply that is not an object fails before any conversion, also for
    // operations that read no data.
    for (const Json &body : {Json::array({Json{{"code", 200}}}), Json("<html>bad gateway</html>")}) {
        SCOPED_TRACE(body.dump());
        // One copy for each of the three calls below, as every call uses up a reply. They stand
        // for an operation that reads no data, one that reads a list page, and the catalogue with
        // its own way of converting. The array body holds an object with code 200 and must still
        // be refused, since only the outermost kind counts.
        api.api->replies = {body, body, body};
        EXPECT_THROW(await(repository.clearLearningRecord(101, 1)), JsonTypeError);
        EXPECT_THROW(await(repository.getCollectWordsListV2(0, 0)), JsonTypeError);
        EXPECT_THROW(await(repository.getBookStageDataList()), JsonTypeError);
    }
}

// Checks that errors raised for the catalogue still reach the awaiting caller with their type and
// details, and then that the conversion really needs a worker. The replies are used in order by
// the first three calls, so adding or moving a call shifts what the later ones receive.
TEST(WordBookRepositoryTest, CatalogueConvertsOnAWorker)
{
    test::ScriptedClient api;
    WordBookRepository repository(api.client);
    // The first reply is wrong twice, with code 500 and a number where the list belongs. It must
    // surface as a ResponseError, which shows that the code is judged before the data is
    // converted.
    api.api->replies = {
        Json::parse(R"({"code": 500, "msg": "服务器繁忙", "data": {"bookStageResultList": 3}})"),
        Json::parse(R"({"code": 200, "data": {"bookStageResultList": [{"id": 1, "name": "小学",
                        "bookTypeList": [{"autoId": 11, "bookList": [{"autoId": 101}, {"autoId": "102"}]}]}]}})"),
        Json::parse(R"({"code": 200, "data": {"bookStageResultList": [{"id": 2, "name": "初中",
                        "sefBookList": [{"autoId": 201, "bookType": "3"}]}], "topImage": "t.png"}})"),
    };
    try {
        await(repository.getBookPlanStageDataList());
        ADD_FAILURE() << "no error";
    } catch (const ResponseError &error) {
        EXPECT_EQ(error.envelope().code, 500);
        EXPECT_STREQ(error.what(), "[500] 服务器繁忙");
    }
    try {
        await(repository.getBookStageDataList());
        ADD_FAILURE() << "no error";
    } catch (const JsonTypeError &error) {
        // The path starts at the root of the reply and counts from zero, so bookList[1] is the
        // second book, whose autoId is the text "102". Text is refused for this field even when it
        // spells a number.
        EXPECT_EQ(error.path(), "data.bookStageResultList[0].bookTypeList[0].bookList[1].autoId");
    }
    const auto catalogue = await(repository.getBookStageDataList());
    EXPECT_EQ(catalogue.data.topImage, QStringLiteral("t.png"));
    // Unlike autoId above, bookType accepts a number written as text: "3" reads as 3.
    EXPECT_EQ(catalogue.data.bookStageResultList->front().sefBookList->front().bookType, 3);

    // With the pool's only worker busy, the answered catalogue waits for it.
    test::HeldWorkerPool pool;
    api.api->replies = {Json::parse(R"({"code": 200, "data": {"bookStageResultList": [], "topImage": "w.png"}})")};
    // Stays empty until the coroutine resumes with the converted reply, so it tells "not yet
    // converted" from any converted value.
    std::optional<QString> converted;
    // The closure has a name because the coroutine reaches its captures through the closure object
    // after each suspension. Calling a temporary lambda here would leave the resumed coroutine
    // with a destroyed closure.
    auto load = [&]() -> QCoro::Task<void> {
        auto reply = co_await repository.getBookStageDataList();
        converted = reply.data.topImage;
    };
    // Started without await, which would wait for a conversion that cannot happen while the worker
    // is held. The task object is kept until the end of the test.
    auto loading = load();
    // The client has already recorded three requests from the calls above, so the fourth is the
    // one just started.
    EXPECT_TRUE(test::runUntil([&] { return api.api->requests.size() == 4; }));
    // Handles what is already waiting in the event loop, so that the reply has its chance to
    // arrive. Without this, the check below could pass merely because nothing had been delivered
    // yet.
    test::processPending();
    EXPECT_FALSE(converted.has_value()) << "converted without a worker";
    // Has to come before the wait below: the conversion cannot run while the worker is held, and
    // converted would never be set.
    pool.release();
    EXPECT_TRUE(test::runUntil([&] { return converted.has_value(); }));
    EXPECT_EQ(converted, QStringLiteral("w.png"));
}

// A worker's job label is the worker's own: the QThread object, which
// belongs to another thread, is not written from the worker (that raced
// with the owning thread's bindings and crashed).
TEST(WorkerThreadNameTest, LabelsTheRunningJobWithoutTouchingTheThreadObject)
{
    // Collects what the job observes and carries it out by value, so that the expectations run
    // after the job has finished and its labels are gone.
    struct Seen
    {
        QString threadName;
        QString outer, inner, restored, after;
        QString threadNameAfter;
    };
    // current() gives a null pointer when no label is set. Turning that into "-" keeps "no label"
    // apart from a label with empty text.
    const auto text = [](const char *label) { return label ? QString::fromLatin1(label) : QStringLiteral("-"); };
    // result() blocks until the job is done, which keeps the locals captured by reference alive
    // for as long as the job uses them.
    const Seen seen = QtConcurrent::run([&] {
                          Seen s;
                          s.threadName = QThread::currentThread()->objectName();
                          {
                              // The label lasts as long as this object, so the braces decide when
                              // it is set and removed. The order of the readings matters: outer,
                              // inner, restored, after.
                              const WorkerThreadName outer(WordBookRepository::kCatalogueWorker);
                              s.outer = text(WorkerThreadName::current());
                              {
                                  const WorkerThreadName inner("ocr-image.encode");
                                  s.inner = text(WorkerThreadName::current());
                              }
                              // The inner label's scope has ended, and its destructor must have
                              // put the outer label back and not simply cleared it.
                              s.restored = text(WorkerThreadName::current());
                              // Read while the outer label is still active. Reading it after the
                              // scope would miss a version that renamed the thread and then
                              // restored the name.
                              s.threadNameAfter = QThread::currentThread()->objectName();
                          }
                          s.after = text(WorkerThreadName::current());
                          return s;
                      }).result();
    // The expected text is spelled out and not taken from kCatalogueWorker, so a change to that
    // constant shows up here.
    EXPECT_EQ(seen.outer, QStringLiteral("book-catalog.response"));
    EXPECT_EQ(seen.inner, QStringLiteral("ocr-image.encode"));
    EXPECT_EQ(seen.restored, QStringLiteral("book-catalog.response"));
    EXPECT_EQ(seen.after, QStringLiteral("-"));
    EXPECT_EQ(seen.threadNameAfter, seen.threadName);
    // The calling thread must be left without a label once the job is over.
    EXPECT_EQ(WorkerThreadName::current(), nullptr);
}

// Separates two ways in which the review type can be unusable, and the exception type tells the
// caller which one it was.
TEST(WordBookRepositoryTest, ReviewTypeTakesOnlyANumber)
{
    test::ScriptedClient api;
    WordBookRepository repository(api.client);
    // Used in order by the three calls below. 2.0 is a number and reads as 2; the text "2" is of
    // the wrong kind and gives a JsonTypeError; null counts as missing data and gives a
    // ResponseError, as a reply without the data key does in EnvelopeRules.
    api.api->replies = {Json{{"code", 200}, {"data", 2.0}}, Json{{"code", 200}, {"data", "2"}},
                        Json{{"code", 200}, {"data", nullptr}}};
    EXPECT_EQ(await(repository.getReviewType(1)).data, 2);
    EXPECT_THROW(await(repository.getReviewType(1)), JsonTypeError);
    EXPECT_THROW(await(repository.getReviewType(1)), ResponseError);
}

// Checks that the provided repository is shared while the client stays the same and is replaced
// once the client provider is invalidated.
TEST(WordBookRepositoryTest, ProviderMakesANewRepositoryForANewClient)
{
    test::ScriptedClient first;
    test::ScriptedClient second;
    // The override below captures this variable by reference, so assigning to it later changes
    // what the provider returns the next time it is evaluated. It must outlive the container that
    // holds the override.
    std::shared_ptr<platform::HttpClient> current = first.client;
    platform::Container container({.overrides = {core::apiHttpClientProvider.overrideWith(
                                       [&current](platform::Ref &) { return current; })}});
    const auto one = container.read(wordBookRepositoryProvider);
    EXPECT_EQ(one->client(), first.client);
    // A second read without a change must give the same repository, not an equal new one.
    EXPECT_EQ(container.read(wordBookRepositoryProvider), one);

    current = second.client;
    // Assigning current does not tell the container anything; invalidating the client provider
    // does. The repository provider is not invalidated by hand, so getting a new repository below
    // also shows that it depends on the client provider.
    container.invalidate(core::apiHttpClientProvider);
    const auto two = container.read(wordBookRepositoryProvider);
    EXPECT_NE(two, one);
    EXPECT_EQ(two->client(), second.client);

    // Every family uses the one client.
    second.api->replies = {acceptedByAll(), acceptedByAll()};
    // One call reports learned words and the other reads a review page, so both a writing and a
    // reading operation are seen to use the new client. The two queued replies are one for each.
    await(two->addLearnWord({1}));
    await(two->getReviewList(1, 1, 0));
    EXPECT_EQ(second.api->requests.size(), 2u);
    // The first client was handed to the earlier repository but must have received nothing,
    // neither while the repositories were built nor from the calls above.
    EXPECT_TRUE(first.api->requests.empty());
}

// A repository derived from it, as test doubles and in-memory answers are.
class OneAnswerWordBookRepository final : public WordBookRepository
{
public:
    using WordBookRepository::WordBookRepository;

    // Ignores the ids and answers from memory, so no request is sent and no scripted reply is used
    // up. Operations that are not overridden keep the base behaviour.
    QCoro::Task<core::DataResponse<HomeBookInfoBean>> getHomeBookInfo(qint64, qint64) override
    {
        // The inner braces fill the envelope part with code 200 and its message; the default-made
        // bean after them is the data.
        co_return core::DataResponse<HomeBookInfoBean>{{200, QStringLiteral("ok")}, HomeBookInfoBean{}};
    }
};

TEST(WordBookRepositoryTest, DerivedRepositorySendsWhatItDoesNotAnswerThroughItsClient)
{
    test::ScriptedClient api;
    // Three calls follow but only two replies are needed, because getHomeBookInfo is answered by
    // the derived class.
    api.api->replies = {acceptedByAll(), acceptedByAll()};
    OneAnswerWordBookRepository repository(api.client);
    // The inherited constructor must pass the client on to the base, which the operations that are
    // not overridden send through.
    EXPECT_EQ(repository.client(), api.client);

    await(repository.getHomeBookInfo(101, 2));
    await(repository.getUserDetail());
    await(repository.getReviewList(1, 1, 0));
    // Two requests from three calls show that the override sent nothing. This is an ASSERT because
    // the lines below index both entries.
    ASSERT_EQ(api.api->requests.size(), 2u);
    // Only the path is compared, so it starts with a slash, unlike the addresses in the tables,
    // which are given relative to the base address. The order of the entries follows the order of
    // the calls.
    EXPECT_EQ(api.api->requests[0].url().path().toStdString(), "/user/getUserDetail");
    EXPECT_EQ(api.api->requests[1].url().path().toStdString(), "/userDailyLearn/getReviewList");
}

} // namespace
} // namespace movra::features::wordbook
