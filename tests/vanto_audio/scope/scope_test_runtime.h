#pragma once

// Runtimes for the scope tests: the engine over fake media players and a
// fake microphone, with a lifecycle of the test's own and a background
// switch that logs what reaches it.

#include "vanto_audio/src/recording/recording_coordinator.h"
#include "vanto_audio/src/scope/app_audio_runtime.h"

#include "platform/router/app_lifecycle.h"
#include "tests/vanto_audio/fake_media_player.h"
#include "tests/vanto_audio/recording/fake_recorder_backend.h"

#include <QStringList>

#include <memory>

namespace movra::vanto_audio::test {

struct ScopeTestEngine
{
    ScopeTestEngine() { script->wav = secondOfWav(10'000); script->effective = RecorderConfig{}; }

    AudioRuntime::Options options()
    {
        AudioRuntime::Options options;
        options.adapter = std::make_shared<SystemAudioAdapter>(std::make_shared<AudioSessionPlatformAdapter>(), false);
        options.playerFactory = [log = log] {
            AudioPlayerService::Options playerOptions;
            playerOptions.player = std::make_unique<FakeMediaPlayer>(log);
            return AudioPlayerService::create(std::move(playerOptions));
        };
        options.recordingCoordinatorFactory = [this] {
            RecordingCoordinator::Options coordinatorOptions;
            coordinatorOptions.backendFactory = recorders.factory();
            coordinatorOptions.fileStore = store;
            return RecordingCoordinator::create(std::move(coordinatorOptions));
        };
        return options;
    }

    std::shared_ptr<FakeMediaPlayer::Log> log = std::make_shared<FakeMediaPlayer::Log>();
    std::shared_ptr<RecorderScript> script = std::make_shared<RecorderScript>();
    std::shared_ptr<FakeFileStore> store = std::make_shared<FakeFileStore>();
    FakeRecorderBackends recorders{script, {}};
};

// A background-mode service: "on"/"off" per switch that reached it.
struct FakeBackgroundService
{
    QStringList switches;
    // Switches to on fail while set.
    bool failOn = false;

    AppAudioRuntime::BackgroundSwitch backgroundSwitch()
    {
        return [this](bool enabled) -> QCoro::Task<void> {
            switches << QString::fromLatin1(enabled ? "on" : "off");
            if (enabled && failOn)
                throw std::runtime_error("service refused");
            co_return;
        };
    }
};

inline AudioRequest scopeTestSentence()
{
    return {FileAudioSource{QStringLiteral("/tmp/sentence.mp3")}, AudioPurpose::sentence};
}

} // namespace movra::vanto_audio::test
