/*
 * Finds the largest sample of a 16-bit PCM WAV held in memory and scales the samples by one common
 * gain, so that this peak moves towards a target. Both byte-level methods locate the data body
 * through Pcm16WavChunks and share one peak scan. The file-level method runs the in-place change
 * on a worker and writes the file back only when a gain was applied.
 */
#include "vanto_audio/src/wav/wav_recording_normalizer.h"

#include "platform/async/async.h"
#include "vanto_audio/src/wav/wav_chunks.h"
#include "vanto_audio/src/wav/wav_file_io.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace movra::vanto_audio {

namespace {

// Largest sample magnitude of a 16-bit data body (a trailing odd byte is
// ignored); the magnitude of -32768 is 32768.
int normalizerPeakOf(QByteArrayView bytes, const WavChunk &data)
{
    // Clearing the lowest bit rounds the size down to whole samples: a size of 7 gives three
    // samples, and no read crosses the body's stated end.
    const qsizetype end = data.offset + qsizetype(data.size & ~quint32(1));
    int peak = 0;
    for (qsizetype i = data.offset; i < end; i += 2)
        peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(bytes.data() + i))));
    return peak;
}

} // namespace

std::optional<double> WavRecordingNormalizer::peakDecibelsOfWavBytes(QByteArrayView bytes)
{
    const auto chunks = Pcm16WavChunks::of(bytes);
    if (!chunks || chunks->data.size < 2)
        return std::nullopt;
    const int peak = normalizerPeakOf(bytes, chunks->data);
    // log10 of zero is minus infinity, so silence gets a fixed floor instead.
    if (peak == 0)
        return -160.0;
    // Full scale is 32768 here, so a peak of 32768 gives 0 dBFS and 16384 about -6.02.
    return 20.0 * std::log10(peak / 32768.0);
}

std::optional<RecordingNormalizationResult> WavRecordingNormalizer::normalizeBytes(QByteArray &bytes) const
{
    const auto chunks = Pcm16WavChunks::of(bytes);
    if (!chunks)
        return std::nullopt;
    const int peak = normalizerPeakOf(bytes, chunks->data);
    // Covers an empty data body as well as silence, and keeps zero out of the division below.
    if (peak == 0)
        return std::nullopt;
    const double target = std::round(std::clamp(targetPeak_, 0.01, 1.0) * 32767.0);
    if (peak >= target)
        return std::nullopt;
    // With the default settings a peak of 10000 gets 26869 / 10000 = 2.6869, while a peak of 1000
    // would need 26.869 and is held to 6.0, ending at 6000.
    const double gain = std::min(target / peak, maxGain_);
    if (gain <= 1.01)
        return std::nullopt;
    char *samples = bytes.data(); // detaches once, before the loop
    const qsizetype end = chunks->data.offset + qsizetype(chunks->data.size & ~quint32(1));
    for (qsizetype i = chunks->data.offset; i < end; i += 2) {
        const double scaled = std::round(qFromLittleEndian<qint16>(samples + i) * gain);
        qToLittleEndian(qint16(std::clamp(scaled, -32768.0, 32767.0)), samples + i);
    }
    return RecordingNormalizationResult{gain};
}

QCoro::Task<std::optional<RecordingNormalizationResult>> WavRecordingNormalizer::normalizeWav(QString path) const
{
    auto work = [normalizer = *this, path = std::move(path)]() -> std::optional<RecordingNormalizationResult> {
        auto bytes = WavFileIo::readIfExists(path);
        if (!bytes)
            return std::nullopt;
        const auto result = normalizer.normalizeBytes(*bytes);
        if (result)
            WavFileIo::replace(path, *bytes);
        return result;
    };
    co_return co_await platform::runOnWorker(std::move(work));
}

} // namespace movra::vanto_audio
