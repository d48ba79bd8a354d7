#pragma once

#include "features/common/data/customer_service_beans.h"

#include "core/network/api/api_providers.h"
#include "core/network/data_response.h"
#include "platform/http/http_client.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::features::common {

// Which customer-service mini program or contact card to open, from the API.
class CustomerServiceRepository
{
public:
    explicit CustomerServiceRepository(std::shared_ptr<platform::HttpClient> client);

    // GET "user/getKfMinAppDataV2".
    QCoro::Task<core::DataResponse<PdfMinAppBean>> getKfMinAppDataV2();
    // POST "user/getActivateAddVtData" with {"modelType", "haveWx": 1}.
    QCoro::Task<core::DataResponse<GradeVtCodeBean>> getActivateAddVtData(qint64 modelType);

private:
    std::shared_ptr<platform::HttpClient> client_;
};

inline const platform::Provider<std::shared_ptr<CustomerServiceRepository>> customerServiceRepositoryProvider{
    [](platform::Ref &ref) {
        return std::make_shared<CustomerServiceRepository>(ref.watch(core::apiHttpClientProvider));
    },
    {.name = "customerServiceRepositoryProvider"}};

} // namespace movra::features::common
