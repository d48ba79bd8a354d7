#pragma once

#include "core/device/app_request_device_info.h"
#include "core/network/api_credentials.h"
#include "platform/http/http_request.h"

#include <qcoro/qcorotask.h>

#include <QByteArray>

#include <functional>
#include <memory>

namespace movra::core {

// Signs an API request in place: normalises body and query, injects the
// stored domain id, adds the identification headers ("timeStamp",
// "phoneType", "version", "deviceId", "brand", "domainId", "token") and the
// "sign" header. Reads the credentials afresh for every request and keeps
// nothing between requests.
//
// The token it signed with is left in request.extra under kSignedTokenKey,
// so that a later login expiry can tell whether the request still belonged
// to the current login.
class RequestSigner
{
public:
    static constexpr const char *kSignedTokenKey = "movra.signedToken";
    // A token text in request.extra under this key is signed and sent in
    // place of the stored one (a login that is not stored yet).
    static constexpr const char *kTokenOverrideKey = "movra.token";

    using DeviceInfoSource = std::function<QCoro::Task<AppRequestDeviceInfo>()>;

    // deviceInfo empty: AppDeviceInfoService::requestDeviceInfo. The
    // constant defaults to the build's signing constant. Time stamps come
    // from the process Clock.
    explicit RequestSigner(std::shared_ptr<ApiCredentials> credentials,
                           DeviceInfoSource deviceInfo = {},
                           QByteArray constant = {});

    // Throws what the credentials throw; nothing is changed then.
    QCoro::Task<void> sign(platform::HttpRequest &request) const;

private:
    std::shared_ptr<ApiCredentials> credentials_;
    DeviceInfoSource deviceInfo_;
    QByteArray constant_;
};

} // namespace movra::core
