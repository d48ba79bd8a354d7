#pragma once

// Between the audio runtime and the system audio session: configures and
// activates the session before each use (8 s limit, with the caller's
// currency check) and turns system signals and the application lifecycle
// into one stream of SystemAudioEvent signals, delivered at once.

#include "platform/async/clock.h"

#include <QObject>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace movra::platform {
class AppLifecycle;
}

namespace movra::vanto_audio {

enum class SystemAudioUse { playback, recording };
enum class SystemAudioEvent { availability, interruption, becomingNoisy, mediaReset };

const char *toText(SystemAudioEvent event);

// The system audio-session service. The desktop one keeps the configuration
// without applying it, grants every activation and raises no interruption,
// noisy or media-services events.
class AudioSessionPlatformAdapter : public QObject
{
    Q_OBJECT

public:
    enum class Configuration { none, speech, recording };

    virtual QCoro::Task<void> configureForSpeech();
    virtual QCoro::Task<void> configureForRecording();
    // Whether the system granted the session.
    virtual QCoro::Task<bool> activate();

    Configuration configuration() const { return configuration_; }

signals:
    void interruptionBegins(bool begins);
    void becomingNoisy();
    // Whether the system audio is available (after a reset of its services).
    void mediaServicesChanged(bool available);

protected:
    Configuration configuration_ = Configuration::none;
};

class SystemAudioAdapter : public QObject
{
    Q_OBJECT

public:
    static constexpr platform::Millis kConfigurationLimit{8'000};

    // `lifecycle` defaults to the process-wide AppLifecycle.
    explicit SystemAudioAdapter(std::shared_ptr<AudioSessionPlatformAdapter> platform,
                                bool observeAppLifecycle = true, platform::AppLifecycle *lifecycle = nullptr);
    ~SystemAudioAdapter() override;

    // The adapter of the stand-alone runtime: a desktop platform adapter,
    // lifecycle observation on.
    static std::shared_ptr<SystemAudioAdapter> instance();

    // Once: listens to the platform adapter and, when observing, to the
    // lifecycle; emits availability.
    QCoro::Task<void> initialize();
    // Configures and activates the session for the use. Throws
    // std::runtime_error "Audio request is no longer active" or "System
    // audio session activation was denied", or platform::TimeoutError.
    QCoro::Task<void> prepareForUse(SystemAudioUse use, std::function<bool()> isCurrent);
    // Completes at once in this build.
    QCoro::Task<void> prewarmRecording();

    void didChangeAppLifecycleState(bool resumed);

    bool isForeground() const { return foreground_; }
    bool isAvailable() const { return available_; }
    bool isUsable() const { return foreground_ && available_; }
    int configuringCount() const { return configuring_; }
    AudioSessionPlatformAdapter &platformAdapter() const { return *platform_; }

signals:
    void systemEvent(movra::vanto_audio::SystemAudioEvent event);

private:
    enum class StopTrigger { interruption, becomingNoisy, appLifecycle };
    void requestStop(StopTrigger trigger);
    static QCoro::Task<void> configureAndActivate(std::shared_ptr<AudioSessionPlatformAdapter> platform,
                                                  SystemAudioUse use, std::function<bool()> stillCurrent);

    std::shared_ptr<AudioSessionPlatformAdapter> platform_;
    platform::AppLifecycle *lifecycle_;
    bool observeAppLifecycle_;
    bool foreground_ = true;
    bool available_ = true;
    bool initialized_ = false;
    int configuring_ = 0;
};

} // namespace movra::vanto_audio
