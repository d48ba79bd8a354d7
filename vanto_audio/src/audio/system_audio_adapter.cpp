/*
 * Prepares the audio session before a use and turns platform and lifecycle signals into
 * systemEvent emissions. prepareForUse first runs initialize, which connects those signals, then
 * configures and activates the platform adapter under a time limit. The foreground_ and available_
 * flags, updated by the signals, decide through isUsable whether a request may go on. The
 * configuring_ count, raised while a request runs, mutes interruptions.
 */
#include "vanto_audio/src/audio/system_audio_adapter.h"

#include "platform/async/async.h"
#include "platform/router/app_lifecycle.h"

#include <QPointer>

#include <stdexcept>

namespace movra::vanto_audio {

const char *toText(SystemAudioEvent event)
{
    switch (event) {
    case SystemAudioEvent::availability: return "SystemAudioEvent.availability";
    case SystemAudioEvent::interruption: return "SystemAudioEvent.interruption";
    case SystemAudioEvent::becomingNoisy: return "SystemAudioEvent.becomingNoisy";
    case SystemAudioEvent::mediaReset: return "SystemAudioEvent.mediaReset";
    }
    return "SystemAudioEvent.unknown";
}

QCoro::Task<void> AudioSessionPlatformAdapter::configureForSpeech()
{
    configuration_ = Configuration::speech;
    co_return;
}

QCoro::Task<void> AudioSessionPlatformAdapter::configureForRecording()
{
    configuration_ = Configuration::recording;
    co_return;
}

QCoro::Task<bool> AudioSessionPlatformAdapter::activate()
{
    co_return true;
}

SystemAudioAdapter::SystemAudioAdapter(std::shared_ptr<AudioSessionPlatformAdapter> platform,
                                       bool observeAppLifecycle, platform::AppLifecycle *lifecycle)
    : platform_(std::move(platform)), lifecycle_(lifecycle), observeAppLifecycle_(observeAppLifecycle)
{
}

SystemAudioAdapter::~SystemAudioAdapter() = default;

std::shared_ptr<SystemAudioAdapter> SystemAudioAdapter::instance()
{
    static const auto adapter =
        std::make_shared<SystemAudioAdapter>(std::make_shared<AudioSessionPlatformAdapter>(), true);
    return adapter;
}

QCoro::Task<void> SystemAudioAdapter::initialize()
{
    if (initialized_)
        co_return;
    // Set before connecting, so that a repeated call neither connects the signals twice nor emits
    // availability again.
    initialized_ = true;
    connect(platform_.get(), &AudioSessionPlatformAdapter::interruptionBegins, this, [this](bool begins) {
        if (begins)
            requestStop(StopTrigger::interruption);
    });
    connect(platform_.get(), &AudioSessionPlatformAdapter::becomingNoisy, this,
            [this] { requestStop(StopTrigger::becomingNoisy); });
    connect(platform_.get(), &AudioSessionPlatformAdapter::mediaServicesChanged, this, [this](bool available) {
        available_ = available;
        emit systemEvent(SystemAudioEvent::mediaReset);
    });
    if (observeAppLifecycle_) {
        platform::AppLifecycle &lifecycle = lifecycle_ ? *lifecycle_ : platform::AppLifecycle::instance();
        connect(&lifecycle, &platform::AppLifecycle::resumedChanged, this,
                &SystemAudioAdapter::didChangeAppLifecycleState);
        // foreground_ starts as true, so an application that is already in the background has to
        // be noticed here, not at its next change.
        foreground_ = lifecycle.isResumed();
    }
    emit systemEvent(SystemAudioEvent::availability);
}

void SystemAudioAdapter::requestStop(StopTrigger trigger)
{
    // Configuring the session can itself raise an interruption on some systems.
    if (trigger == StopTrigger::interruption && configuring_ > 0)
        return;
    // A lifecycle stop also goes out as an interruption, but unlike a platform interruption it is
    // not held back while a configuration runs.
    emit systemEvent(trigger == StopTrigger::becomingNoisy ? SystemAudioEvent::becomingNoisy
                                                           : SystemAudioEvent::interruption);
}

void SystemAudioAdapter::didChangeAppLifecycleState(bool resumed)
{
    const bool was = foreground_;
    // Updated before the signals go out, so that a directly connected listener asking isUsable
    // sees the new state. Leaving the foreground emits interruption, then availability; resuming
    // emits availability alone.
    foreground_ = resumed;
    if (was && !resumed)
        requestStop(StopTrigger::appLifecycle);
    emit systemEvent(SystemAudioEvent::availability);
}

namespace {

std::runtime_error audioRequestNoLongerActive()
{
    return std::runtime_error("Audio request is no longer active");
}

} // namespace

// Static, and holding its own share of the platform adapter, so it touches no member and can
// finish after the SystemAudioAdapter is destroyed. The request is checked again after each wait:
// one overtaken during configuration never activates the session, and one overtaken during
// activation still fails.
QCoro::Task<void> SystemAudioAdapter::configureAndActivate(std::shared_ptr<AudioSessionPlatformAdapter> platform,
                                                           SystemAudioUse use, std::function<bool()> stillCurrent)
{
    if (use == SystemAudioUse::recording)
        co_await platform->configureForRecording();
    else
        co_await platform->configureForSpeech();
    if (!stillCurrent())
        throw audioRequestNoLongerActive();
    const bool granted = co_await platform->activate();
    if (!granted)
        throw std::runtime_error("System audio session activation was denied");
    if (!stillCurrent())
        throw audioRequestNoLongerActive();
}

QCoro::Task<void> SystemAudioAdapter::prepareForUse(SystemAudioUse use, std::function<bool()> isCurrent)
{
    QPointer<SystemAudioAdapter> self(this);
    co_await initialize();
    if (!self)
        throw audioRequestNoLongerActive();
    // Shared with every copy of stillCurrent: once it is set, work that outlives the time limit
    // fails at its next check instead of activating the session late.
    auto settled = std::make_shared<bool>(false);
    auto stillCurrent = [self, settled, isCurrent] {
        return !*settled && self && self->isUsable() && (!isCurrent || isCurrent());
    };
    if (!stillCurrent())
        throw audioRequestNoLongerActive();
    ++configuring_;
    // Held back until the clean-up below has run, so that success, failure and timeout all end the
    // request and lower configuring_ alike.
    std::exception_ptr error;
    try {
        co_await platform::withTimeout(configureAndActivate(platform_, use, stillCurrent), kConfigurationLimit);
    } catch (...) {
        error = std::current_exception();
    }
    *settled = true;
    // The adapter may have been destroyed during the wait, so its count is reached through self.
    if (self && self->configuring_ > 0)
        --self->configuring_;
    if (error)
        std::rethrow_exception(error);
}

QCoro::Task<void> SystemAudioAdapter::prewarmRecording()
{
    co_return;
}

} // namespace movra::vanto_audio

#include "moc_system_audio_adapter.cpp"
