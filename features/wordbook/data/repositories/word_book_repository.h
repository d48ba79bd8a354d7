#pragma once

// The wordbook's client of the API: one operation per endpoint, each sending
// one request and converting the reply envelope (ResponseError for a failing
// code or missing data, JsonTypeError for a reply that is not an object or a
// value of the wrong kind). It keeps nothing but the client, shared by the
// endpoint families it mixes in, so callers hold one object. Get it from
// wordBookRepositoryProvider.
//
// Arguments are the request values the endpoint does not fix, named like
// their keys; the comments give each body's keys in the order sent.

#include "features/wordbook/data/models/catalogue_beans.h"
#include "features/wordbook/data/models/custom_wordbook_beans.h"
#include "features/wordbook/data/models/dictation_ocr_token_bean.h"
#include "features/wordbook/data/models/ocr_ai_token_bean.h"
#include "features/wordbook/data/models/home_beans.h"
#include "features/wordbook/data/models/reply_beans.h"
#include "features/wordbook/data/models/word_list_beans.h"
#include "features/wordbook/data/repositories/custom_wordbook_detail_repository_mixin.h"
#include "features/wordbook/data/repositories/exercise_word_list_mixins.h"
#include "features/wordbook/data/repositories/fast_learning_repository_mixin.h"
#include "features/wordbook/data/repositories/review_repository_mixin.h"
#include "features/wordbook/data/repositories/word_book_api.h"

#include "features/account/data/account_beans.h"
#include "shared/models/book_unit_info_bean.h"
#include "shared/models/self_book_unit_info_bean.h"
#include "shared/evaluation/voice_evaluation_bean.h"

#include "core/network/api/api_providers.h"
#include "platform/state/provider.h"

#include <optional>

