#pragma once

// The accepted recordings of one recorder control: kept until the control
// goes away, then deleted together. Once disposed it deletes what it is
// handed at once.

#include "vanto_audio/src/recording/recorded_artifact.h"

#include <qcoro/qcorotask.h>

#include <map>
#include <memory>

namespace movra::vanto_audio {
class VoiceRecordingFileStore;
}

namespace movra::shared {

class VoiceArtifactStore
{
public:
    explicit VoiceArtifactStore(std::shared_ptr<vanto_audio::VoiceRecordingFileStore> files);

    void retain(vanto_audio::RecordedArtifact artifact);
    // Once only: deletes every retained file (errors ignored).
    QCoro::Task<void> dispose();

    int retainedCount() const { return int(retained_.size()); }
    bool isDisposed() const { return disposed_; }

private:
    std::shared_ptr<vanto_audio::VoiceRecordingFileStore> files_;
    std::map<QString, vanto_audio::RecordedArtifact> retained_;
    bool disposed_ = false;
};

} // namespace movra::shared
