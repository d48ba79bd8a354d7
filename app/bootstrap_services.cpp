/*
 * Wires the modules to one another for start-up: error hooks feed the error reporter, audio logs
 * feed the application log, chosen voice events feed analytics, and the keyboard asks the
 * handwriting module what it supports. The links are callbacks installed here, so they take effect
 * only once their step has run. The remaining steps mostly forward to a single service, some as
 * coroutines so that the caller can await them.
 */
#include "app/bootstrap_services.h"

#include "app/error_hooks.h"
#include "app/privacy_consent.h"
#include "shared/widgets/loading_overlay.h"

#include "core/database/database_factory_selector.h"
#include "core/layout/device_orientation.h"
#include "core/logger/app_error_reporter.h"
#include "core/logger/app_log.h"
#include "core/logger/umeng_service.h"
#include "core/settings/app_settings_storage.h"
#include "core/storage/app_storage.h"
#include "core/storage/secure_token_store.h"
#include "core/device/app_package_info_service.h"
#include "vanto_audio/src/audio/audio_cache_service.h"
#include "vanto_audio/src/log/audio_log.h"
#include "vanto_audio/src/telemetry/voice_telemetry.h"
#include "vanto_image/src/cache/vanto_image_cache.h"
#include "core/keyboard/keyboard_capabilities.h"
#include "core/video/video_backend.h"
#include "vanto_handwriting_keyboard/src/capabilities/handwriting_capabilities.h"

namespace movra::app {

namespace {

// Takes its arguments by value because the sink's references end when the sink returns, while this
// coroutine may still be suspended in the report. No caller awaits the task, so a failure has to
// be dealt with inside.
QCoro::Task<void> forwardTelemetry(QString event, platform::Json properties)
{
    try {
        // A copy: the name is logged when the report fails.
        co_await core::UmengService::instance().reportEvent(event, std::move(properties));
    } catch (...) {
        // Passes through the audio log, and so through the sink set in configureAudioHooks, to end
        // up as an application warning.
        vanto_audio::AudioLog::warning(QStringLiteral("Voice telemetry failed: ") + event);
    }
}

} // namespace

BootstrapServices::~BootstrapServices() = default;

QCoro::Task<void> BootstrapServices::initializePackageInfo()
{
    co_await core::AppPackageInfoService::initialize();
}

void BootstrapServices::installErrorReporters()
{
    ErrorHooks::installReporters([](std::exception_ptr error, const QString &stackTrace, const QString &feature,
                                    const QString &stage, const QString &library) {
        platform::Json context = platform::Json::object();
        // The uncaught handler passes a null QString, which leaves the key out; an empty string
        // that is not null would still be written.
        if (!library.isNull())
            context["library"] = library.toStdString();
        core::AppErrorReporter::report(error, stackTrace, feature, stage, context);
    });
}

void BootstrapServices::startHandwritingProbe()
{
    // Installed before the probe starts. The callback asks isSupported anew on each query, so no
    // answer from before the probe is stored here.
    core::KeyboardCapabilities::setHandwritingSupportedQuery(
        [] { return handwriting::HandwritingCapabilities::isSupported(); });
    handwriting::HandwritingCapabilities::initialize();
}

void BootstrapServices::initializeVideoBackend()
{
    core::VideoBackend::initialize();
}

void BootstrapServices::configureImageMemoryCache()
{
    vanto_image::VantoImageCache::configureMemoryCache();
}

void BootstrapServices::configureAudioHooks()
{
    using vanto_audio::AudioLogLevel;
    vanto_audio::AudioLog::setSink([](AudioLogLevel level, const QString &message, std::exception_ptr error,
                              const QString &stackTrace) {
        // Only the error level carries the exception and stack trace onward; the other three pass
        // just the message.
        switch (level) {
        case AudioLogLevel::debug: core::AppLog::debug(message); break;
        case AudioLogLevel::info: core::AppLog::info(message); break;
        case AudioLogLevel::warning: core::AppLog::warning(message); break;
        case AudioLogLevel::error: core::AppLog::error(message, error, stackTrace); break;
        }
    });
    // Only the two recording events go to analytics.
    vanto_audio::VoiceTelemetry::instance().setSink([](const QString &event, const platform::Json &properties) {
        // The returned task is dropped, so the audio side does not wait for analytics.
        if (event == QLatin1String("voice_recording_rejected") ||
            event == QLatin1String("voice_recording_source_fallback"))
            forwardTelemetry(event, properties);
    });
    // Sign-out empties the downloaded audio.
    vanto_audio::AudioCacheService::registerForSignOut();
}

QCoro::Task<void> BootstrapServices::initializeStorage()
{
    core::AppStorage::init();
    // With consent given, the start-up service reads the login token from
    // the secret store; that read starts now and overlaps the root's build.
    if (PrivacyConsent::agreed())
        core::SecureTokenStore::prefetch();
    // Nothing above is awaited; the co_return makes this a coroutine, so an exception from init
    // arrives through the task and not from the call itself.
    co_return;
}

QCoro::Task<void> BootstrapServices::declareBackHandling()
{
    // Completes at once without doing work, yet can be awaited like the other steps.
    co_return;
}

QCoro::Task<void> BootstrapServices::applyOrientation()
{
    co_await core::applyDeviceOrientation(core::AppSettingsStorage::landscapeEnabled());
}

void BootstrapServices::initializeDatabase()
{
    core::DatabaseFactorySelector::initialize();
}

void BootstrapServices::configureLoadingOverlay()
{
    shared::LoadingOverlay::instance().useBlackModalMask();
}

} // namespace movra::app
