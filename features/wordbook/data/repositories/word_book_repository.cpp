/*
 * Turns the home, catalogue, history, course and unit operations into requests: an operation fixes
 * the path and builds the JSON body or query, and an inherited helper awaits the reply and reads
 * it as the type named in the call. The plain forwarders are not coroutines; they hand back the
 * helper's task, which takes path and body by value. Work that has to happen around the request is
 * a coroutine here: the user detail, the catalogues, whose conversion moves to a worker once the
 * reply is in, and the unit info, whose gateway must outlive its request. They all depend on the
 * client set in the constructor.
 */
#include "features/wordbook/data/repositories/word_book_repository.h"

#include "features/wordbook/data/worker_thread_name.h"

#include "shared/utils/textbook_unit_gateway.h"

#include "platform/async/async.h"


namespace movra::features::wordbook {

using platform::Json;

namespace {

// Both values go out as JSON numbers: book 12 of type 1 gives {"bookId":12,"bookType":1}. Several
// endpoints share this body, so a change here reaches each of them.
Json wordBookIdTypeBody(qint64 bookId, qint64 bookType)
{
    return Json{{"bookId", bookId}, {"bookType", bookType}};
}

platform::QueryParams wordBookIdQuery(qint64 bookId)
{
    return {{QStringLiteral("bookId"), Json(bookId)}};
}

} // namespace

WordBookRepository::WordBookRepository(std::shared_ptr<platform::HttpClient> client)
{
    // The client pointer is null until this line has run, so nothing may send a request earlier in
    // construction.
    setClient(std::move(client));
}

WordBookRepository::~WordBookRepository() = default;

QCoro::Task<core::DataResponse<HomeBookInfoBean>> WordBookRepository::getHomeBookInfo(qint64 bookId, qint64 bookType)
{
    return postData<HomeBookInfoBean>(QStringLiteral("bookV2/getHomeBookInfo"), wordBookIdTypeBody(bookId, bookType));
}

QCoro::Task<core::DataResponse<PlanHomeBookInfoBean>> WordBookRepository::homeTodayBookInfo(qint64 bookId,
                                                                                            qint64 bookType)
{
    return postData<PlanHomeBookInfoBean>(QStringLiteral("userBookPlan/homeTodayBookInfo"),
                                          wordBookIdTypeBody(bookId, bookType));
}

QCoro::Task<core::DataResponse<PlanHomeReviewBean>> WordBookRepository::getTodayBookPlanReview(qint64 bookId,
                                                                                               qint64 bookType)
{
    return postData<PlanHomeReviewBean>(QStringLiteral("userBookPlanReview/getTodayBookPlanReview"),
                                        wordBookIdTypeBody(bookId, bookType));
}

QCoro::Task<core::DataResponse<HomeUnitTrainingInfoBean>> WordBookRepository::getHomeUnitTrainingInfo(qint64 bookId,
                                                                                                      qint64 bookType)
{
    return postData<HomeUnitTrainingInfoBean>(QStringLiteral("bookV2/getHomeUnitTrainingInfo"),
                                              wordBookIdTypeBody(bookId, bookType));
}

QCoro::Task<core::DataResponse<BookHaveUnitBean>> WordBookRepository::getBookHaveUnit(qint64 bookId)
{
    return getData<BookHaveUnitBean>(QStringLiteral("unit/getBookHaveUnit"), wordBookIdQuery(bookId));
}

QCoro::Task<core::DataResponse<ShowSelfBookBean>> WordBookRepository::getSelfTextBookBookHaveUnit()
{
    return getData<ShowSelfBookBean>(QStringLiteral("selfTextBook/getBookHaveUnit"));
}

QCoro::Task<core::DataResponse<DisclaimerDataBean>> WordBookRepository::getBookDisclaimerData()
{
    return getData<DisclaimerDataBean>(QStringLiteral("unit/getBookDisclaimerData"));
}

QCoro::Task<core::ResponseBase> WordBookRepository::clearLearningRecord(qint64 bookId, qint64 bookType)
{
    return postBase(QStringLiteral("bookV2/clearUserBookLeanInfoV2Post"), wordBookIdTypeBody(bookId, bookType));
}

QCoro::Task<core::DataResponse<account::LoginResultBean>> WordBookRepository::getUserDetail()
{
    // postData always sends a JSON body, so this operation awaits the request without one and does
    // the envelope conversion itself.
    Json envelope = co_await postWithoutBody(QStringLiteral("user/getUserDetail"));
    co_return core::DataResponse<account::LoginResultBean>::fromJson(envelope);
}

// Awaits the reply first and starts the worker only for the conversion, so a failed request never
// gets that far. workerLabel is kept as a bare pointer across the suspension and into the worker;
// it must point to text that outlives both, as the two static labels do.
QCoro::Task<core::DataResponse<BookStageAllBean>> WordBookRepository::catalogueOnWorker(QString path,
                                                                                        const char *workerLabel) const
{
    Json envelope = co_await getObject(std::move(path));
    // The worker converts its own copy of the reply.
    auto convert = [envelope = std::move(envelope), workerLabel]() mutable {
        // A named local, so that it lives until the conversion below has finished; an unnamed
        // temporary would be gone at the end of its own statement.
        const WorkerThreadName name(workerLabel);
        return core::DataResponse<BookStageAllBean>::fromJson(envelope);
    };
    // The closure owns the envelope, so the worker touches nothing in this coroutine's frame.
    co_return co_await platform::runOnWorker(std::move(convert));
}

QCoro::Task<core::DataResponse<BookStageAllBean>> WordBookRepository::getBookStageDataList()
{
    return catalogueOnWorker(QStringLiteral("book/bookStageDataList"), kCatalogueWorker);
}

QCoro::Task<core::DataResponse<BookStageAllBean>> WordBookRepository::getBookPlanStageDataList()
{
    return catalogueOnWorker(QStringLiteral("userBookPlanUnit/bookPlanStageDataList"), kPlanCatalogueWorker);
}

QCoro::Task<core::ResponseBase> WordBookRepository::userBookAddChoice(qint64 bookId)
{
    return postBase(QStringLiteral("userBook/addChoice"), Json{{"bookId", bookId}});
}

QCoro::Task<core::ResponseBase> WordBookRepository::userBookPlanUnitAddChoice(qint64 bookId, qint64 bookType)
{
    return postBase(QStringLiteral("userBookPlanUnit/addChoice"), wordBookIdTypeBody(bookId, bookType));
}

QCoro::Task<core::ListResponse<TextbookEnglishBean>> WordBookRepository::loadUserHistoryBook(qint64 pageNo)
{
    // The page size is fixed here and pageNo is passed on unchecked: page 3 sends
    // {"pageNo":3,"pageSize":10}. The progress list below uses the same size, so equal page
    // numbers ask both endpoints for equally long pages.
    return postList<TextbookEnglishBean>(QStringLiteral("bookV2/loadUserHistoryBook"),
                                         Json{{"pageNo", pageNo}, {"pageSize", 10}});
}

QCoro::Task<core::ListResponse<HomeBookInfoBean>> WordBookRepository::loadUserHistoryBookProgress(qint64 pageNo)
{
    return postList<HomeBookInfoBean>(QStringLiteral("bookV2/loadUserHistoryBookProgress"),
                                      Json{{"pageNo", pageNo}, {"pageSize", 10}});
}

QCoro::Task<core::DataResponse<UserSelfTextBookHomBean>> WordBookRepository::selectHomeBookList()
{
    return getData<UserSelfTextBookHomBean>(QStringLiteral("userSelfTextBook/selectHomeBookList"));
}

QCoro::Task<core::ListResponse<BookCourseBean>> WordBookRepository::getBookCourseList(qint64 bookId)
{
    return postList<BookCourseBean>(QStringLiteral("bookV2/getBookCourseList"), Json{{"bookId", bookId}});
}

QCoro::Task<core::DataResponse<BookCourseIndexInitBean>>
WordBookRepository::getBookCourseIndexInitData(qint64 bookId, std::optional<qint64> courseId)
{
    Json body{{"bookId", bookId}};
    // The key is sent in either case, with a different JSON type: course 7 goes out as the number
    // 7, no course as an empty text. Course 0 counts as given and goes out as 0. Both branches are
    // wrapped in Json because the conditional needs one common type.
    body["courseId"] = courseId ? Json(*courseId) : Json("");
    return postData<BookCourseIndexInitBean>(QStringLiteral("bookV2/getBookCourseIndexInitData"), std::move(body));
}

QCoro::Task<core::DataResponse<shared::BookUnitInfoBean>> WordBookRepository::getBookUnitInfo(qint64 bookId)
{
    shared::TextbookUnitGateway gateway(client());
    // Awaited here rather than returned as a task: the gateway is a local of this coroutine and
    // would be destroyed while its request was still running.
    co_return co_await gateway.getBookUnitInfo(bookId);
}

QCoro::Task<core::DataResponse<shared::SelfBookUnitInfoBean>> WordBookRepository::getSelfBookUnitInfo(qint64 bookId)
{
    // No local object has to survive the request, so unlike getBookUnitInfo this can return the
    // helper's task directly.
    return postData<shared::SelfBookUnitInfoBean>(QStringLiteral("selfTextBook/getBookUnitInfo"),
                                                  Json{{"bookId", bookId}});
}

QCoro::Task<core::DataResponse<BookTopTabBean>> WordBookRepository::getTopTabList(qint64 bookId)
{
    return getData<BookTopTabBean>(QStringLiteral("bookStudy/getTopTabList"), wordBookIdQuery(bookId));
}

QCoro::Task<core::ResponseBase> WordBookRepository::editBookBasic(qint64 bookId, QString bookName,
                                                                  std::optional<QString> bookCover)
{
    Json body{{"bookId", bookId}, {"bookName", bookName.toStdString()}};
    // Without a cover the key is left out altogether, while an empty text that was given is still
    // sent as "". Keep the two cases apart when changing the body.
    if (bookCover)
        body["bookCover"] = bookCover->toStdString();
    return postBase(QStringLiteral("userSelfTextBook/editBookBasic"), std::move(body));
}

} // namespace movra::features::wordbook
