/*
 * Gathers device values from the stored settings, QSysInfo, the package information and a platform
 * channel. The identifier takes the longest path: requestDeviceInfo() awaits deviceId(), which
 * joins or starts one loadDeviceId(), and that goes through consent, the stored values and then
 * the platform. The messenger and the running lookup are process-wide state without locks, so
 * calls belong on one thread.
 */
#include "core/device/app_device_info_service.h"

#include "core/device/app_package_info_service.h"
#include "core/device/app_platform.h"
#include "core/storage/app_storage.h"
#include "platform/async/shared_future.h"
#include "platform/channels/messenger.h"
#include "platform/channels/method_channel.h"

#include <QSysInfo>

#include <stdexcept>

namespace movra::core {

namespace {

const QString kPrivacyAgreedKey = QStringLiteral("privacy_agreed");
const QString kLegacyDeviceIdKey = QStringLiteral("legacy_uniapp_device_id");
const QString kDeviceIdKey = QStringLiteral("device_id");

// Returns a reference to the pointer itself, so setMessenger() can assign through it.
platform::Messenger *&deviceInfoMessenger()
{
    static platform::Messenger *value = nullptr;
    return value;
}

platform::SingleFlight<QString> &deviceIdFlight()
{
    static platform::SingleFlight<QString> value;
    return value;
}

// Despite its name it may return empty text: absent and empty become the same, and callers test
// the result with isEmpty().
QString nonEmpty(const std::optional<QString> &text)
{
    return text ? *text : QString();
}

QCoro::Task<QString> askPlatformForDeviceId()
{
    platform::Messenger *target = deviceInfoMessenger();
    if (!target)
        co_return QString();
    // The channel stays in the coroutine frame during the wait, which is why the messenger must
    // outlive a running request.
    const platform::MethodChannel channel(*target, AppDeviceInfoService::kDeviceIdChannel);
    const platform::MethodResponse response = co_await channel.invoke(AppDeviceInfoService::kDeviceIdMethod);
    if (!response.isSuccess() || !response.value().is_string())
        co_return QString();
    co_return QString::fromStdString(response.value().get<std::string>());
}

QCoro::Task<QString> loadDeviceId()
{
    try {
        // Comes before the identifiers are read, so without consent neither the store nor the
        // platform is asked for one.
        if (!AppDeviceInfoService::hasPrivacyConsent())
            co_return QString();
        // Wins over a stored device_id and is not copied to that key.
        if (const QString legacy = nonEmpty(AppStorage::getString(kLegacyDeviceIdKey)); !legacy.isEmpty())
            co_return legacy;
        if (const QString stored = nonEmpty(AppStorage::getString(kDeviceIdKey)); !stored.isEmpty())
            co_return stored;
        const QString answered = co_await askPlatformForDeviceId();
        if (answered.isEmpty())
            co_return QString();
        // An identifier that could not be saved is not handed out, since a later lookup might get
        // a different one. The key is cleared, and the throw ends in the catch below, so the
        // caller gets empty text.
        if (!AppStorage::setString(kDeviceIdKey, answered)) {
            AppStorage::remove(kDeviceIdKey);
            throw std::runtime_error("设备标识保存失败");
        }
        co_return answered;
    } catch (...) {
        co_return QString();
    }
}

} // namespace

void AppDeviceInfoService::setMessenger(platform::Messenger *value)
{
    deviceInfoMessenger() = value;
}

bool AppDeviceInfoService::hasPrivacyConsent()
{
    try {
        // A flag that was never stored counts as no consent.
        return AppStorage::getBool(kPrivacyAgreedKey).value_or(false);
    } catch (...) {
        return false;
    }
}

QCoro::Task<QString> AppDeviceInfoService::deviceId()
{
    co_return co_await deviceIdFlight().run(loadDeviceId);
}

QCoro::Task<AppRequestDeviceInfo> AppDeviceInfoService::requestDeviceInfo()
{
    AppRequestDeviceInfo info;
    info.phoneType = AppPlatform::phoneType();
    info.version = AppPackageInfoService::versionName();
    // Never throws for a missing identifier; the field is then empty and the request can still go
    // out. brand keeps its default, none.
    info.deviceId = co_await deviceId();
    co_return info;
}

QCoro::Task<JudgeAppUpdateParams> AppDeviceInfoService::judgeAppUpdateParams()
{
    // Throws inside the coroutine, so the caller meets AppPackageInfoNotReady when awaiting the
    // task.
    const AppPackageInfo info = AppPackageInfoService::requiredInfo();
    JudgeAppUpdateParams params;
    params.appVersionName = info.version;
    params.appVersionCode = info.buildNumber;
    params.phoneType = AppPlatform::phoneType();
    co_return params;
}

QString AppDeviceInfoService::loginDeviceName(const QString &productName, const QString &computerName)
{
    // trimmed() removes the blank left by a missing part: "Desk" and "PC1" give "Desk PC1", "Desk"
    // and empty text give "Desk".
    return (productName + u' ' + computerName).trimmed();
}

QCoro::Task<QString> AppDeviceInfoService::getLoginDevice()
{
    try {
        co_return loginDeviceName(QSysInfo::prettyProductName(), QSysInfo::machineHostName());
    } catch (...) {
        co_return QString();
    }
}

QCoro::Task<std::optional<QString>> AppDeviceInfoService::deviceInfoJson()
{
    try {
        if (!hasPrivacyConsent())
            co_return std::nullopt;
        platform::Json info = platform::Json::object();
        // Leaves out empty values, so a key that is present has text, and an object without keys
        // means that nothing was reported.
        const auto put = [&info](const char *key, const QString &value) {
            if (!value.isEmpty())
                info[key] = value.toStdString();
        };
        put("productName", QSysInfo::prettyProductName());
        put("productType", QSysInfo::productType());
        put("productVersion", QSysInfo::productVersion());
        put("kernelType", QSysInfo::kernelType());
        put("kernelVersion", QSysInfo::kernelVersion());
        put("cpuArchitecture", QSysInfo::currentCpuArchitecture());
        put("computerName", QSysInfo::machineHostName());
        if (info.empty())
            co_return std::nullopt;
        co_return QString::fromStdString(info.dump());
    } catch (...) {
        co_return std::nullopt;
    }
}

} // namespace movra::core
