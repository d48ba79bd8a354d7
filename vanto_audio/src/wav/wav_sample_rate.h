#pragma once

// Sample-rate check and repair of 16-bit WAV recordings
// (vanto_audio/src/wav/wav_sample_rate.h).
// `WavSampleRate::estimate` derives a standard rate from the data size and
// the wall-clock duration; `decide` picks the rate to trust (a device report,
// the platform's confirmation, or the estimate); `correctBytes` (in place)
// and `correctFile` (asynchronous, on a worker, atomic rewrite) write the
// decided rate, byte rate and block align into the "fmt " body when the
// header states another rate. Results carry the evidence; a recording
// nothing confirms keeps its header with evidence `unverified`.

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>

namespace movra::vanto_audio {

enum class WavRateEvidence { device, estimated, confirmed, unverified };

QString wavRateEvidenceName(WavRateEvidence evidence);

struct WavRateCorrection
{
    int sampleRate = 0;
    bool changed = false;
    WavRateEvidence evidence = WavRateEvidence::unverified;
    bool operator==(const WavRateCorrection &) const = default;
};

struct WavRateDecision
{
    int sampleRate = 0;
    WavRateEvidence evidence = WavRateEvidence::unverified;
    bool operator==(const WavRateDecision &) const = default;
};

class WavSampleRate
{
public:
    using Duration = std::chrono::microseconds;

    // None when the file is missing or not a 16-bit PCM WAV. Throws
    // WavFileError when it cannot be read or written back.
    static QCoro::Task<std::optional<WavRateCorrection>> correctFile(QString path, bool confirmed,
                                                                     std::optional<int> deviceRate,
                                                                     Duration duration);
    static std::optional<WavRateCorrection> correctBytes(QByteArray &bytes, bool confirmed,
                                                         std::optional<int> deviceRate, Duration duration);

    // A standard rate within 8 % of the observed one; none under 500 ms.
    static std::optional<int> estimate(int bitsPerSample, int channels, qint64 dataSize, Duration duration);
    // The rate to trust for a header rate; none when nothing decides.
    static std::optional<WavRateDecision> decide(int headerRate, bool confirmed, std::optional<int> deviceRate,
                                                 qint64 dataSize, int bitsPerSample, int channels,
                                                 Duration duration);
};

} // namespace movra::vanto_audio
