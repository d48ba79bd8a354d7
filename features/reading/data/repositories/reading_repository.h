#pragma once

// The reading endpoints: the home, grades, kinds and stages of the reading
// tab, the catalogue search, the user's reading list and the bookshelf,
// one catalogue page of an outside-reading book, the study calendar's
// month marks and day words, and the pages of the learned and mastered
// word lists. Each call sends one request
// and converts its envelope; POST bodies carry every listed key (an absent
// value as null), a "no body" POST carries no data, GET values go in the
// query. A reply that is no JSON object is a JsonTypeError; transport and
// envelope errors reach the caller; nothing is caught, retried or cached.
// Features read it through readingRepositoryProvider.

#include "features/reading/data/models/book_index_bean.h"
#include "features/reading/data/models/reading_catalogue_beans.h"
#include "features/reading/data/models/reading_home_beans.h"
#include "features/reading/data/models/study_calendar_beans.h"
#include "features/reading/data/models/vocabulary_progress_beans.h"

#include "core/network/api/api_providers.h"
#include "core/network/data_response.h"
#include "core/network/list_response.h"
#include "core/network/response_base.h"
#include "platform/http/http_client.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::features::reading {

class ReadingRepository
{
public:
    explicit ReadingRepository(std::shared_ptr<platform::HttpClient> client);
    virtual ~ReadingRepository();

    // POST "read-book-info/getReadHomeInfo", no body.
    virtual QCoro::Task<core::DataResponse<ReadHomeResultBean>> getReadHomeInfo();
    // GET "read-book-info/getReadBookKindAll".
    virtual QCoro::Task<core::ListResponse<ReadHomeKindBean>> getReadBookKindAll();
    // GET "read-book-info/getReadHomeGradeList".
    virtual QCoro::Task<core::ListResponse<HomeGradeBean>> getReadHomeGradeList();
    // POST "read-book-info/loadUserHomeReading", no body.
    virtual QCoro::Task<core::DataResponse<UserReadHomeResultBean>> loadUserHomeReading();
    // GET "read-book-info/loadBookKindByGrade" ?grade (left out when none);
    // the kinds come in bookStageResults.
    virtual QCoro::Task<core::DataResponse<ReadBookStageResultBean>> loadBookKindByGrade(std::optional<qint64> grade);
    // "read-book-info/loadBookGradeList" {grade, kindId}; the books come in sefBookList.
    virtual QCoro::Task<core::DataResponse<BookStageResultBean>> loadBookGradeList(std::optional<qint64> grade,
                                                                                  std::optional<qint64> kindId);
    // "read-book-info/getReadBookStageByKind" {kindId}.
    virtual QCoro::Task<core::DataResponse<ReadBookStageResultBean>> getReadBookStageByKind(std::optional<qint64> kindId);
    // POST "read-book-info/getReadBookExpansionStageAll", no body.
    virtual QCoro::Task<core::DataResponse<ReadBookStageAllResultBean>> getReadBookExpansionStageAll();
    // POST "read-book-info/getReadBookStageAll", no body.
    virtual QCoro::Task<core::DataResponse<ReadBookStageAllResultBean>> getReadBookStageAll();
    // POST "read-book-info/loadUserReadingList", no body.
    virtual QCoro::Task<core::ListResponse<TextbookEnglishBean>> loadUserReadingList();
    // "read-book-info/bookDetailData" {bookId, pageNumber}.
    virtual QCoro::Task<core::DataResponse<BookIndexBean>> bookDetailData(qint64 bookId, qint64 pageNumber);
    // "read-book-info/saveUserRead" {readKindId, textBookId}.
    virtual QCoro::Task<core::ResponseBase> saveUserRead(std::optional<qint64> readKindId, qint64 textBookId);
    // "read-book-info/findReadBook" {bookName}.
    virtual QCoro::Task<core::ListResponse<BookTypeResultBean>> findReadBook(std::optional<QString> bookName);
    // "read-book-info/addUserReadBookshelf" {readKindType, textBookId}.
    virtual QCoro::Task<core::ResponseBase> addUserReadBookshelf(qint64 readKindType, qint64 textBookId);
    // "read-book-info/deleteUserBookshelf" {readKindType, textBookId}.
    virtual QCoro::Task<core::ResponseBase> deleteUserBookshelf(std::optional<qint64> readKindType,
                                                                std::optional<qint64> textBookId);
    // "userCalendarLearn/getUserCalendarStudyList" {studyDay}.
    virtual QCoro::Task<core::DataResponse<CalendarStudyBean>> getUserCalendarStudyList(CalendarStudyParams params);
    // "userBookPlanUnit/getUserCalendarStudyList" {studyDay, bookId, bookType}.
    virtual QCoro::Task<core::DataResponse<CalendarStudyBean>> getBookPlanCalendarStudyList(
        BookPlanCalendarStudyParams params);
    // "userCalendarLearn/getCalendarMonthStudyList" {year, month}.
    virtual QCoro::Task<core::ListResponse<CalendarMonthStudyBean>> getCalendarMonthStudyList(
        CalendarMonthStudyParams params);
    // "userBookPlanUnit/getCalendarMonthStudyList" {year, month, bookId, bookType}.
    virtual QCoro::Task<core::ListResponse<CalendarMonthStudyBean>> getBookPlanCalendarMonthStudyList(
        BookPlanCalendarMonthStudyParams params);
    // "userStudyWord/userStudyWordList" {pageSize: 10, lasStudyId: cursor, wordsType}.
    virtual QCoro::Task<core::DataResponse<UserStudyWordPageBean>> loadUserStudyWordList(qint64 cursor,
                                                                                       qint64 wordsType);
    // "userMasterWord/userMasterWordList", the same body.
    virtual QCoro::Task<core::DataResponse<UserMasterWordPageBean>> loadUserMasterWordList(qint64 cursor,
                                                                                         qint64 wordsType);

private:
    QCoro::Task<platform::Json> postReadingObject(QString path, platform::HttpBody body) const;
    QCoro::Task<platform::Json> getReadingObject(QString path, platform::QueryParams query = {}) const;
    // One call read into its envelope type.
    template<typename Envelope>
    QCoro::Task<Envelope> post(QString path, platform::HttpBody body) const;
    template<typename Envelope>
    QCoro::Task<Envelope> get(QString path, platform::QueryParams query = {}) const;

    std::shared_ptr<platform::HttpClient> client_;
};

inline const platform::Provider<std::shared_ptr<ReadingRepository>> readingRepositoryProvider{
    [](platform::Ref &ref) { return std::make_shared<ReadingRepository>(ref.watch(core::apiHttpClientProvider)); },
    {.name = "readingRepositoryProvider"}};

} // namespace movra::features::reading
