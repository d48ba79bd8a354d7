#pragma once

// The reading endpoints that the book contents use so far: one catalogue
// page of an outside-reading book and the bookshelf. Each call sends one
// POST and converts its envelope; transport and envelope errors reach the
// caller. Features read it through readingRepositoryProvider.

#include "features/reading/data/book_index_bean.h"

#include "core/network/api/api_providers.h"
#include "core/network/data_response.h"
#include "core/network/response_base.h"
#include "platform/http/http_client.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::features::reading {

class ReadingRepository
{
public:
    explicit ReadingRepository(std::shared_ptr<platform::HttpClient> client);
    virtual ~ReadingRepository();

    // "read-book-info/bookDetailData" {bookId, pageNumber}.
    virtual QCoro::Task<core::DataResponse<BookIndexBean>> bookDetailData(qint64 bookId, qint64 pageNumber);
    // "read-book-info/addUserReadBookshelf" {readKindType, textBookId}.
    virtual QCoro::Task<core::ResponseBase> addUserReadBookshelf(qint64 readKindType, qint64 textBookId);
    // "read-book-info/deleteUserBookshelf" {readKindType, textBookId}.
    virtual QCoro::Task<core::ResponseBase> deleteUserBookshelf(qint64 readKindType, qint64 textBookId);

private:
    QCoro::Task<platform::Json> postReadingObject(QString path, platform::Json body) const;

    std::shared_ptr<platform::HttpClient> client_;
};

inline const platform::Provider<std::shared_ptr<ReadingRepository>> readingRepositoryProvider{
    [](platform::Ref &ref) { return std::make_shared<ReadingRepository>(ref.watch(core::apiHttpClientProvider)); },
    {.name = "readingRepositoryProvider"}};

} // namespace movra::features::reading