namespace movra::features::wordbook {

class WordBookRepository : public SpellExerciseRepositoryMixin,
                           public WalkmanRepositoryMixin,
                           public CandyRushRepositoryMixin,
                           public FastLearningRepositoryMixin,
                           public ReviewRepositoryMixin,
                           public CustomWordbookDetailRepositoryMixin,
                           public WordsWritingRepositoryMixin
{
public:
    // The worker labels of the two catalogue conversions.
    static constexpr const char *kCatalogueWorker = "book-catalog.response";
    static constexpr const char *kPlanCatalogueWorker = "book-catalog.plan-response";

    explicit WordBookRepository(std::shared_ptr<platform::HttpClient> client);
    ~WordBookRepository() override;

    // Home, plan home and unit availability.
    // {bookId, bookType}
    virtual QCoro::Task<core::DataResponse<HomeBookInfoBean>> getHomeBookInfo(qint64 bookId, qint64 bookType);
    // {bookId, bookType}
    virtual QCoro::Task<core::DataResponse<PlanHomeBookInfoBean>> homeTodayBookInfo(qint64 bookId, qint64 bookType);
    // {bookId, bookType}
    virtual QCoro::Task<core::DataResponse<PlanHomeReviewBean>> getTodayBookPlanReview(qint64 bookId,
                                                                                       qint64 bookType);
    // {bookId, bookType}
    virtual QCoro::Task<core::DataResponse<HomeUnitTrainingInfoBean>> getHomeUnitTrainingInfo(qint64 bookId,
                                                                                              qint64 bookType);
    // GET ?bookId
    virtual QCoro::Task<core::DataResponse<BookHaveUnitBean>> getBookHaveUnit(qint64 bookId);
    // GET
    virtual QCoro::Task<core::DataResponse<ShowSelfBookBean>> getSelfTextBookBookHaveUnit();
    // GET
    virtual QCoro::Task<core::DataResponse<DisclaimerDataBean>> getBookDisclaimerData();
    // {bookId, bookType} to "bookV2/clearUserBookLeanInfoV2Post".
    virtual QCoro::Task<core::ResponseBase> clearLearningRecord(qint64 bookId, qint64 bookType);
    // POST without body.
    virtual QCoro::Task<core::DataResponse<account::LoginResultBean>> getUserDetail();

    // Catalogue, book choice and textbook history. The catalogues convert on
    // a worker; a ResponseError raised there reaches the caller unchanged.
    // GET
    virtual QCoro::Task<core::DataResponse<BookStageAllBean>> getBookStageDataList();
    // GET
    virtual QCoro::Task<core::DataResponse<BookStageAllBean>> getBookPlanStageDataList();
    // {bookId}
    virtual QCoro::Task<core::ResponseBase> userBookAddChoice(qint64 bookId);
    // {bookId, bookType}
    virtual QCoro::Task<core::ResponseBase> userBookPlanUnitAddChoice(qint64 bookId, qint64 bookType);
    // {pageNo, pageSize: 10}
    virtual QCoro::Task<core::ListResponse<TextbookEnglishBean>> loadUserHistoryBook(qint64 pageNo);
    // {pageNo, pageSize: 10}
    virtual QCoro::Task<core::ListResponse<HomeBookInfoBean>> loadUserHistoryBookProgress(qint64 pageNo);
    // GET
    virtual QCoro::Task<core::DataResponse<UserSelfTextBookHomBean>> selectHomeBookList();

    // Units, courses and the book's own page data.
    // {bookId}
    virtual QCoro::Task<core::ListResponse<BookCourseBean>> getBookCourseList(qint64 bookId);
    // {bookId, courseId}; an absent course goes out as the text "".
    virtual QCoro::Task<core::DataResponse<BookCourseIndexInitBean>>
    getBookCourseIndexInitData(qint64 bookId, std::optional<qint64> courseId = std::nullopt);
    // GET ?bookId, through the textbook-unit gateway.
    virtual QCoro::Task<core::DataResponse<shared::BookUnitInfoBean>> getBookUnitInfo(qint64 bookId);
    // {bookId}
    virtual QCoro::Task<core::DataResponse<shared::SelfBookUnitInfoBean>> getSelfBookUnitInfo(qint64 bookId);
    // GET ?bookId
    virtual QCoro::Task<core::DataResponse<BookTopTabBean>> getTopTabList(qint64 bookId);
    // {bookId, bookName, bookCover (only when given)}
    virtual QCoro::Task<core::ResponseBase> editBookBasic(qint64 bookId, QString bookName,
                                                          std::optional<QString> bookCover = std::nullopt);

    // Word detail by word source: the word and its neighbours. pageSize is 5
    // unless an argument.
    // {bookId, wordsBasicId, wordsType, courseId, pageSize}
    virtual QCoro::Task<core::DataResponse<BookWordDetailBean>>
    getBookCourseWordsDetail(qint64 bookId, qint64 wordsBasicId, qint64 wordsType, qint64 courseId);
    // {wordsBasicId, pageSize, wordsType}
    virtual QCoro::Task<core::DataResponse<BookWordDetailBean>> userCollectWordDetail(qint64 wordsBasicId,
                                                                                      qint64 wordsType);
    // {bookId, wordsBasicId, pageSize, unitId}
    virtual QCoro::Task<core::DataResponse<BookWordDetailBean>>
    getSelfBookUnitWordsListDetail(qint64 bookId, qint64 wordsBasicId, qint64 pageSize, qint64 unitId);
    // {wordsBasicId, pageSize, wordsType}
    virtual QCoro::Task<core::DataResponse<BookWordDetailBean>> getUserStudyWordDetail(qint64 wordsBasicId,
                                                                                       qint64 wordsType);
    // {wordsBasicId, pageSize, wordsType}
    virtual QCoro::Task<core::DataResponse<BookWordDetailBean>> getUserMasterWordDetail(qint64 wordsBasicId,
                                                                                        qint64 wordsType);
    // {bookId, wordsBasicId, wordsType, pageSize}
    virtual QCoro::Task<core::DataResponse<BookWordDetailBean>>
    getBookStudyWordsDetail(qint64 bookId, qint64 wordsBasicId, qint64 wordsType);
    // {bookId, frequencyNumType, frequencyType, wordsBasicId, wordsType, pageSize}
    virtual QCoro::Task<core::DataResponse<BookWordDetailBean>>
    getBookWordExamDetail(qint64 bookId, qint64 frequencyNumType, qint64 frequencyType, qint64 wordsBasicId,
                          qint64 wordsType);
    // {wordsBasicId, pageSize, wordsType}
    virtual QCoro::Task<core::DataResponse<BookWordDetailBean>> getUserWrongWordDetail(qint64 wordsBasicId,
                                                                                       qint64 wordsType);
    // {bookId, studyDay, wordsBasicId, pageSize, bookType}: the word pages'
    // body of "userBookPlanReview/userPlanReviewWordDetail" (the review
    // pages send userPlanReviewWordDetail's).
    virtual QCoro::Task<core::DataResponse<BookWordDetailBean>>
    getUserPlanReviewWordDetail(qint64 bookId, qint64 studyDay, qint64 wordsBasicId, qint64 bookType);
    // {bookId, wordsBasicId, pageSize, bookType}
    virtual QCoro::Task<core::DataResponse<BookWordDetailBean>>
    getBookPlanDetailWordList(qint64 bookId, qint64 wordsBasicId, qint64 bookType);
    // {bookId, wordsBasicId, pageSize}
    virtual QCoro::Task<core::DataResponse<BookWordDetailBean>> sceneBookWordDetail(qint64 bookId,
                                                                                    qint64 wordsBasicId);
    // {wordsBasicId}: one word.
    virtual QCoro::Task<core::DataResponse<BookUnitWordBean>> wordsSearchDetail(qint64 wordsBasicId);

    // Word tab strips by word source.
    // {type, bookId, wordsBasicId, wordsType, courseId, studyDay}
    virtual QCoro::Task<core::DataResponse<WordTabListBean>>
    getBookCourseWordsDetailTopListAndIndex(qint64 type, qint64 bookId, qint64 wordsBasicId, qint64 wordsType,
                                            qint64 courseId, qint64 studyDay);
    // GET ?wordsType
    virtual QCoro::Task<core::ListResponse<WordTabBean>> getUserCollectWordDetailTopList(qint64 wordsType);
    // {bookId, unitId}
    virtual QCoro::Task<core::ListResponse<WordTabBean>> getUserSelfBookUnitWordList(qint64 bookId, qint64 unitId);
    // GET
    virtual QCoro::Task<core::ListResponse<UserReviewWordTopBean>> getUserStudyWordDetailTopList();
    // GET
    virtual QCoro::Task<core::ListResponse<UserReviewWordTopBean>> getUserMasterWordDetailTopList();
    // {bookId, wordsType}
    virtual QCoro::Task<core::ListResponse<UserReviewWordTopBean>> getBookStudyWordsDetailTopList(qint64 bookId,
                                                                                                  qint64 wordsType);
    // {bookId, frequencyNumType, frequencyType, wordsType}
    virtual QCoro::Task<core::ListResponse<UserReviewWordTopBean>>
    getBookWordExamDetailTopList(qint64 bookId, qint64 frequencyNumType, qint64 frequencyType, qint64 wordsType);
    // GET ?wordsType
    virtual QCoro::Task<core::ListResponse<UserReviewWordTopBean>> getUserWrongWordDetailTopList(qint64 wordsType);
    // {bookId, studyDay, bookType}
    virtual QCoro::Task<core::ListResponse<UserReviewWordTopBean>>
    getUserPlanReviewDetailTopList(qint64 bookId, qint64 studyDay, qint64 bookType);
    // {bookId, wordsBasicId, bookType}
    virtual QCoro::Task<core::DataResponse<WordTabListBean>>
    getBookPlanDetailTopWordListV2(qint64 bookId, qint64 wordsBasicId, qint64 bookType);

    // Book word lists.
    // {bookId, courseId, pageSize, startWordsId, wordsType}; startWordsId 0 for the first page.
    virtual QCoro::Task<core::DataResponse<BookCourseWordsListPageBean>>
    getBookCourseWordsListByPage(qint64 bookId, qint64 courseId, qint64 pageSize, qint64 startWordsId,
                                 qint64 wordsType);
    // {bookId, pageNo, pageSize: 15, wordsType}
    virtual QCoro::Task<core::DataResponse<BookCourseWordsListPageBean>>
    getBookStudyWordsListByPage(qint64 bookId, qint64 pageNo, qint64 wordsType);
    // {bookId, frequencyNumType, frequencyType, pageSize, startWordsId, wordsType}
    virtual QCoro::Task<core::DataResponse<BookWordExamListPageBean>>
    getBookWordExamListByPage(qint64 bookId, qint64 frequencyNumType, qint64 frequencyType, qint64 pageSize,
                              qint64 startWordsId, qint64 wordsType);
    // {courseId}
    virtual QCoro::Task<core::ListResponse<WordsInfoBean>> getWordsListByCourseId(qint64 courseId);

    // Search, dictionary, phonics and meanings.
    // {wordsName}
    virtual QCoro::Task<core::DataResponse<WordsSearchResultBean>> wordsSearchList(QString wordsName);
    // {wordsBasicId}
    virtual QCoro::Task<core::DataResponse<WordDictionaryDetailBean>> wordDictionaryDetail(qint64 wordsBasicId);
    // {wordsBasicId, type} to "bookV2/wordDictionaryExamMore".
    virtual QCoro::Task<core::DataResponse<WordExamMoreBean>> getWordDictionaryExamMore(qint64 wordsBasicId,
                                                                                        QString type);
    // {bookId, detailType, monogramName, pageNo, phonicsName}: the pupil's book.
    virtual QCoro::Task<core::DataResponse<PhonicsAndMonogramWordBean>>
    detailBookWordList(qint64 bookId, qint64 detailType, QString monogramName, qint64 pageNo, QString phonicsName);
    // The same body: words outside the book.
    virtual QCoro::Task<core::DataResponse<PhonicsAndMonogramWordBean>>
    detailNotBookWordList(qint64 bookId, qint64 detailType, QString monogramName, qint64 pageNo,
                          QString phonicsName);
    // GET ?wordsName
    virtual QCoro::Task<core::DataResponse<BookUnitSentenceWordsMeanBean>> getBookPageWordsMeaning(QString wordsName);
    // {wordsName}
    virtual QCoro::Task<core::DataResponse<UserSelfListenPracticeResultBean>>
    getUserSelfListeningPractice(QString wordsName);

    // Collect, master and wrong-word marks: {wordsBasicId} each.
    virtual QCoro::Task<core::ResponseBase> addCollectWord(qint64 wordsBasicId);
    virtual QCoro::Task<core::ResponseBase> cancelCollectWord(qint64 wordsBasicId);
    virtual QCoro::Task<core::ResponseBase> masterWordBasic(qint64 wordsBasicId);
    virtual QCoro::Task<core::ResponseBase> cancelMasterWordBasic(qint64 wordsBasicId);
    virtual QCoro::Task<core::ResponseBase> cancelUserWrongWord(qint64 wordsBasicId);

    // Self textbooks.
    // {bookId}
    virtual QCoro::Task<core::ResponseBase> deleteSelfTextBook(qint64 bookId);
    // {bookId}: one place up in the pupil's list.
    virtual QCoro::Task<core::ResponseBase> topSelfTextBook(qint64 bookId);
    // {bookId, unitName}
    virtual QCoro::Task<core::ResponseBase> addUserSelfTextBookUnit(qint64 bookId, QString unitName);
    // {autoId, type: 1}, through the textbook-unit gateway: deletes a unit.
    virtual QCoro::Task<core::ResponseBase> delUserSelfTextBookUnitPage(qint64 autoId);
    // {bookId, unitId, type}: type 1 up one place, 2 down.
    virtual QCoro::Task<core::ResponseBase> topSelfTextBookUnit(qint64 bookId, qint64 unitId, qint64 type);
    // {pageId, unitId, type}: type 1 up one place, 2 down.
    virtual QCoro::Task<core::ResponseBase> topSelfTextBookPage(qint64 pageId, qint64 unitId, qint64 type);
    // {autoId, name, type}: renames a unit (type 1) or a page (type 2).
    virtual QCoro::Task<core::ResponseBase> updateSelfTextBookUnit(qint64 autoId, QString name, qint64 type);

    // Custom wordbooks.
    // GET ?bookName: the server creates the book on this GET. It is not
    // idempotent: call it only from a user action, never from a provider
    // that a retry policy may run again.
    virtual QCoro::Task<core::ResponseBase> addSelfBook(QString bookName);
    // SelfBookParams {bookName, bookId}
    virtual QCoro::Task<core::ResponseBase> updateSelfBook(QString bookName, qint64 bookId);
    // StudyBaseParams {bookId}
    virtual QCoro::Task<core::ResponseBase> getDeleteUserSelfBookById(qint64 bookId);
    // SelfBookWordsParams {bookId}: sticks the wordbook to the top.
    virtual QCoro::Task<core::ResponseBase> topUserSelfWordsBook(qint64 bookId);
    // GET
    virtual QCoro::Task<core::DataResponse<UserSelfBookDtoResultBean>> handleSelfBookList();
    // GET
    virtual QCoro::Task<core::DataResponse<UserSelfBookDtoResultBean>> selfWordBookData();

    // OCR tokens, uploads and text conversion. A text result is data's text
    // form (a number in decimal).
    // GET ?botId. Read the vision address through visionAddress().
    virtual QCoro::Task<core::DataResponse<OcrAiTokenBean>> getHuoShanOcrTempAIBotToken(QString botId);
    // GET ?botId=<the dictation-check bot, a build setting>. Read the vision
    // address through visionAddress().
    virtual QCoro::Task<core::DataResponse<DictationOcrTokenBean>> getHuoShanOcrTempAIBotTokenDictation();
    // Multipart field "file" with the photo of a word list; an unreadable
    // path throws LocalFileError before anything is sent.
    virtual QCoro::Task<core::DataResponse<QString>> ocrBookPage(QString imagePath);
    // The same for a textbook page.
    virtual QCoro::Task<core::DataResponse<QString>> ocrTextBookPage(QString imagePath);
    // {aiOcrResult}: the vision service's answer for a word list.
    virtual QCoro::Task<core::DataResponse<QString>> getocrBookPageText(QString aiOcrResult);
    // {aiOcrResult}: the same for a textbook page.
    virtual QCoro::Task<core::DataResponse<QString>> getOcrTextBookPageText(QString aiOcrResult);
    // {imgUrl}: an uploaded photo of a textbook.
    virtual QCoro::Task<core::DataResponse<SearchBookResultBean>> searchTextBookByImg(QString imgUrl);

    // Speech evaluation through a new evaluation gateway over this client;
    // wordId is the decimal wordsBasicId.
    virtual QCoro::Task<core::DataResponse<shared::VoiceEvaluationBean>>
    evaluateWordAudio(QString audioPath, QString word, QString wordId);
    virtual QCoro::Task<core::DataResponse<shared::VoiceEvaluationBean>> evaluateSentenceAudio(QString audioPath,
                                                                                              QString sentence);

    // The dictation-check bot identifier of this build.
    static QString dictationBotId();

private:
    QCoro::Task<core::DataResponse<QString>> uploadPhoto(QString path, QString imagePath) const;
    QCoro::Task<core::DataResponse<QString>> postForText(QString path, platform::Json body) const;
    QCoro::Task<core::DataResponse<BookStageAllBean>> catalogueOnWorker(QString path, const char *workerLabel) const;
};

// The one way to get the repository: a new one for every new API client.
inline const platform::Provider<std::shared_ptr<WordBookRepository>> wordBookRepositoryProvider{
    [](platform::Ref &ref) { return std::make_shared<WordBookRepository>(ref.watch(core::apiHttpClientProvider)); },
    {.name = "wordBookRepositoryProvider"}};

} // namespace movra::features::wordbook
