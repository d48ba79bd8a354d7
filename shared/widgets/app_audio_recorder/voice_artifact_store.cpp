/*
 * Holds accepted recordings by path and deletes them through the file store, together on dispose
 * or singly when they arrive later.
 */
#include "shared/widgets/app_audio_recorder/voice_artifact_store.h"

#include "platform/async/async.h"
#include "vanto_audio/src/recording/voice_recording_file_store.h"

#include <vector>

namespace movra::shared {

namespace {

QCoro::Task<void> removeRetainedRecording(std::shared_ptr<vanto_audio::VoiceRecordingFileStore> files, QString path)
{
    // Swallows each failure, so one undeletable file does not stop the others.
    try {
        co_await files->remove(std::move(path));
    } catch (...) {
    }
}

} // namespace

VoiceArtifactStore::VoiceArtifactStore(std::shared_ptr<vanto_audio::VoiceRecordingFileStore> files)
    : files_(std::move(files))
{
}

void VoiceArtifactStore::retain(vanto_audio::RecordedArtifact artifact)
{
    if (disposed_) {
        removeRetainedRecording(files_, artifact.path); // runs on by itself
        return;
    }
    QString path = artifact.path;
    // Retaining the same path again replaces its entry, so it is deleted once.
    retained_.insert_or_assign(std::move(path), std::move(artifact));
}

QCoro::Task<void> VoiceArtifactStore::dispose()
{
    if (disposed_)
        co_return;
    disposed_ = true;
    // Locals carry the work across suspensions, so the removals do not depend on members.
    const auto files = files_;
    std::vector<QCoro::Task<void>> removals;
    for (const auto &[path, artifact] : std::exchange(retained_, {}))
        removals.push_back(removeRetainedRecording(files, path));
    // QCoro tasks start when created; this loop only waits for them.
    for (auto &removal : removals)
        co_await std::move(removal);
}

} // namespace movra::shared
