#pragma once

// Mono MP3 from a finished 16-bit PCM WAV recording
// (vanto_audio/src/wav/wav_mp3_encoder.h).
// `WavMp3Encoder().encode(wavPath, kbps)` writes the MP3 beside the WAV
// (same name, ".mp3") and gives its path: the channels are mixed to mono,
// resampled to the nearest MP3 rate when needed, and fed to LAME on a worker
// in chunks of 4096 samples. Failures are AudioFormatError (the Chinese
// messages of the layout checks, "WAV 文件路径无效", "MP3 文件为空"),
// Mp3EncoderError (LAME) or WavFileError; no partial MP3 is left behind.
// The steps are public for their callers and tests: `layoutOfWavBytes`,
// `mp3PathFor`, `monoFrames`, `nearestSupportedSampleRate`, `resample`,
// `encodeToMp3`.

#include "vanto_audio/src/wav/mp3_sample_stream.h"

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace movra::vanto_audio {

// What encoding needs from a WAV file.
struct Pcm16WavLayout
{
    int sampleRate = 0;      // 8000..96000
    int channels = 0;        // 1..8
    qsizetype dataOffset = 0; // of the "data" body within the bytes
    quint32 dataSize = 0;    // as the "data" chunk states it

    int frameBytes() const { return channels * 2; }
    bool operator==(const Pcm16WavLayout &) const = default;
};

class WavMp3Encoder
{
public:
    // Makes the MP3 encoder of one recording: mono, `sampleRate` in and out.
    using StreamFactory = std::function<std::unique_ptr<Mp3SampleStream>(int sampleRate, int kbps)>;

    static constexpr int kChunkSamples = 4096;

    // LAME.
    WavMp3Encoder();
    explicit WavMp3Encoder(StreamFactory factory);

    // The MP3 path; the WAV file stays.
    QCoro::Task<QString> encode(QString wavPath, int kbps) const;
    // Encodes the layout's samples into mp3Path (an existing file is
    // replaced); on failure nothing is left at mp3Path.
    QCoro::Task<void> encodeToMp3(int kbps, QByteArray wavBytes, Pcm16WavLayout layout, QString mp3Path) const;

    // Throws AudioFormatError with the message of the first failing check.
    static Pcm16WavLayout layoutOfWavBytes(QByteArrayView bytes);
    // A final ".wav" (any case) replaced by ".mp3"; AudioFormatError otherwise.
    static QString mp3PathFor(const QString &wavPath);
    // One sample per whole frame: the channels' mean, rounded half away from zero.
    static std::vector<qint16> monoFrames(QByteArrayView bytes, const Pcm16WavLayout &layout);
    // The closest MPEG-1, -2 or -2.5 rate (8000..48000); a tie goes to the lower.
    static int nearestSupportedSampleRate(int sampleRate);
    // Linear interpolation from `fromRate` to `toRate`.
    static std::vector<qint16> resample(const std::vector<qint16> &samples, int fromRate, int toRate);

private:
    StreamFactory factory_;
};

} // namespace movra::vanto_audio
