/*
 * Puts together an AudioRuntime whose player and microphone backends are fakes, passed in through
 * the factories in its options, and hands it back once its initialization has been awaited. The
 * caller shares the log and the file store with the fakes, so a test can inspect both after
 * driving the runtime.
 */
#pragma once

// An audio runtime for the recorder tests: fake players noting into `log`,
// and recordings by the scripted microphones of `recorders` into `store`.

#include "tests/support/await_task.h"
#include "tests/vanto_audio/fake_media_player.h"
#include "tests/vanto_audio/recording/fake_recorder_backend.h"

#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/recording/recording_coordinator.h"

#include <memory>

namespace movra::vanto_audio::test {

inline AudioRuntime::Ptr makeScriptedRecordingRuntime(std::shared_ptr<FakeMediaPlayer::Log> log,
                                                      FakeRecorderBackends &recorders,
                                                      std::shared_ptr<FakeFileStore> store)
{
    AudioRuntime::Options options;
    options.adapter = std::make_shared<SystemAudioAdapter>(std::make_shared<AudioSessionPlatformAdapter>(), false);
    options.playerFactory = [log] {
        AudioPlayerService::Options playerOptions;
        playerOptions.player = std::make_unique<FakeMediaPlayer>(log);
        return AudioPlayerService::create(std::move(playerOptions));
    };
    // `recorders` is captured by reference while `store` is shared, so the FakeRecorderBackends
    // object must still exist whenever this factory is called.
    options.recordingCoordinatorFactory = [&recorders, store] {
        RecordingCoordinator::Options coordinatorOptions;
        coordinatorOptions.backendFactory = recorders.factory();
        coordinatorOptions.fileStore = store;
        return RecordingCoordinator::create(std::move(coordinatorOptions));
    };
    AudioRuntime::Ptr runtime = AudioRuntime::create(std::move(options));
    movra::test::await(runtime->initialize());
    return runtime;
}

} // namespace movra::vanto_audio::test
