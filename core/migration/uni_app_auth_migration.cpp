/*
 * Moves a login session from the old stores into the preferences, then asks the platform to clear
 * those stores. Legacy data is fetched over a method channel, converted by UniAppAuthValues,
 * written key by key and sealed with a completion flag. A failure on the way removes what was
 * written, except the device identifier, and leaves the flag unset, so the next start tries again.
 * Cleanup comes last and has its own flag, so it can be repeated without migrating twice.
 */
#include "core/migration/uni_app_auth_migration.h"

#include "core/config/app_config.h"
#include "core/device/app_platform.h"
#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/storage/app_storage.h"
#include "core/user/user_storage.h"
#include "platform/channels/method_channel.h"

#include <stdexcept>

namespace movra::core {

namespace {

void log(const QString &line)
{
    AppLog::info(QStringLiteral("[UniAppMigration] ") + line);
}

// A preference write that must be confirmed.
void requireWritten(bool written)
{
    // A refused write becomes an exception, so it ends in the same handler as a failed read and
    // triggers the same rollback.
    if (!written)
        throw std::logic_error("用户数据迁移写入失败");
}

void requireStorage()
{
    if (!AppStorage::isInitialized())
        throw std::logic_error("AppStorage 未初始化：请在启动流程中 await AppStorage.init()");
}

} // namespace

UniAppAuthMigration::UniAppAuthMigration() : UniAppAuthMigration(Options{}) {}

UniAppAuthMigration::UniAppAuthMigration(Options options)
    : phonePlatform_(options.phonePlatform.value_or(isSupportedPlatform())), messenger_(options.messenger)
{
}

bool UniAppAuthMigration::isSupportedPlatform()
{
    return !AppPlatform::isDesktop();
}

// Gives the platform's answer to one method, or throws. A null messenger and an unimplemented
// method raise the same "no answer" error, so callers need only one failure path.
QCoro::Task<platform::Json> UniAppAuthMigration::ask(const char *method)
{
    if (!messenger_)
        throw std::runtime_error(std::string("no answer to ") + method);
    const platform::MethodChannel channel(*messenger_, kChannel);
    const platform::MethodResponse response = co_await channel.invoke(method);
    if (response.isNotImplemented())
        throw std::runtime_error(std::string("no answer to ") + method);
    if (response.isError())
        throw std::runtime_error(std::string(method) + " failed: " + response.error().message);
    co_return response.value();
}

QCoro::Task<void> UniAppAuthMigration::migrate()
{
    if (!phonePlatform_)
        co_return;

    // An unreadable flag counts as not completed. Uninitialised storage then throws again inside
    // the try below, where the failure is logged.
    bool completed = false;
    try {
        requireStorage();
        completed = AppStorage::getBool(QString::fromLatin1(kCompletedKey)).value_or(false);
    } catch (const std::exception &) {
        completed = false;
    }

    if (!completed) {
        log(QStringLiteral("开始检查：平台 %1，环境 %2").arg(AppPlatform::platformName(), appEnvText(AppConfig::env())));
        // Declared outside the try so that the handler can tell a failed read, which wrote
        // nothing, from a failure after conversion, which may have left some keys behind.
        std::optional<MigratedValues> values;
        try {
            requireStorage();
            if (UserStorage::hasToken()) {
                log(QStringLiteral("跳过：已存在登录凭证，旧存储保留"));
                // Leaves before the completion flag and the cleanup: an existing login wins, the
                // old stores stay as they are, and the check runs again at the next start.
                co_return;
            }
            values = co_await readLegacyValues();
            if (!values) {
                log(QStringLiteral("结束：旧存储中无登录会话"));
            } else {
                writeValues(*values);
                log(QStringLiteral("迁移成功：用户数据和登录凭证已保存"));
            }
            // Set after the values, and also when no session was found, so the old stores are not
            // read again. If this write is refused, the values just written are rolled back too.
            requireWritten(AppStorage::setBool(QString::fromLatin1(kCompletedKey), true));
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            if (values)
                discardPartialValues(*values);
            AppLog::warning(QStringLiteral("[UniAppMigration] 迁移失败：") + errorTypeName(error)
                            + QStringLiteral("，源存储保留，下次启动重试"));
            co_return;
        }
    }
    // Reached when the migration completed now or at an earlier start, which is how a cleanup that
    // failed before gets another try.
    co_await cleanupLegacyStorage();
}

QCoro::Task<std::optional<MigratedValues>> UniAppAuthMigration::readLegacyValues()
{
    const platform::Json deviceIdAnswer = co_await ask("readDeviceId");
    std::optional<QString> deviceId;
    // A missing, empty or non-text identifier becomes none. That is not yet an error: convert()
    // objects only if a session is found that needs it.
    if (deviceIdAnswer.is_string() && !deviceIdAnswer.get<std::string>().empty())
        deviceId = QString::fromStdString(deviceIdAnswer.get<std::string>());
    log(QStringLiteral("旧版设备标识：") + (deviceId ? QStringLiteral("已读取（值隐藏）") : QStringLiteral("未找到")));

    const struct
    {
        const char *method;
        QString label;
    } sources[] = {
        {"readPreferences", QStringLiteral("旧 SP")},
        {"readDatabase", QStringLiteral("SQLite DCStorage")},
    };
    // A failing source does not stop the next one from being tried. If preferences fail but the
    // database holds a session, that session is used; if the database holds none, the failure is
    // rethrown, so the migration is not marked complete on an incomplete search.
    std::exception_ptr lastFailure;
    for (const auto &source : sources) {
        log(QStringLiteral("读取 ") + source.label);
        try {
            const platform::Json answer = co_await ask(source.method);
            // Null means the platform gave no result, which differs from an empty object, the
            // answer of a store without a session.
            if (answer.is_null())
                throw LegacyFormatError(QStringLiteral("旧存储未返回读取结果"));
            log(source.label + QStringLiteral(" 字段数：%1").arg(answer.is_object() ? answer.size() : 0));
            std::optional<MigratedValues> values = UniAppAuthValues::convert(answer, deviceId);
            if (values) {
                log(QStringLiteral("采用 ") + source.label + QStringLiteral(" 的完整会话"));
                co_return values;
            }
            log(source.label + QStringLiteral(" 无登录会话"));
        } catch (...) {
            lastFailure = std::current_exception();
            log(source.label + QStringLiteral(" 读取或转换失败：") + errorTypeName(lastFailure));
        }
    }
    if (lastFailure)
        std::rethrow_exception(lastFailure);
    co_return std::nullopt;
}

void UniAppAuthMigration::writeValues(const MigratedValues &values)
{
    requireStorage();
    // Stops at the first refused write; the keys already written are left to discardPartialValues.
    // The log gets the key and type but not the value.
    for (const auto &[key, value] : values) {
        bool written = false;
        QString typeName;
        if (const QString *text = std::get_if<QString>(&value)) {
            written = AppStorage::setString(key, *text);
            typeName = QStringLiteral("String");
        } else if (const qint64 *integer = std::get_if<qint64>(&value)) {
            written = AppStorage::setInt(key, *integer);
            typeName = QStringLiteral("int");
        } else {
            written = AppStorage::remove(key);
            typeName = QStringLiteral("null（移除）");
        }
        requireWritten(written);
        log(QStringLiteral("写入 ") + key + QStringLiteral("：") + typeName);
    }
}

void UniAppAuthMigration::discardPartialValues(const MigratedValues &values)
{
    // The two token keys are removed first, then the remaining migrated keys without repeating
    // them. The old device identifier is kept.
    QStringList keys{QStringLiteral("auth_token"), QStringLiteral("user_token")};
    for (const auto &entry : values) {
        if (entry.first != QLatin1String("legacy_uniapp_device_id") && !keys.contains(entry.first))
            keys << entry.first;
    }
    for (const QString &key : keys) {
        // Each removal has its own try, so one that throws does not keep the later keys from being
        // removed.
        try {
            AppStorage::remove(key);
        } catch (...) {
            log(QStringLiteral("回滚 ") + key + QStringLiteral(" 失败：") + errorTypeName(std::current_exception()));
        }
    }
}

QCoro::Task<void> UniAppAuthMigration::cleanupLegacyStorage()
{
    try {
        requireStorage();
        if (AppStorage::getBool(QString::fromLatin1(kCleanupCompletedKey)).value_or(false))
            co_return;
        // The flag follows the platform's answer. If the clearing succeeds but the flag write is
        // refused, the platform is asked to clear again at the next start.
        co_await ask("clearLegacyStorage");
        requireWritten(AppStorage::setBool(QString::fromLatin1(kCleanupCompletedKey), true));
        log(QStringLiteral("旧数据已清理，迁移数据和设备标识保留"));
    } catch (...) {
        log(QStringLiteral("旧数据清理失败：") + errorTypeName(std::current_exception())
            + QStringLiteral("，下次启动重试"));
    }
}

} // namespace movra::core
