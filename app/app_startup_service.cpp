/*
 * Runs the consent-bound part of start-up as one coroutine: the token store, the SDKs and the
 * audio runtime, each awaited before the next begins. The provider builds the shared service from
 * its ref, which the service later passes on to the SDK initialiser.
 */
#include "app/app_startup_service.h"

#include "app/privacy_consent.h"
#include "app/sdk_initializer.h"
#include "app/startup_probe.h"

#include "core/storage/secure_token_store.h"
#include "vanto_audio/src/scope/app_audio_runtime.h"

#include <stdexcept>

namespace movra::app {

const platform::Provider<AppStartupServicePtr> appStartupServiceProvider{
    [](platform::Ref &ref) { return std::make_shared<AppStartupService>(ref); },
    {.name = "appStartupServiceProvider"}};

AppStartupService::~AppStartupService() = default;

QCoro::Task<void> AppStartupService::initialize()
{
    // Checked before a service is touched. The throw happens inside a coroutine, so it reaches the
    // caller when the task is awaited.
    if (!PrivacyConsent::agreed())
        throw std::logic_error("Privacy agreement is required before app startup");
    // The legacy login migration and the back-action declaration only act
    // on phones.
    co_await core::SecureTokenStore::init();
    qCDebug(lcStartup, "token store ready");
    co_await SdkInitializer::instance().initializeAll(ref_);
    qCDebug(lcStartup, "SDKs ready");
    auto audio = vanto_audio::AppAudioRuntime::instance();
    co_await audio->initialize();
}

} // namespace movra::app
