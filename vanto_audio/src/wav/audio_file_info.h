#pragma once

// What a recording's header says (vanto_audio/src/wav/audio_file_info.h).
// `AudioFileInfo::read(path)` (asynchronous, on a worker) and
// `AudioFileInfo::fromBytes(bytes)` tell the container (WAV or MP3), sample
// rate, channel count and, for WAV, bits per sample, with source `container`;
// they never fail and give the empty info for anything unreadable.
// `withFallback` fills missing values from another source (the device, the
// request, an estimate) and `copyWith` relabels the source.
// `audioContainerName` and `audioInfoSourceName` give lower-case names.

#include <qcoro/qcorotask.h>

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace movra::vanto_audio {

enum class AudioContainer { wav, mp3, unknown };

// Where the values of an AudioFileInfo came from.
enum class AudioInfoSource { container, device, estimated, request, unverified, unknown };

QString audioContainerName(AudioContainer container);
QString audioInfoSourceName(AudioInfoSource source);

// The empty info has container unknown, no numbers and source unknown.
struct AudioFileInfo
{
    AudioContainer container = AudioContainer::unknown;
    std::optional<int> sampleRate;
    std::optional<int> channelCount;
    std::optional<int> bitsPerSample;
    AudioInfoSource source = AudioInfoSource::unknown;

    // Reads the header of a file on a worker (the first 256 KiB; an MP3
    // without a frame there is read whole up to 8 MiB). Never fails: an
    // unreadable or unrecognised file gives the empty info.
    static QCoro::Task<AudioFileInfo> read(QString path);
    static AudioFileInfo fromBytes(QByteArrayView bytes);

    // Fills each absent value with its fallback (which may be absent too);
    // the source becomes `fallbackSource` when anything was filled.
    AudioFileInfo withFallback(std::optional<int> fallbackBitsPerSample, std::optional<int> fallbackChannelCount,
                               std::optional<int> fallbackSampleRate, AudioInfoSource fallbackSource) const;
    AudioFileInfo copyWith(AudioInfoSource newSource) const;

    bool operator==(const AudioFileInfo &) const = default;
};

} // namespace movra::vanto_audio
