#pragma once

// Device values for requests, logins and feedback. Everything here turns its
// failures into neutral values (empty text, none), so that start-up,
// requests and logins never fail because of device information; only
// judgeAppUpdateParams() fails, before the package information is loaded.
//
// The device identifier and the device description are read only after
// privacy consent ("privacy_agreed" stored as true). UI thread only.

#include "core/device/app_request_device_info.h"
#include "core/device/judge_app_update_params.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <optional>

namespace movra::platform {
class Messenger;
}

namespace movra::core {

class AppDeviceInfoService
{
public:
    static constexpr const char *kDeviceIdChannel = "movra/device_id";
    static constexpr const char *kDeviceIdMethod = "getDeviceId";

    AppDeviceInfoService() = delete;

    // The messenger whose "movra/device_id" channel is asked; none (the
    // default) reads as a platform without an answer. It must outlive its use.
    static void setMessenger(platform::Messenger *messenger);

    // phoneType 3, the package version (empty when not loaded), the device
    // identifier, no brand.
    static QCoro::Task<AppRequestDeviceInfo> requestDeviceInfo();

    // The device identifier: empty without consent; else the legacy
    // identifier, the stored "device_id", or the platform's answer (stored
    // under "device_id"); empty when none gives one or anything fails.
    // Concurrent callers share one lookup.
    static QCoro::Task<QString> deviceId();

    // Version, build number and phone type of the server's version checks.
    // Throws AppPackageInfoNotReady before the package information is loaded.
    static QCoro::Task<JudgeAppUpdateParams> judgeAppUpdateParams();

    // The product name, a blank and the computer name, trimmed; empty on
    // any failure.
    static QCoro::Task<QString> getLoginDevice();
    static QString loginDeviceName(const QString &productName, const QString &computerName);

    // The device description for feedback as JSON object text; none without
    // consent, when the platform reports nothing, or on any failure.
    static QCoro::Task<std::optional<QString>> deviceInfoJson();

    // Privacy consent is stored; false on any failure.
    static bool hasPrivacyConsent();
};

} // namespace movra::core
