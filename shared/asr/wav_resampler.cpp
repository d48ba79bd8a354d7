/*
 * Rebuilds a PCM recording as 16 kHz mono WAV. to16kMono() locates the format and data chunks,
 * averages the channels of each frame into one double, passes the frames to resample() and has
 * writeWav() round them back to 16 bits. Samples keep their 16-bit scale throughout, so nothing is
 * normalised in between.
 */
#include "shared/asr/wav_resampler.h"

#include "vanto_audio/src/wav/wav_chunks.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace movra::shared {

using vanto_audio::WavChunks;

namespace {

void putU16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void putU32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

} // namespace

std::optional<QByteArray> WavResampler::to16kMono(QByteArrayView wav)
{
    const auto chunks = vanto_audio::Pcm16WavChunks::of(wav);
    if (!chunks)
        return std::nullopt;
    const auto *format = &chunks->format;
    const auto *data = &chunks->data;
    const int channels = WavChunks::u16(wav, format->offset + 2);
    const quint32 rate = WavChunks::u32(wav, format->offset + 4);
    // The upper limit on the rate makes the later conversion to int valid.
    if (channels < 1 || channels > 8 || rate == 0 || rate > quint32(INT32_MAX))
        return std::nullopt;
    if (channels == 1 && rate == kTargetRate)
        return std::nullopt;

    // Whole frames only: 10 data bytes in stereo give 2 frames, and the last 2 bytes are dropped.
    const qsizetype frameCount = qsizetype(data->size) / (channels * 2);
    if (frameCount == 0)
        return std::nullopt;
    std::vector<double> frames(static_cast<size_t>(frameCount));
    const char *samples = wav.data() + data->offset;
    for (qsizetype f = 0; f < frameCount; ++f) {
        double sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += qFromLittleEndian<qint16>(samples + (f * channels + c) * 2);
        frames[size_t(f)] = sum / channels;
    }

    const std::vector<double> out = resample(frames, int(rate));
    // Very short input can shrink to nothing: 2 frames at 48 kHz give 2 * 16000 / 48000 = 0
    // samples.
    if (out.empty())
        return std::nullopt;
    return writeWav(out);
}

std::vector<double> WavResampler::resample(const std::vector<double> &frames, int rate)
{
    if (rate == kTargetRate)
        return frames;
    const qint64 n = qint64(frames.size());
    if (n == 0 || rate <= 0)
        return {};
    const double q = double(rate) / kTargetRate;
    // floor(n / q) in whole numbers, free of rounding errors of q.
    const qint64 count = n * kTargetRate / rate;
    std::vector<double> out(static_cast<size_t>(count));
    if (q < 1) {
        for (qint64 i = 0; i < count; ++i) {
            // At 8 kHz q is 0.5, so output 3 sits at 1.5, halfway between frames 1 and 2. Past the
            // last frame the index is clamped, which repeats that frame's value.
            const double p = double(i) * q;
            const qint64 b = std::clamp<qint64>(qint64(std::floor(p)), 0, n - 1);
            const qint64 c = std::min(b + 1, n - 1);
            const double fb = frames[size_t(b)];
            out[size_t(i)] = fb + (frames[size_t(c)] - fb) * (p - double(b));
        }
        return out;
    }
    for (qint64 i = 0; i < count; ++i) {
        const double s = double(i) * q;
        const double e = s + q;
        double sum = 0;
        double weights = 0;
        // A frame that starts exactly at e is left out: at 48 kHz output 0 covers 0 to 3, so the
        // last frame is 2.
        const qint64 last = qint64(std::ceil(e)) - 1;
        for (qint64 j = std::max<qint64>(qint64(std::floor(s)), 0); j <= last && j < n; ++j) {
            // The part of frame j inside the window from s to e. At 44.1 kHz q is 2.75625, so
            // output 1 covers 2.75625 to 5.5125 and takes 0.24375 of frame 2, all of 3 and 4, and
            // 0.5125 of 5.
            const double weight = std::min(e, double(j + 1)) - std::max(s, double(j));
            if (weight <= 0)
                continue;
            sum += frames[size_t(j)] * weight;
            weights += weight;
        }
        out[size_t(i)] = weights > 0 ? sum / weights : 0;
    }
    return out;
}

QByteArray WavResampler::writeWav(const std::vector<double> &samples)
{
    const quint32 dataSize = quint32(samples.size() * 2);
    QByteArray out;
    out.reserve(44 + qsizetype(dataSize));
    out.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 header bytes plus the data.
    putU32(out, dataSize + 36);
    out.append("WAVE");
    out.append("fmt ");
    putU32(out, 16);
    putU16(out, 1);
    putU16(out, 1);
    putU32(out, kTargetRate);
    putU32(out, kTargetRate * 2);
    putU16(out, 2);
    putU16(out, 16);
    out.append("data");
    putU32(out, dataSize);
    for (const double sample : samples) {
        // Clamped before the cast, because converting an out-of-range double to qint16 is
        // undefined.
        const double rounded = std::clamp(std::round(sample), -32768.0, 32767.0);
        putU16(out, quint16(qint16(rounded)));
    }
    return out;
}

} // namespace movra::shared
