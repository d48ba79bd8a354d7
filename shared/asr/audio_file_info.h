#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace movra::shared {

enum class AudioContainer { wav, mp3, unknown };

QString audioContainerName(AudioContainer container);

// What a recording's header says: container, sample rate, channel count and,
// for WAV, bits per sample. The empty info has container unknown.
struct AudioFileInfo
{
    AudioContainer container = AudioContainer::unknown;
    std::optional<int> sampleRate;
    std::optional<int> channelCount;
    std::optional<int> bitsPerSample;

    // Reads the header of a file on a worker (the first 256 KiB; an MP3
    // without a frame there is read whole up to 8 MiB). Never fails: an
    // unreadable or unrecognised file gives the empty info.
    static QCoro::Task<AudioFileInfo> read(QString path);
    static AudioFileInfo fromBytes(QByteArrayView bytes);

    bool operator==(const AudioFileInfo &) const = default;
};

} // namespace movra::shared
