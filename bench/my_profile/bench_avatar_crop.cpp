// The avatar's processor on a 4000 x 3000 photo (a left turn, a side of
// 2900 reduced to 512, PNG), in turns within one run:
//   build/bench/my_profile/bench_avatar_crop
// BM_AvatarCrop_Alternating: each iteration runs cropAvatar once and once
// QImage's transform, copy, smooth scale and PNG writer on the same pixels;
// median_ms and p95_ms are cropAvatar's, bare_median_ms QImage's, ratio
// their medians' quotient.
// BM_AvatarCrop_UiThreadStretch: cropAvatar on a worker (as the crop dialog
// runs it) while the UI thread's event loop turns; longest_stretch_ms is
// the longest gap between two of its turns, whole_ms the wait.

#include "bench/support/bench_alternating.h"

#include "features/my/presentation/avatar_crop_processor.h"

#include "platform/async/async.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

namespace my = movra::features::my;

QImage benchPhoto()
{
    QImage image(4000, 3000, QImage::Format_RGBA8888);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            line[x * 4 + 0] = uchar((x * 7 + y) & 0xff);
            line[x * 4 + 1] = uchar((y * 3) & 0xff);
            line[x * 4 + 2] = uchar(((x ^ y) >> 2) & 0xff);
            line[x * 4 + 3] = 255;
        }
    }
    return image;
}

my::AvatarCropInput benchInput(const QImage &photo)
{
    return {std::span(photo.constBits(), std::size_t(photo.sizeInBytes())), photo.width(), photo.height(), -90, 2900,
            30, 500};
}

QByteArray qimageSteps(const QImage &photo)
{
    const QImage turned = photo.transformed(QTransform().rotate(-90));
    const QImage square = turned.copy(30, 500, 2900, 2900);
    const QImage small = square.scaled(512, 512, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    writer.write(small);
    return bytes;
}

double millisOf(const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

void BM_AvatarCrop_Alternating(benchmark::State &state)
{
    const QImage photo = benchPhoto();
    std::vector<double> product;
    std::vector<double> bare;
    for (auto _ : state) {
        product.push_back(millisOf([&] { benchmark::DoNotOptimize(my::cropAvatar(benchInput(photo))); }));
        bare.push_back(millisOf([&] { benchmark::DoNotOptimize(qimageSteps(photo)); }));
    }
    movra::bench::reportAgainstBare(state, product, bare);
}
BENCHMARK(BM_AvatarCrop_Alternating)->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_AvatarCrop_UiThreadStretch(benchmark::State &state)
{
    const QImage photo = benchPhoto();
    double longest = 0;
    double whole = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QElapsedTimer since;
        QElapsedTimer all;
        bool done = false;
        QTimer ticks;
        ticks.setInterval(0);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longest = std::max(longest, double(since.nsecsElapsed()) / 1e6);
            since.restart();
        });
        all.start();
        since.start();
        ticks.start();
        [](const QImage &picture, bool &finished, QEventLoop &waiting) -> QCoro::Task<void> {
            const QImage kept = picture;
            auto work = [kept] { return my::cropAvatar(benchInput(kept)); };
            benchmark::DoNotOptimize(co_await movra::platform::runOnWorker(std::move(work)));
            finished = true;
            waiting.quit();
        }(photo, done, loop);
        if (!done)
            loop.exec();
        ticks.stop();
        whole = std::max(whole, double(all.nsecsElapsed()) / 1e6);
    }
    state.counters["longest_stretch_ms"] = longest;
    state.counters["whole_ms"] = whole;
}
BENCHMARK(BM_AvatarCrop_UiThreadStretch)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
