/*
 * Turns a 16-bit PCM WAV file into a mono MP3 beside it. encode reads and checks the WAV on a
 * worker, then passes bytes, layout and target path to encodeToMp3, which mixes the channels down,
 * resamples if the rate is not in the supported list, and streams the samples through an encoder
 * made by the factory. The layout holds an offset into the bytes, so it must come from the same
 * bytes that monoFrames reads. The mixing and rate helpers depend on their arguments alone and can
 * be called separately.
 */
#include "vanto_audio/src/wav/wav_mp3_encoder.h"

#include "platform/async/async.h"
#include "vanto_audio/src/wav/lame_mp3_stream.h"
#include "vanto_audio/src/wav/wav_chunks.h"
#include "vanto_audio/src/wav/wav_file_error.h"
#include "vanto_audio/src/wav/wav_file_io.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace movra::vanto_audio {

namespace {

// The ascending order matters: the nearest-rate search keeps the earlier entry on a tie.
constexpr std::array<int, 9> kMp3SupportedRates{8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};

// Encodes the samples chunk by chunk into mp3Path through a temporary file
// beside it; on any failure nothing is left at mp3Path. The encoder is
// closed on every path. Blocking: runs on a worker.
void writeWavMp3File(const WavMp3Encoder::StreamFactory &factory, const std::vector<qint16> &samples,
                     int sampleRate, int kbps, const QString &mp3Path)
{
    const std::unique_ptr<Mp3SampleStream> stream = factory(sampleRate, kbps);
    QSaveFile file(mp3Path);
    qint64 written = 0;
    const auto append = [&file, &written](const QByteArray &bytes) {
        if (!bytes.isEmpty() && file.write(bytes) != bytes.size())
            throw WavFileError(QStringLiteral("无法写入 MP3 文件：%1").arg(file.errorString()));
        written += bytes.size();
    };
    try {
        if (!file.open(QIODevice::WriteOnly))
            throw WavFileError(QStringLiteral("无法创建 MP3 文件：%1").arg(file.errorString()));
        const std::span<const qint16> all(samples);
        for (size_t start = 0; start < all.size(); start += WavMp3Encoder::kChunkSamples) {
            const size_t count = std::min<size_t>(WavMp3Encoder::kChunkSamples, all.size() - start);
            append(stream->encode(all.subspan(start, count)));
        }
        append(stream->flush());
        // An encoder may answer early chunks with no bytes at all, so emptiness can be judged only
        // after the flush.
        if (written == 0)
            throw AudioFormatError(QStringLiteral("MP3 文件为空"));
        if (!file.commit())
            throw WavFileError(QStringLiteral("无法写入 MP3 文件：%1").arg(file.errorString()));
    } catch (...) {
        file.cancelWriting(); // the temporary file goes
        // This also removes an MP3 left by an earlier run, which could otherwise pass for the
        // result of this one.
        QFile::remove(mp3Path);
        throw;
    }
}

struct WavMp3Source
{
    QByteArray bytes;
    Pcm16WavLayout layout;
    QString mp3Path;
};

} // namespace

WavMp3Encoder::WavMp3Encoder()
    : WavMp3Encoder([](int sampleRate, int kbps) { return std::make_unique<LameMp3Stream>(sampleRate, kbps); })
{}

WavMp3Encoder::WavMp3Encoder(StreamFactory factory) : factory_(std::move(factory)) {}

Pcm16WavLayout WavMp3Encoder::layoutOfWavBytes(QByteArrayView bytes)
{
    if (!WavChunks::isRiffWave(bytes))
        throw AudioFormatError(QStringLiteral("录音不是 WAV 文件"));
    const WavChunks chunks = WavChunks::of(bytes);
    // A chunk that runs past the end is not indexed, so without this test a cut data chunk would
    // be reported as missing.
    if (chunks.isTruncated())
        throw AudioFormatError(QStringLiteral("WAV 文件不完整"));
    const auto format = chunks.find("fmt ");
    // A wrong format is reported ahead of a missing data chunk. Passing this test also guarantees
    // the 16 body bytes that the reads below rely on.
    if (format && !WavChunks::isPcm16(bytes, *format))
        throw AudioFormatError(QStringLiteral("MP3 编码需要 16 位 PCM WAV"));
    const auto data = chunks.find("data");
    if (!format || !data)
        throw AudioFormatError(QStringLiteral("WAV 缺少 fmt 或 data 块"));
    const int channels = WavChunks::u16(bytes, format->offset + 2);
    if (channels < 1 || channels > 8)
        throw AudioFormatError(QStringLiteral("WAV 声道数不受支持（支持 1~8）"));
    const quint32 rate = WavChunks::u32(bytes, format->offset + 4);
    if (rate < 8000 || rate > 96000)
        throw AudioFormatError(QStringLiteral("WAV 采样率不受支持（支持 8k~96k）"));
    // At least one whole frame must be there, which is 4 bytes for stereo.
    if (data->size < quint32(channels * 2))
        throw AudioFormatError(QStringLiteral("WAV 没有可编码的音频数据"));
    return Pcm16WavLayout{int(rate), channels, data->offset, data->size};
}

