#pragma once

#include "shared/models/book_unit_info_bean.h"

#include "core/network/data_response.h"
#include "core/network/response_base.h"
#include "platform/http/http_client.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::shared {

// The textbook-unit endpoints of the API, over the API client. Failures are
// the client's transport errors and ResponseError.
class TextbookUnitGateway
{
public:
    static constexpr const char *kBookUnitInfoPath = "unit/getBookUnitInfo";
    static constexpr const char *kDeleteUnitPagePath = "userSelfTextBook/delUserSelfTextBookUnitPage";

    explicit TextbookUnitGateway(std::shared_ptr<platform::HttpClient> client);

    // GET with the query bookId.
    QCoro::Task<core::DataResponse<BookUnitInfoBean>> getBookUnitInfo(qint64 bookId);
    // POST {"autoId", "type"}; type 1 deletes a unit, 2 a page.
    QCoro::Task<core::ResponseBase> delUserSelfTextBookUnitPage(qint64 autoId, qint64 type);

private:
    std::shared_ptr<platform::HttpClient> client_;
};

} // namespace movra::shared
