#pragma once

#include "core/config/all_config_bean.h"
#include "core/network/data_response.h"

#include <qcoro/qcorotask.h>

namespace movra::core {

// The server switches endpoint. The implementation over the API client
// sends GET kPath with no parameters and reads the envelope as a
// DataResponse of AllConfigBean (throwing ResponseError or the client's
// transport error).
class AllConfigRepository
{
public:
    static constexpr const char *kPath = "bookV2/getAllConfigData";

    virtual ~AllConfigRepository();
    virtual QCoro::Task<DataResponse<AllConfigBean>> getAllConfigData() = 0;
};

} // namespace movra::core