QString WavMp3Encoder::mp3PathFor(const QString &wavPath)
{
    if (!wavPath.endsWith(QStringLiteral(".wav"), Qt::CaseInsensitive))
        throw AudioFormatError(QStringLiteral("WAV 文件路径无效"));
    return wavPath.chopped(4) + QStringLiteral(".mp3");
}

std::vector<qint16> WavMp3Encoder::monoFrames(QByteArrayView bytes, const Pcm16WavLayout &layout)
{
    const int channels = layout.channels;
    if (channels < 1 || layout.dataOffset < 0 || layout.dataOffset > bytes.size())
        return {};
    // Limiting the size to the bytes present and dividing by the frame size drops a partial last
    // frame, so the loop stays inside the buffer.
    const qint64 available = std::min<qint64>(layout.dataSize, bytes.size() - layout.dataOffset);
    const qsizetype frames = qsizetype(available / layout.frameBytes());
    std::vector<qint16> out(size_t(frames), 0);
    const char *frame = bytes.data() + layout.dataOffset;
    for (qsizetype j = 0; j < frames; ++j, frame += layout.frameBytes()) {
        int sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += qFromLittleEndian<qint16>(frame + 2 * c);
        // The mean, rounded half away from zero, in integers.
        const int magnitude = (2 * std::abs(sum) + channels) / (2 * channels);
        // The division works on the absolute sum and the sign returns here, so both signs round
        // alike: stereo 3 and 4 sum to 7 and give (14 + 2) / 4 = 4, while -3 and -4 give -4.
        out[size_t(j)] = qint16(sum < 0 ? -magnitude : magnitude);
    }
    return out;
}

int WavMp3Encoder::nearestSupportedSampleRate(int sampleRate)
{
    int nearest = kMp3SupportedRates.front();
    // 14000 lies 2000 away from both 12000 and 16000 and gives 12000; 96000 gives 48000.
    for (const int rate : kMp3SupportedRates) {
        if (std::abs(sampleRate - rate) < std::abs(sampleRate - nearest))
            nearest = rate; // strict: on a tie the lower rate stays
    }
    return nearest;
}

std::vector<qint16> WavMp3Encoder::resample(const std::vector<qint16> &samples, int fromRate, int toRate)
{
    if (samples.empty() || fromRate == toRate || fromRate <= 0 || toRate <= 0)
        return samples;
    // Scaling the count by the rate ratio keeps the duration: going from 96000 to 48000 halves the
    // number of samples.
    const auto length = size_t(std::llround(double(samples.size()) * toRate / fromRate));
    const auto last = qint64(samples.size()) - 1;
    std::vector<qint16> out(length, 0);
    for (size_t i = 0; i < length; ++i) {
        // x is the output sample's position in the source, and the value is interpolated linearly
        // between its two neighbours. From 8000 to 16000, samples 0 and 100 give 50 at i = 1,
        // where x is 0.5. Beyond the last sample both indexes clamp to it, so its value is
        // repeated.
        const double x = double(i) * fromRate / toRate;
        const auto k = qint64(std::floor(x));
        const double a = samples[size_t(std::clamp<qint64>(k, 0, last))];
        const double b = samples[size_t(std::clamp<qint64>(k + 1, 0, last))];
        out[i] = qint16(std::clamp(std::round(a + (b - a) * (x - double(k))), -32768.0, 32767.0));
    }
    return out;
}

QCoro::Task<QString> WavMp3Encoder::encode(QString wavPath, int kbps) const
{
    auto prepare = [wavPath] {
        auto bytes = WavFileIo::readIfExists(wavPath);
        if (!bytes)
            throw WavFileError(QStringLiteral("录音文件不存在"));
        const Pcm16WavLayout layout = layoutOfWavBytes(*bytes);
        // The layout was computed before this move and holds an offset, not a pointer, so it stays
        // right for the moved bytes.
        return WavMp3Source{std::move(*bytes), layout, mp3PathFor(wavPath)};
    };
    const WavMp3Source source = co_await platform::runOnWorker(std::move(prepare));
    // This uses the encoder object after the first wait, so the object must still be alive when
    // the read finishes.
    co_await encodeToMp3(kbps, source.bytes, source.layout, source.mp3Path);
    co_return source.mp3Path;
}

QCoro::Task<void> WavMp3Encoder::encodeToMp3(int kbps, QByteArray wavBytes, Pcm16WavLayout layout,
                                             QString mp3Path) const
{
    // The job owns a copy of the factory and its inputs, so the worker does not touch the encoder
    // object.
    auto work = [factory = factory_, bytes = std::move(wavBytes), layout, kbps, mp3Path = std::move(mp3Path)] {
        const int targetRate = nearestSupportedSampleRate(layout.sampleRate);
        auto mono = monoFrames(bytes, layout);
        if (layout.sampleRate != targetRate)
            mono = resample(mono, layout.sampleRate, targetRate);
        writeWavMp3File(factory, mono, targetRate, kbps, mp3Path);
    };
    co_await platform::runOnWorker(std::move(work));
}

} // namespace movra::vanto_audio
