// The word endpoints of WordBookRepository: details and tab strips by word
// source, book word lists, search, dictionary, phonics and the marks.

#include "features/wordbook/data/repositories/word_book_repository.h"

namespace movra::features::wordbook {

using platform::Json;

namespace {

// The fixed page size of the word details.
constexpr int kWordDetailPageSize = 5;

// Body for the word sources that aren't tied to a book: collected, studied, mastered and wrong
// words. With wordsBasicId 42 and wordsType 2 it holds wordsBasicId 42, pageSize 5 and wordsType
// 2. A field added here goes out to all four detail endpoints.
Json wordDetailSourceBody(qint64 wordsBasicId, qint64 wordsType)
{
    return Json{{"wordsBasicId", wordsBasicId}, {"pageSize", kWordDetailPageSize}, {"wordsType", wordsType}};
}

// Used by the tab strips of the collected and the wrong words, which are read with a GET. The
// value stays a number inside Json; turning it into query text is left to the client.
platform::QueryParams wordTabTypeQuery(qint64 wordsType)
{
    return {{QStringLiteral("wordsType"), Json(wordsType)}};
}

// Both phonics lists send this body, which keeps their fields identical. The names are taken by
// reference and copied into the JSON before the function returns, so the callers' by-value strings
// need to live only for the call.
Json wordPhonicsBody(qint64 bookId, qint64 detailType, const QString &monogramName, qint64 pageNo,
                 const QString &phonicsName)
{
    return Json{{"bookId", bookId},
                {"detailType", detailType},
                {"monogramName", monogramName.toStdString()},
                {"pageNo", pageNo},
                {"phonicsName", phonicsName.toStdString()}};
}

} // namespace

// The word details of one course. The caller can't choose the page size, as it is fixed at 5 here.
// The matching strip is getBookCourseWordsDetailTopListAndIndex, which takes the same four ids and
// types plus type and studyDay.
QCoro::Task<core::DataResponse<BookWordDetailBean>>
WordBookRepository::getBookCourseWordsDetail(qint64 bookId, qint64 wordsBasicId, qint64 wordsType, qint64 courseId)
{
    return postData<BookWordDetailBean>(QStringLiteral("bookV2/getBookCourseWordsDetail"),
                                        Json{{"bookId", bookId},
                                             {"wordsBasicId", wordsBasicId},
                                             {"wordsType", wordsType},
                                             {"courseId", courseId},
                                             {"pageSize", kWordDetailPageSize}});
}

// Uses the shared body, so only the path tells the server that the word is looked up among the
// collected ones. Pass the wordsType given to getUserCollectWordDetailTopList if details and strip
// are to describe the same selection.
QCoro::Task<core::DataResponse<BookWordDetailBean>> WordBookRepository::userCollectWordDetail(qint64 wordsBasicId,
                                                                                              qint64 wordsType)
{
    return postData<BookWordDetailBean>(QStringLiteral("userCollectWordV2/userCollectWordDetail"),
                                        wordDetailSourceBody(wordsBasicId, wordsType));
}

// The one detail method whose page size comes from the caller instead of kWordDetailPageSize. Note
// the argument order: pageSize stands before unitId, and since both are qint64 a swap compiles and
// asks for the wrong unit.
QCoro::Task<core::DataResponse<BookWordDetailBean>>
WordBookRepository::getSelfBookUnitWordsListDetail(qint64 bookId, qint64 wordsBasicId, qint64 pageSize, qint64 unitId)
{
    return postData<BookWordDetailBean>(
        QStringLiteral("userSelfBookV2/getSelfBookWordsListDetail"),
        Json{{"bookId", bookId}, {"wordsBasicId", wordsBasicId}, {"pageSize", pageSize}, {"unitId", unitId}});
}

// Takes a wordsType, although the matching strip, getUserStudyWordDetailTopList, is requested
// without any parameter.
QCoro::Task<core::DataResponse<BookWordDetailBean>> WordBookRepository::getUserStudyWordDetail(qint64 wordsBasicId,
                                                                                               qint64 wordsType)
{
    return postData<BookWordDetailBean>(QStringLiteral("userStudyWord/userStudyWordDetail"),
                                        wordDetailSourceBody(wordsBasicId, wordsType));
}

// Differs from getUserStudyWordDetail in its path alone. Its strip,
// getUserMasterWordDetailTopList, takes no parameters either.
QCoro::Task<core::DataResponse<BookWordDetailBean>> WordBookRepository::getUserMasterWordDetail(qint64 wordsBasicId,
                                                                                                qint64 wordsType)
{
    return postData<BookWordDetailBean>(QStringLiteral("userMasterWord/userMasterWordDetail"),
                                        wordDetailSourceBody(wordsBasicId, wordsType));
}

// The words of one book, so bookId joins the fields of wordDetailSourceBody and the body is
// written out here. A change to the shared helper therefore doesn't reach this request.
QCoro::Task<core::DataResponse<BookWordDetailBean>>
WordBookRepository::getBookStudyWordsDetail(qint64 bookId, qint64 wordsBasicId, qint64 wordsType)
{
    return postData<BookWordDetailBean>(
        QStringLiteral("bookStudy/getBookStudyWordsDetail"),
        Json{{"bookId", bookId}, {"wordsBasicId", wordsBasicId}, {"wordsType", wordsType}, {"pageSize", kWordDetailPageSize}});
}

// The book, both frequency values and wordsType are the filter that getBookWordExamDetailTopList
// and getBookWordExamListByPage also send. A caller moving from the list to a word should carry
// the same four values over, or the details are requested for another selection.
QCoro::Task<core::DataResponse<BookWordDetailBean>>
WordBookRepository::getBookWordExamDetail(qint64 bookId, qint64 frequencyNumType, qint64 frequencyType,
                                          qint64 wordsBasicId, qint64 wordsType)
{
    return postData<BookWordDetailBean>(QStringLiteral("wordExam/getBookWordExamDetail"),
                                        Json{{"bookId", bookId},
                                             {"frequencyNumType", frequencyNumType},
                                             {"frequencyType", frequencyType},
                                             {"wordsBasicId", wordsBasicId},
                                             {"wordsType", wordsType},
                                             {"pageSize", kWordDetailPageSize}});
}

// The wrong words are read through the same body as the collected, studied and mastered ones. The
// strip for this source is getUserWrongWordDetailTopList, which also takes the wordsType.
QCoro::Task<core::DataResponse<BookWordDetailBean>> WordBookRepository::getUserWrongWordDetail(qint64 wordsBasicId,
                                                                                               qint64 wordsType)
{
    return postData<BookWordDetailBean>(QStringLiteral("userWrongWord/userWrongWordDetail"),
                                        wordDetailSourceBody(wordsBasicId, wordsType));
}

// A plan review is picked out by book and study day, and its last argument is a bookType, not the
// wordsType that most neighbours end with. Both are qint64, so the compiler won't catch one passed
// for the other.
QCoro::Task<core::DataResponse<BookWordDetailBean>>
WordBookRepository::getUserPlanReviewWordDetail(qint64 bookId, qint64 studyDay, qint64 wordsBasicId, qint64 bookType)
{
    return postData<BookWordDetailBean>(QStringLiteral("userBookPlanReview/userPlanReviewWordDetail"),
                                        Json{{"bookId", bookId},
                                             {"studyDay", studyDay},
                                             {"wordsBasicId", wordsBasicId},
                                             {"pageSize", kWordDetailPageSize},
                                             {"bookType", bookType}});
}

// The plan counterpart of getUserPlanReviewWordDetail: the same fields without studyDay, sent to
// the plan endpoint and not the review one.
QCoro::Task<core::DataResponse<BookWordDetailBean>>
WordBookRepository::getBookPlanDetailWordList(qint64 bookId, qint64 wordsBasicId, qint64 bookType)
{
    return postData<BookWordDetailBean>(
        QStringLiteral("userBookPlan/userBookPlanDetailWordList"),
        Json{{"bookId", bookId}, {"wordsBasicId", wordsBasicId}, {"pageSize", kWordDetailPageSize}, {"bookType", bookType}});
}

// Scene books are asked for by book and word alone; no words or book type is sent.
QCoro::Task<core::DataResponse<BookWordDetailBean>> WordBookRepository::sceneBookWordDetail(qint64 bookId,
                                                                                            qint64 wordsBasicId)
{
    return postData<BookWordDetailBean>(
        QStringLiteral("sceneBook/sceneBookWordDetail"),
        Json{{"bookId", bookId}, {"wordsBasicId", wordsBasicId}, {"pageSize", kWordDetailPageSize}});
}

// Needs no word source, as the id alone is sent. The result is a BookUnitWordBean and not the
// BookWordDetailBean of the detail methods above, so the two results can't share handling code
// without a conversion.
QCoro::Task<core::DataResponse<BookUnitWordBean>> WordBookRepository::wordsSearchDetail(qint64 wordsBasicId)
{
    return postData<BookUnitWordBean>(QStringLiteral("bookV2/wordsSearchDetail"), Json{{"wordsBasicId", wordsBasicId}});
}

// Unlike the strips that return a plain list, this one is parsed as a single data object,
// WordTabListBean. The current word is sent along, so the request changes with the open word. All
// six arguments are qint64 and begin with type, not bookId, so check the order at each call.
QCoro::Task<core::DataResponse<WordTabListBean>>
WordBookRepository::getBookCourseWordsDetailTopListAndIndex(qint64 type, qint64 bookId, qint64 wordsBasicId,
                                                            qint64 wordsType, qint64 courseId, qint64 studyDay)
{
    return postData<WordTabListBean>(QStringLiteral("bookV2/getBookCourseWordsDetailTopListAndIndex"),
                                     Json{{"type", type},
                                          {"bookId", bookId},
                                          {"wordsBasicId", wordsBasicId},
                                          {"wordsType", wordsType},
                                          {"courseId", courseId},
                                          {"studyDay", studyDay}});
}

// A GET with the type in the query, where the matching userCollectWordDetail posts its fields as a
// body.
QCoro::Task<core::ListResponse<WordTabBean>> WordBookRepository::getUserCollectWordDetailTopList(qint64 wordsType)
{
    return getList<WordTabBean>(QStringLiteral("userCollectWordV2/userCollectWordDetailTopList"),
                                wordTabTypeQuery(wordsType));
}

// Both ids go out unchecked. The strip belongs with getSelfBookUnitWordsListDetail, which needs
// the same book and unit besides the word.
QCoro::Task<core::ListResponse<WordTabBean>> WordBookRepository::getUserSelfBookUnitWordList(qint64 bookId,
                                                                                             qint64 unitId)
{
    return postList<WordTabBean>(QStringLiteral("userSelfBookV2/getUserSelfBookWordList"),
                                 Json{{"bookId", bookId}, {"unitId", unitId}});
}

// Sends no parameters, so nothing the caller holds, such as a words type, can narrow this list.
QCoro::Task<core::ListResponse<UserReviewWordTopBean>> WordBookRepository::getUserStudyWordDetailTopList()
{
    return getList<UserReviewWordTopBean>(QStringLiteral("userStudyWord/userStudyWordDetailTopList"));
}

QCoro::Task<core::ListResponse<UserReviewWordTopBean>> WordBookRepository::getUserMasterWordDetailTopList()
{
    return getList<UserReviewWordTopBean>(QStringLiteral("userMasterWord/userMasterWordDetailTopList"));
}

// Takes the book and words type of getBookStudyWordsDetail but not the word, so the same request
// serves whichever word is open.
QCoro::Task<core::ListResponse<UserReviewWordTopBean>>
WordBookRepository::getBookStudyWordsDetailTopList(qint64 bookId, qint64 wordsType)
{
    return postList<UserReviewWordTopBean>(QStringLiteral("bookStudy/getBookStudyWordsDetailTopList"),
                                           Json{{"bookId", bookId}, {"wordsType", wordsType}});
}

// The same filter as getBookWordExamDetail without wordsBasicId. frequencyNumType comes before
// frequencyType in the arguments of all the exam methods here; keep that order, because a swap
// would still compile.
QCoro::Task<core::ListResponse<UserReviewWordTopBean>>
WordBookRepository::getBookWordExamDetailTopList(qint64 bookId, qint64 frequencyNumType, qint64 frequencyType,
                                                 qint64 wordsType)
{
    return postList<UserReviewWordTopBean>(QStringLiteral("wordExam/getBookWordExamDetailTopList"),
                                           Json{{"bookId", bookId},
                                                {"frequencyNumType", frequencyNumType},
                                                {"frequencyType", frequencyType},
                                                {"wordsType", wordsType}});
}

// Shares wordTabTypeQuery with the collected words, but the elements are parsed as
// UserReviewWordTopBean and not as WordTabBean.
QCoro::Task<core::ListResponse<UserReviewWordTopBean>> WordBookRepository::getUserWrongWordDetailTopList(qint64 wordsType)
{
    return getList<UserReviewWordTopBean>(QStringLiteral("userWrongWord/userWrongWordDetailTopList"),
                                          wordTabTypeQuery(wordsType));
}

// The arguments run book, study day, book type. The writing list of the same source,
// userPlanReviewWordWritingList, takes the book type before the study day, so arguments can't be
// copied from one call to the other.
QCoro::Task<core::ListResponse<UserReviewWordTopBean>>
WordBookRepository::getUserPlanReviewDetailTopList(qint64 bookId, qint64 studyDay, qint64 bookType)
{
    return postList<UserReviewWordTopBean>(QStringLiteral("userBookPlanReview/userPlanReviewDetailTopList"),
                                           Json{{"bookId", bookId}, {"studyDay", studyDay}, {"bookType", bookType}});
}

// Like getBookCourseWordsDetailTopListAndIndex it sends the current word and returns a
// WordTabListBean object. The other strips here send no word id and return lists.
QCoro::Task<core::DataResponse<WordTabListBean>>
WordBookRepository::getBookPlanDetailTopWordListV2(qint64 bookId, qint64 wordsBasicId, qint64 bookType)
{
    return postData<WordTabListBean>(QStringLiteral("userBookPlan/userBookPlanDetailTopWordListV2"),
                                     Json{{"bookId", bookId}, {"wordsBasicId", wordsBasicId}, {"bookType", bookType}});
}

// Pages by position: startWordsId says where to begin and pageSize how much to ask for, so there
// is no page number. Keep book, course and wordsType unchanged between pages, or the position
// refers to another list.
QCoro::Task<core::DataResponse<BookCourseWordsListPageBean>>
WordBookRepository::getBookCourseWordsListByPage(qint64 bookId, qint64 courseId, qint64 pageSize, qint64 startWordsId,
                                                 qint64 wordsType)
{
    return postData<BookCourseWordsListPageBean>(QStringLiteral("bookV2/getBookCourseWordsListByPage"),
                                                 Json{{"bookId", bookId},
                                                      {"courseId", courseId},
                                                      {"pageSize", pageSize},
                                                      {"startWordsId", startWordsId},
                                                      {"wordsType", wordsType}});
}

// Pages by number, unlike getBookCourseWordsListByPage, though both return the same bean. A caller
// that handles both needs to track a page number for one and a word id for the other.
QCoro::Task<core::DataResponse<BookCourseWordsListPageBean>>
WordBookRepository::getBookStudyWordsListByPage(qint64 bookId, qint64 pageNo, qint64 wordsType)
{
    // The page size is fixed here and the caller can't change it: pageNo 2 goes out as pageNo 2
    // with pageSize 15. It is separate from kWordDetailPageSize, so changing that constant leaves
    // this list as it is.
    return postData<BookCourseWordsListPageBean>(
        QStringLiteral("bookStudy/getBookStudyWordsListByPage"),
        Json{{"bookId", bookId}, {"pageNo", pageNo}, {"pageSize", 15}, {"wordsType", wordsType}});
}

// Pages from startWordsId with the caller's page size, as the course list does, but with the exam
// filter in place of a course. The result has its own bean, BookWordExamListPageBean.
QCoro::Task<core::DataResponse<BookWordExamListPageBean>>
WordBookRepository::getBookWordExamListByPage(qint64 bookId, qint64 frequencyNumType, qint64 frequencyType,
                                              qint64 pageSize, qint64 startWordsId, qint64 wordsType)
{
    return postData<BookWordExamListPageBean>(QStringLiteral("wordExam/getBookWordExamListByPage"),
                                              Json{{"bookId", bookId},
                                                   {"frequencyNumType", frequencyNumType},
                                                   {"frequencyType", frequencyType},
                                                   {"pageSize", pageSize},
                                                   {"startWordsId", startWordsId},
                                                   {"wordsType", wordsType}});
}

// No page fields are sent, and the result is a plain list without a page object around it.
QCoro::Task<core::ListResponse<WordsInfoBean>> WordBookRepository::getWordsListByCourseId(qint64 courseId)
{
    return postList<WordsInfoBean>(QStringLiteral("bookUnit/getWordsListByCourseId"), Json{{"courseId", courseId}});
}

// The search text is sent as typed, in UTF-8. Nothing is trimmed and an empty text still makes a
// request, so a caller that wants neither has to check before calling.
QCoro::Task<core::DataResponse<WordsSearchResultBean>> WordBookRepository::wordsSearchList(QString wordsName)
{
    return postData<WordsSearchResultBean>(QStringLiteral("bookV2/wordsSearchList"),
                                           Json{{"wordsName", wordsName.toStdString()}});
}

QCoro::Task<core::DataResponse<WordDictionaryDetailBean>> WordBookRepository::wordDictionaryDetail(qint64 wordsBasicId)
{
    return postData<WordDictionaryDetailBean>(QStringLiteral("bookV2/wordDictionaryDetail"),
                                              Json{{"wordsBasicId", wordsBasicId}});
}

// Here type is text and goes out as a JSON string, unlike the numeric type fields in the other
// requests. A number passed through a qint64 would change the JSON type of the field.
QCoro::Task<core::DataResponse<WordExamMoreBean>> WordBookRepository::getWordDictionaryExamMore(qint64 wordsBasicId,
                                                                                                QString type)
{
    return postData<WordExamMoreBean>(QStringLiteral("bookV2/wordDictionaryExamMore"),
                                      Json{{"wordsBasicId", wordsBasicId}, {"type", type.toStdString()}});
}

// Same arguments and body as detailNotBookWordList, with the path as the only difference. bookId
// is sent in both, including the request for words outside the book. Paging is by pageNo, and no
// page size is sent.
QCoro::Task<core::DataResponse<PhonicsAndMonogramWordBean>>
WordBookRepository::detailBookWordList(qint64 bookId, qint64 detailType, QString monogramName, qint64 pageNo,
                                       QString phonicsName)
{
    return postData<PhonicsAndMonogramWordBean>(QStringLiteral("superPhonics/detailBookWordList"),
                                                wordPhonicsBody(bookId, detailType, monogramName, pageNo, phonicsName));
}

QCoro::Task<core::DataResponse<PhonicsAndMonogramWordBean>>
WordBookRepository::detailNotBookWordList(qint64 bookId, qint64 detailType, QString monogramName, qint64 pageNo,
                                          QString phonicsName)
{
    return postData<PhonicsAndMonogramWordBean>(QStringLiteral("superPhonics/detailNotBookWordList"),
                                                wordPhonicsBody(bookId, detailType, monogramName, pageNo, phonicsName));
}

QCoro::Task<core::DataResponse<BookUnitSentenceWordsMeanBean>>
WordBookRepository::getBookPageWordsMeaning(QString wordsName)
{
    // Goes in the query, while getUserSelfListeningPractice posts the same key in a body. Pass the
    // plain text: the client's query builder does the encoding, so encoding it beforehand would
    // apply it twice.
    platform::QueryParams query{{QStringLiteral("wordsName"), Json(wordsName.toStdString())}};
    return getData<BookUnitSentenceWordsMeanBean>(QStringLiteral("unit/getBookPageWordsMeaning"), std::move(query));
}

QCoro::Task<core::DataResponse<UserSelfListenPracticeResultBean>>
WordBookRepository::getUserSelfListeningPractice(QString wordsName)
{
    return postData<UserSelfListenPracticeResultBean>(QStringLiteral("userSelfBookV2/userSelfListeningPractice"),
                                                      Json{{"wordsName", wordsName.toStdString()}});
}

// sendWordMark calls this for a collect mark that is being set, and cancelCollectWord for one
// being cleared. The result carries only the ResponseBase, not the new state of the word.
QCoro::Task<core::ResponseBase> WordBookRepository::addCollectWord(qint64 wordsBasicId)
{
    return postBase(QStringLiteral("userCollectWordV2/addCollectWord"), Json{{"wordsBasicId", wordsBasicId}});
}

QCoro::Task<core::ResponseBase> WordBookRepository::cancelCollectWord(qint64 wordsBasicId)
{
    return postBase(QStringLiteral("userCollectWordV2/cancelCollectWord"), Json{{"wordsBasicId", wordsBasicId}});
}

// The master mark lives under the bookV2 path, while the list and details of mastered words are
// read from userMasterWord.
QCoro::Task<core::ResponseBase> WordBookRepository::masterWordBasic(qint64 wordsBasicId)
{
    return postBase(QStringLiteral("bookV2/masterWordBasic"), Json{{"wordsBasicId", wordsBasicId}});
}

QCoro::Task<core::ResponseBase> WordBookRepository::cancelMasterWordBasic(qint64 wordsBasicId)
{
    return postBase(QStringLiteral("bookV2/cancelMasterWordBasic"), Json{{"wordsBasicId", wordsBasicId}});
}

// Has no counterpart that adds a wrong word, and sendWordMark doesn't cover it, so callers use it
// directly.
QCoro::Task<core::ResponseBase> WordBookRepository::cancelUserWrongWord(qint64 wordsBasicId)
{
    return postBase(QStringLiteral("userWrongWord/cancelUserWrongWord"), Json{{"wordsBasicId", wordsBasicId}});
}

} // namespace movra::features::wordbook
