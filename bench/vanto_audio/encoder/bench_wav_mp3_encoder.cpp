// MP3 encoding of a finished recording against the bare LAME calls on the
// same samples, in the same run:
//   build/bench/vanto_audio/encoder/bench_wav_mp3_encoder
// Encode/N: WavMp3Encoder::encode of an N-second 16 kHz mono WAV at 24 kbps
//           (file read, layout, mono frames, LAME on a worker chunk by chunk,
//           MP3 written through a temporary file); real time. Its CPU column
//           is the time the calling (UI) thread itself was busy.
// BareLame/N: lame_init .. lame_close on the same samples in chunks of 4096,
//           into memory, on one thread.

#include "vanto_audio/src/wav/wav_mp3_encoder.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <benchmark/benchmark.h>
#include <lame/lame.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kEncoderBenchRate = 16000;

// Speech-like enough for the encoder: two tones and a little noise.
std::vector<qint16> encoderBenchSamples(int seconds)
{
    std::vector<qint16> out(size_t(seconds) * kEncoderBenchRate);
    quint32 noise = 12345;
    for (size_t i = 0; i < out.size(); ++i) {
        noise = noise * 1664525u + 1013904223u;
        const double t = double(i) / kEncoderBenchRate;
        const double v = 6000 * std::sin(2 * M_PI * 220 * t) + 3000 * std::sin(2 * M_PI * 1330 * t) +
                         double(qint32(noise >> 16) - 32768) / 16;
        out[i] = qint16(std::lround(v));
    }
    return out;
}

QByteArray encoderBenchWav(const std::vector<qint16> &samples)
{
    QByteArray data(qsizetype(samples.size() * 2), Qt::Uninitialized);
    for (size_t i = 0; i < samples.size(); ++i)
        qToLittleEndian(samples[i], data.data() + 2 * i);
    QByteArray header(44, '\0');
    char *h = header.data();
    memcpy(h, "RIFF", 4);
    qToLittleEndian(quint32(36 + data.size()), h + 4);
    memcpy(h + 8, "WAVEfmt ", 8);
    qToLittleEndian(quint32(16), h + 16);
    qToLittleEndian(quint16(1), h + 20);
    qToLittleEndian(quint16(1), h + 22);
    qToLittleEndian(quint32(kEncoderBenchRate), h + 24);
    qToLittleEndian(quint32(kEncoderBenchRate * 2), h + 28);
    qToLittleEndian(quint16(2), h + 32);
    qToLittleEndian(quint16(16), h + 34);
    memcpy(h + 36, "data", 4);
    qToLittleEndian(quint32(data.size()), h + 40);
    return header + data;
}

QCoro::Task<void> encodeForBench(QString wavPath, bool *done, QEventLoop *loop)
{
    co_await movra::vanto_audio::WavMp3Encoder().encode(std::move(wavPath), 24);
    *done = true;
    loop->quit();
}

void BM_Encode(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString wavPath = dir.filePath(QStringLiteral("rec.wav"));
    QFile file(wavPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(encoderBenchWav(encoderBenchSamples(int(state.range(0))))) < 0)
        throw std::runtime_error("cannot write the recording");
    file.close();
    for (auto _ : state) {
        bool done = false;
        QEventLoop loop;
        QTimer::singleShot(120'000, &loop, &QEventLoop::quit);
        auto task = encodeForBench(wavPath, &done, &loop);
        if (!done)
            loop.exec();
        if (!done)
            state.SkipWithError("encode did not finish");
    }
    state.counters["mp3_kB"] = double(QFile(dir.filePath(QStringLiteral("rec.mp3"))).size()) / 1000;
}

void BM_BareLame(benchmark::State &state)
{
    const std::vector<qint16> samples = encoderBenchSamples(int(state.range(0)));
    std::vector<unsigned char> buffer(size_t(1.25 * 4096) + 7200);
    for (auto _ : state) {
        lame_t lame = lame_init();
        lame_set_num_channels(lame, 1);
        lame_set_in_samplerate(lame, kEncoderBenchRate);
        lame_set_out_samplerate(lame, kEncoderBenchRate);
        lame_set_brate(lame, 24);
        lame_set_mode(lame, MONO);
        lame_init_params(lame);
        qint64 bytes = 0;
        for (size_t start = 0; start < samples.size(); start += 4096) {
            const int count = int(std::min<size_t>(4096, samples.size() - start));
            bytes += lame_encode_buffer(lame, const_cast<short *>(samples.data() + start), nullptr, count,
                                        buffer.data(), int(buffer.size()));
        }
        bytes += lame_encode_flush(lame, buffer.data(), int(buffer.size()));
        lame_close(lame);
        benchmark::DoNotOptimize(bytes);
    }
}

BENCHMARK(BM_Encode)->Arg(60)->Arg(300)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BareLame)->Arg(60)->Arg(300)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
