/*
 * Decides which sample rate a 16-bit PCM WAV should state and patches its header when that
 * differs. Evidence is tried in a fixed order: a device report in range, then an outside
 * confirmation of the header, then an estimate from data size and elapsed time. The byte-level
 * correction reads the format fields, asks for the decision and leaves the samples alone; the
 * file-level one wraps it on a worker.
 */
#include "vanto_audio/src/wav/wav_sample_rate.h"

#include "platform/async/async.h"
#include "vanto_audio/src/wav/wav_chunks.h"
#include "vanto_audio/src/wav/wav_file_io.h"

#include <QtEndian>

#include <array>
#include <cmath>

namespace movra::vanto_audio {

namespace {

// Must stay in ascending order, because the tie rule in estimate keeps whichever rate comes first.
constexpr std::array<int, 10> kWavStandardRates{8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000, 96000};

} // namespace

QString wavRateEvidenceName(WavRateEvidence evidence)
{
    switch (evidence) {
    case WavRateEvidence::device:
        return QStringLiteral("device");
    case WavRateEvidence::estimated:
        return QStringLiteral("estimated");
    case WavRateEvidence::confirmed:
        return QStringLiteral("confirmed");
    case WavRateEvidence::unverified:
        break;
    }
    return QStringLiteral("unverified");
}

std::optional<int> WavSampleRate::estimate(int bitsPerSample, int channels, qint64 dataSize, Duration duration)
{
    // Keeps the frame size a whole number of bytes above zero, so the division below is defined.
    if (dataSize < 1 || channels < 1 || bitsPerSample < 1 || bitsPerSample % 8 != 0)
        return std::nullopt;
    // Also keeps zero and negative durations out of the division below.
    if (duration < std::chrono::milliseconds(500))
        return std::nullopt;
    const double frameBytes = channels * (bitsPerSample / 8.0);
    // Frames per second, with the duration counted in microseconds: 96000 bytes of 16-bit mono
    // over one second are 48000 frames, hence 48000 Hz.
    const double observed = double(dataSize) / frameBytes * 1'000'000.0 / double(duration.count());
    int nearest = kWavStandardRates.front();
    for (const int rate : kWavStandardRates) {
        if (std::abs(observed - rate) < std::abs(observed - nearest))
            nearest = rate; // strict: on a tie the lower rate stays
    }
    // Relative to the standard rate: an observed 60000 is nearest to 48000 but 25 % away, so it
    // yields no rate.
    const double deviation = std::abs(observed - nearest) / nearest;
    if (!(deviation <= 0.08))
        return std::nullopt;
    return nearest;
}

std::optional<WavRateDecision> WavSampleRate::decide(int headerRate, bool confirmed, std::optional<int> deviceRate,
                                                     qint64 dataSize, int bitsPerSample, int channels,
                                                     Duration duration)
{
    // A report in range wins even over a confirmed header and need not be a standard rate; one out
    // of range is ignored and the next evidence is tried.
    if (deviceRate && *deviceRate >= 8000 && *deviceRate <= 96000)
        return WavRateDecision{*deviceRate, WavRateEvidence::device};
    if (confirmed)
        return WavRateDecision{headerRate, WavRateEvidence::confirmed};
    const auto estimated = estimate(bitsPerSample, channels, dataSize, duration);
    if (!estimated)
        return std::nullopt;
    // An estimate that agrees with the header counts as confirmation of it, not as a mere
    // estimate.
    if (*estimated == headerRate)
        return WavRateDecision{headerRate, WavRateEvidence::confirmed};
    return WavRateDecision{*estimated, WavRateEvidence::estimated};
}

std::optional<WavRateCorrection> WavSampleRate::correctBytes(QByteArray &bytes, bool confirmed,
                                                             std::optional<int> deviceRate, Duration duration)
{
    const auto chunks = Pcm16WavChunks::of(bytes);
    if (!chunks)
        return std::nullopt;
    // Offsets within the format body: channels at 2, sample rate at 4, byte rate at 8, block align
    // at 12, bits per sample at 14.
    const qsizetype format = chunks->format.offset;
    const int channels = WavChunks::u16(bytes, format + 2);
    const int headerRate = int(WavChunks::u32(bytes, format + 4));
    const int bits = WavChunks::u16(bytes, format + 14);
    const auto decision = decide(headerRate, confirmed, deviceRate, chunks->data.size, bits, channels, duration);
    // Still a result, unlike the empty one above, which tells the caller that the bytes are not a
    // 16-bit PCM WAV.
    if (!decision)
        return WavRateCorrection{headerRate, false, WavRateEvidence::unverified};
    // Returns before the mutable access below, so a matching rate leaves every header field as it
    // was.
    if (decision->sampleRate == headerRate)
        return WavRateCorrection{headerRate, false, decision->evidence};
    const int blockAlign = channels * bits / 8;
    // The non-const data() may detach and move the buffer; format is an offset, so it stays valid.
    char *body = bytes.data() + format;
    qToLittleEndian(quint32(decision->sampleRate), body + 4);
    // For 48000 Hz in 16-bit mono the block align is 2 and the byte rate 96000.
    qToLittleEndian(quint32(decision->sampleRate) * quint32(blockAlign), body + 8);
    qToLittleEndian(quint16(blockAlign), body + 12);
    return WavRateCorrection{decision->sampleRate, true, decision->evidence};
}

QCoro::Task<std::optional<WavRateCorrection>> WavSampleRate::correctFile(QString path, bool confirmed,
                                                                         std::optional<int> deviceRate,
                                                                         Duration duration)
{
    auto work = [path = std::move(path), confirmed, deviceRate, duration]() -> std::optional<WavRateCorrection> {
        auto bytes = WavFileIo::readIfExists(path);
        if (!bytes)
            return std::nullopt;
        const auto result = correctBytes(*bytes, confirmed, deviceRate, duration);
        // An unchanged result still reports rate and evidence to the caller, but the file is not
        // rewritten.
        if (result && result->changed)
            WavFileIo::replace(path, *bytes);
        return result;
    };
    co_return co_await platform::runOnWorker(std::move(work));
}

} // namespace movra::vanto_audio
