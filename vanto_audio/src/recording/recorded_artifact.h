#pragma once

// A finished recording as the coordinator's stop hands it back: the final
// file (MP3 or WAV) with what was asked, what the platform applied and what
// was measured.

#include "platform/async/clock.h"
#include "vanto_audio/src/recording/recorder_backend.h"
#include "vanto_audio/src/wav/audio_file_info.h"

#include <QString>

#include <optional>

namespace movra::vanto_audio {

struct RecordedArtifact
{
    QString path;
    int sampleRate = 16'000;
    int channels = 1;
    // From the confirmed start to the stop call.
    platform::Millis duration{0};
    AudioFileInfo audioInfo;
    std::optional<int> requestedSampleRate;
    std::optional<int> requestedChannels;
    std::optional<int> negotiatedSampleRate;
    std::optional<int> negotiatedChannels;
    // Highest level reading, raised by the normalisation gain (at most 0).
    std::optional<double> peakDbfs;
    // Peak of the normalised samples.
    std::optional<double> measuredPeakDbfs;
    int amplitudeSampleCount = 0;
    std::optional<AndroidAudioSource> audioSource;

    // The lower-cased text after the path's last ".".
    QString fileFormat() const;

    bool operator==(const RecordedArtifact &) const = default;
};

} // namespace movra::vanto_audio
