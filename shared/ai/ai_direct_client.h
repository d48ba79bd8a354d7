#pragma once

#include "platform/async/cancel_token.h"
#include "platform/json/json.h"
#include "platform/state/provider.h"
#include "shared/ai/ai_direct_response_bean.h"
#include "shared/ai/outside_address.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>

namespace movra::platform {
class HttpClient;
}

namespace movra::shared {

// One request to a cloud AI application with a temporary bearer token; the
// token and the address come from the API server per call and are not kept.
class AiDirectClient
{
public:
    explicit AiDirectClient(std::shared_ptr<platform::HttpClient> aiClient,
                            OutsideAddressPolicy addressPolicy = OutsideAddressPolicy::ofBuild());

    // POSTs body as JSON with "Authorization: Bearer <token>". Throws
    // HttpError for transport failures and cancellation, FormatError for an
    // answer that is not a JSON object, JsonTypeError for fields of the
    // wrong type, StateError for a refused address.
    QCoro::Task<AiDirectResponseBean> post(platform::Json body, QString token, QString address,
                                           platform::CancelToken cancelToken = {});

private:
    std::shared_ptr<platform::HttpClient> aiClient_;
    OutsideAddressPolicy addressPolicy_;
};

extern const platform::Provider<std::shared_ptr<AiDirectClient>> aiDirectClientProvider;

} // namespace movra::shared
