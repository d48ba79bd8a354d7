/*
 * Turns typed calls into HTTP requests and their JSON replies into typed envelopes. An endpoint
 * method is a plain function that picks the path, the envelope type and the body or query, then
 * returns the task of the post or get template. The template awaits postReadingObject or
 * getReadingObject, where replyObject checks the reply's shape, and only then runs the envelope's
 * fromJson. The HTTP client is the only state, and calls do not depend on each other's order.
 */
#include "features/reading/data/repositories/reading_repository.h"

#include "core/network/api_http_clients.h"
#include "platform/json/json_type_error.h"

namespace movra::features::reading {

namespace {

using platform::Json;

// An absent value as JSON null.
template<typename T>
Json orNull(const std::optional<T> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

// Preferred over the template for an optional QString, which goes in as UTF-8 text. A present but
// empty string is sent as "", not as null.
Json orNull(const std::optional<QString> &value)
{
    return value ? Json(value->toStdString()) : Json(nullptr);
}

// The word lists' page size; the cursor key is spelt as the server reads it.
constexpr qint64 kWordListPageSize = 10;

// Shared by both word lists, so a change here alters both requests. Cursor 57 with wordsType 2
// gives {pageSize: 10, lasStudyId: 57, wordsType: 2}.
Json wordListBody(qint64 cursor, qint64 wordsType)
{
    return Json{{"pageSize", kWordListPageSize}, {"lasStudyId", cursor}, {"wordsType", wordsType}};
}

// Takes the response by value so that its data can be moved out and not copied. envelopeOf is used
// only when the response has no data.
Json replyObject(platform::HttpResponse response)
{
    Json reply = response.data ? std::move(*response.data) : core::ApiHttpClients::envelopeOf(response);
    // Checked here so that fromJson is never handed an array or a bare value. Data that is present
    // but JSON null also fails here, as it does not fall back to envelopeOf.
    if (!reply.is_object())
        throw platform::JsonTypeError(std::string("expected a reply object, got ") + reply.type_name());
    return reply;
}

} // namespace

ReadingRepository::ReadingRepository(std::shared_ptr<platform::HttpClient> client) : client_(std::move(client)) {}

ReadingRepository::~ReadingRepository() = default;

QCoro::Task<Json> ReadingRepository::postReadingObject(QString path, platform::HttpBody body) const
{
    // This copy keeps the client alive until the reply is in, even if the repository is destroyed
    // during the wait.
    const std::shared_ptr<platform::HttpClient> client = client_;
    co_return replyObject(co_await client->post(std::move(path), std::move(body)));
}

QCoro::Task<Json> ReadingRepository::getReadingObject(QString path, platform::QueryParams query) const
{
    const std::shared_ptr<platform::HttpClient> client = client_;
    co_return replyObject(co_await client->get(std::move(path), std::move(query)));
}

// Defined in this source file and instantiated by the endpoint methods below, so a method that
// uses it must be defined here too.
template<typename Envelope>
QCoro::Task<Envelope> ReadingRepository::post(QString path, platform::HttpBody body) const
{
    // A QCoro task starts running when it is called, so the client is copied and the request
    // started before the first wait. Nothing after that wait touches the repository.
    auto posting = postReadingObject(std::move(path), std::move(body));
    Json envelope = co_await std::move(posting);
    co_return Envelope::fromJson(envelope);
}

// The GET twin of post: the values travel in the query, and the reply is checked and converted in
// the same way.
template<typename Envelope>
QCoro::Task<Envelope> ReadingRepository::get(QString path, platform::QueryParams query) const
{
    auto getting = getReadingObject(std::move(path), std::move(query));
    Json envelope = co_await std::move(getting);
    // Conversion runs after the wait, so a field that does not read throws out of the task to
    // whoever awaits it.
    co_return Envelope::fromJson(envelope);
}

// The empty braces make a body without data, which differs from a JSON object without keys.
QCoro::Task<core::DataResponse<ReadHomeResultBean>> ReadingRepository::getReadHomeInfo()
{
    return post<core::DataResponse<ReadHomeResultBean>>(QStringLiteral("read-book-info/getReadHomeInfo"), {});
}

QCoro::Task<core::ListResponse<ReadHomeKindBean>> ReadingRepository::getReadBookKindAll()
{
    return get<core::ListResponse<ReadHomeKindBean>>(QStringLiteral("read-book-info/getReadBookKindAll"));
}

QCoro::Task<core::ListResponse<HomeGradeBean>> ReadingRepository::getReadHomeGradeList()
{
    return get<core::ListResponse<HomeGradeBean>>(QStringLiteral("read-book-info/getReadHomeGradeList"));
}

QCoro::Task<core::DataResponse<UserReadHomeResultBean>> ReadingRepository::loadUserHomeReading()
{
    return post<core::DataResponse<UserReadHomeResultBean>>(QStringLiteral("read-book-info/loadUserHomeReading"), {});
}

QCoro::Task<core::DataResponse<ReadBookStageResultBean>> ReadingRepository::loadBookKindByGrade(
    std::optional<qint64> grade)
{
    platform::QueryParams query;
    // A query has no null here, unlike the POST bodies: grade 3 adds one pair, and no grade leaves
    // the query empty.
    if (grade)
        query.emplace_back(QStringLiteral("grade"), Json(*grade));
    return get<core::DataResponse<ReadBookStageResultBean>>(QStringLiteral("read-book-info/loadBookKindByGrade"),
                                                            std::move(query));
}

// The two filters are independent, and both keys are always sent: grade 3 without a kind gives
// {grade: 3, kindId: null}.
QCoro::Task<core::DataResponse<BookStageResultBean>> ReadingRepository::loadBookGradeList(std::optional<qint64> grade,
                                                                                        std::optional<qint64> kindId)
{
    return post<core::DataResponse<BookStageResultBean>>(QStringLiteral("read-book-info/loadBookGradeList"),
                                                         Json{{"grade", orNull(grade)}, {"kindId", orNull(kindId)}});
}

QCoro::Task<core::DataResponse<ReadBookStageResultBean>> ReadingRepository::getReadBookStageByKind(
    std::optional<qint64> kindId)
{
    return post<core::DataResponse<ReadBookStageResultBean>>(QStringLiteral("read-book-info/getReadBookStageByKind"),
                                                             Json{{"kindId", orNull(kindId)}});
}

// Has the same envelope type as getReadBookStageAll, so a mixed-up path would not show at compile
// time.
QCoro::Task<core::DataResponse<ReadBookStageAllResultBean>> ReadingRepository::getReadBookExpansionStageAll()
{
    return post<core::DataResponse<ReadBookStageAllResultBean>>(
        QStringLiteral("read-book-info/getReadBookExpansionStageAll"), {});
}

QCoro::Task<core::DataResponse<ReadBookStageAllResultBean>> ReadingRepository::getReadBookStageAll()
{
    return post<core::DataResponse<ReadBookStageAllResultBean>>(QStringLiteral("read-book-info/getReadBookStageAll"),
                                                                {});
}

QCoro::Task<core::ListResponse<TextbookEnglishBean>> ReadingRepository::loadUserReadingList()
{
    return post<core::ListResponse<TextbookEnglishBean>>(QStringLiteral("read-book-info/loadUserReadingList"), {});
}

// Both numbers are sent as given; the caller must keep the page number in range.
QCoro::Task<core::DataResponse<BookIndexBean>> ReadingRepository::bookDetailData(qint64 bookId, qint64 pageNumber)
{
    return post<core::DataResponse<BookIndexBean>>(QStringLiteral("read-book-info/bookDetailData"),
                                                   Json{{"bookId", bookId}, {"pageNumber", pageNumber}});
}

// The key is readKindId here but readKindType in the two bookshelf calls, so the bodies are not
// interchangeable.
QCoro::Task<core::ResponseBase> ReadingRepository::saveUserRead(std::optional<qint64> readKindId, qint64 textBookId)
{
    return post<core::ResponseBase>(QStringLiteral("read-book-info/saveUserRead"),
                                    Json{{"readKindId", orNull(readKindId)}, {"textBookId", textBookId}});
}

// No name and an empty name are different requests: the first sends null, the second "".
QCoro::Task<core::ListResponse<BookTypeResultBean>> ReadingRepository::findReadBook(std::optional<QString> bookName)
{
    return post<core::ListResponse<BookTypeResultBean>>(QStringLiteral("read-book-info/findReadBook"),
                                                        Json{{"bookName", orNull(bookName)}});
}

QCoro::Task<core::ResponseBase> ReadingRepository::addUserReadBookshelf(qint64 readKindType, qint64 textBookId)
{
    return post<core::ResponseBase>(QStringLiteral("read-book-info/addUserReadBookshelf"),
                                    Json{{"readKindType", readKindType}, {"textBookId", textBookId}});
}

// Unlike addUserReadBookshelf, either value may be absent; its key then still goes out, as null.
QCoro::Task<core::ResponseBase> ReadingRepository::deleteUserBookshelf(std::optional<qint64> readKindType,
                                                                       std::optional<qint64> textBookId)
{
    return post<core::ResponseBase>(QStringLiteral("read-book-info/deleteUserBookshelf"),
                                    Json{{"readKindType", orNull(readKindType)}, {"textBookId", orNull(textBookId)}});
}

QCoro::Task<core::DataResponse<CalendarStudyBean>> ReadingRepository::getUserCalendarStudyList(
    CalendarStudyParams params)
{
    return post<core::DataResponse<CalendarStudyBean>>(QStringLiteral("userCalendarLearn/getUserCalendarStudyList"),
                                                       params.toJson());
}

// Ends in the same path segment as getUserCalendarStudyList and returns the same bean; the path's
// first part and the book keys in the params make it the plan's own call.
QCoro::Task<core::DataResponse<CalendarStudyBean>> ReadingRepository::getBookPlanCalendarStudyList(
    BookPlanCalendarStudyParams params)
{
    return post<core::DataResponse<CalendarStudyBean>>(QStringLiteral("userBookPlanUnit/getUserCalendarStudyList"),
                                                       params.toJson());
}

QCoro::Task<core::ListResponse<CalendarMonthStudyBean>> ReadingRepository::getCalendarMonthStudyList(
    CalendarMonthStudyParams params)
{
    return post<core::ListResponse<CalendarMonthStudyBean>>(
        QStringLiteral("userCalendarLearn/getCalendarMonthStudyList"), params.toJson());
}

// Pairs with getCalendarMonthStudyList as the two day calls pair with each other, but month calls
// return a list envelope and day calls a single object.
QCoro::Task<core::ListResponse<CalendarMonthStudyBean>> ReadingRepository::getBookPlanCalendarMonthStudyList(
    BookPlanCalendarMonthStudyParams params)
{
    return post<core::ListResponse<CalendarMonthStudyBean>>(
        QStringLiteral("userBookPlanUnit/getCalendarMonthStudyList"), params.toJson());
}

// One call fetches one page; the caller supplies the cursor for the next, as none is kept here.
QCoro::Task<core::DataResponse<UserStudyWordPageBean>> ReadingRepository::loadUserStudyWordList(qint64 cursor,
                                                                                              qint64 wordsType)
{
    return post<core::DataResponse<UserStudyWordPageBean>>(QStringLiteral("userStudyWord/userStudyWordList"),
                                                           wordListBody(cursor, wordsType));
}

// Takes the same arguments as loadUserStudyWordList but has its own page type, so the two results
// cannot be swapped by mistake.
QCoro::Task<core::DataResponse<UserMasterWordPageBean>> ReadingRepository::loadUserMasterWordList(qint64 cursor,
                                                                                                qint64 wordsType)
{
    return post<core::DataResponse<UserMasterWordPageBean>>(QStringLiteral("userMasterWord/userMasterWordList"),
                                                            wordListBody(cursor, wordsType));
}

} // namespace movra::features::reading
