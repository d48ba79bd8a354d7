#pragma once

// Carries the login session of an earlier generation of the application
// into the preferences once, at start-up, before the secure token store is
// initialised; then asks the platform to clear the old stores. Active only
// on the phone platforms: here isSupportedPlatform() is false and migrate()
// returns at once without reading, writing or clearing anything. Nothing of
// it ever fails start-up: failures are logged and retried at the next start.

#include "core/migration/uni_app_auth_values.h"

#include <qcoro/qcorotask.h>

#include <optional>

namespace movra::platform {
class Messenger;
}

namespace movra::core {

class UniAppAuthMigration
{
public:
    static constexpr const char *kChannel = "movra/uniapp_auth_migration";
    static constexpr const char *kCompletedKey = "uniapp_auth_migration_completed";
    static constexpr const char *kCleanupCompletedKey = "uniapp_auth_migration_cleanup_completed";

    struct Options
    {
        // Whether this platform keeps legacy stores; none: the build's answer.
        std::optional<bool> phonePlatform;
        // Where the platform side answers; must outlive the migration.
        platform::Messenger *messenger = nullptr;
    };

    UniAppAuthMigration();
    explicit UniAppAuthMigration(Options options);

    // The phone platforms only; false in this build.
    static bool isSupportedPlatform();

    // Never fails.
    QCoro::Task<void> migrate();

private:
    QCoro::Task<platform::Json> ask(const char *method);
    QCoro::Task<std::optional<MigratedValues>> readLegacyValues();
    void writeValues(const MigratedValues &values);
    void discardPartialValues(const MigratedValues &values);
    QCoro::Task<void> cleanupLegacyStorage();

    bool phonePlatform_;
    platform::Messenger *messenger_;
};

} // namespace movra::core
