// The sample video (1280x720, 25 frames a second) from the stand-in in a
// 1280x720 window: AppVideoPlayer (engine, surface, controls) against a
// bare libmpv frame item over the same controller type, in the same run.
// Reported: the time from creation to the first frame drawn into the
// window, and the mean and 95th percentile of the time between drawn
// video frames at 1.0x and 1.5x, after one untimed run of each side. Needs a
// display with OpenGL (Xvfb).
//
//   DISPLAY=:99 build/bench/video/bench_video

#include "bench/support/bench_spin.h"
#include "core/video/mpv_video_controller.h"
#include "core/video/video_backend.h"
#include "core/video/video_engine.h"
#include "shared/widgets/shared_widgets_qml.h"
#include "tools/api_stand_in/stand_in_server.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using movra::bench::spinUntil;

// Plays the sample video in one window, either through the full player or through a bare frame
// item, and measures when its frames reach the screen. VideoBench holds the server, QML engine and
// window that both sides share. runPlayer and runBare each put an item into that window, attach a
// FrameClock to its controller, wait for a first frame and 60 intervals, then tear the item down
// before the next run. report repeats one of them and turns the results into counters. The
// application object must exist before the first run and outlive the shared state.
struct VideoBench
{
    VideoBench()
    {
        movra::core::VideoBackend::initialize();
        movra::core::MpvVideoController::setExtraOptions({{"hwdec", "no"}, {"ao", "null"}});
        movra::core::MpvVideoController::setLoopbackHttpAllowed(true);
        movra::tools::StandInOptions options;
        options.dataDir = MOVRA_STAND_IN_DATA_DIR;
        options.videoDir = MOVRA_VIDEO_FIXTURES_DIR;
        standIn = std::make_unique<movra::tools::StandInServer>(std::move(options));
        standIn->start();
        movra::shared::registerSharedWidgetsQml(engine);
        window.resize(1280, 720);
        window.show();
    }
    ~VideoBench() { standIn->stop(); }

    QString url() const { return QString::fromStdString(standIn->baseUrl()) + QStringLiteral("static/video/landscape.mp4"); }

    std::unique_ptr<movra::tools::StandInServer> standIn;
    QQmlEngine engine;
    QQuickWindow window;
};

// Not a function-local static, because main has to end it while the application object still
// exists.
std::unique_ptr<VideoBench> g_videoBench;

VideoBench &videoBench()
{
    if (!g_videoBench)
        g_videoBench = std::make_unique<VideoBench>();
    return *g_videoBench;
}

// Times between frames drawn while `controller` hands out new frames.
struct FrameClock
{
    // Both lambdas capture `this`, and `context` is a member, so the connections end with the
    // clock. It also makes them run on the thread that built the clock, so `pending` and `last`
    // are touched from one thread even if the window renders on another.
    explicit FrameClock(QQuickWindow &window, movra::core::MpvVideoController *controller)
    {
        QObject::connect(controller, &movra::core::MpvVideoController::framesReady, &context, [this] { pending = true; });
        QObject::connect(&window, &QQuickWindow::frameSwapped, &context, [this] {
            // A swap without a new video frame, such as a repaint of the controls, is not counted.
            if (!pending)
                return;
            // Several framesReady signals before one swap count as a single drawn frame.
            pending = false;
            const qint64 now = timer.nsecsElapsed();
            // The first counted swap has no predecessor and gives the start time; later ones give
            // gaps. Swaps at 80, 120 and 161 ms give firstMs 80 and intervals 40 and 41.
            if (last >= 0)
                intervals.push_back(double(now - last) / 1e6);
            else
                firstMs = double(now) / 1e6;
            last = now;
        });
        timer.start();
    }
    double mean() const
    {
        double sum = 0;
        for (double v : intervals)
            sum += v;
        return intervals.empty() ? 0 : sum / double(intervals.size());
    }
    // Picks an existing value without interpolating: for 60 intervals the index is 59 * 0.95 =
    // 56.05, cut to 56, the 57th smallest. Sorts a copy, so `intervals` stays in time order.
    double p95() const
    {
        if (intervals.empty())
            return 0;
        std::vector<double> sorted = intervals;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::size_t(double(sorted.size() - 1) * 0.95)];
    }

    QObject context;
    QElapsedTimer timer;
    bool pending = false;
    qint64 last = -1;
    // Negative until a frame has been drawn; the runs wait for it to reach zero or more.
    double firstMs = -1;
    std::vector<double> intervals;
};

struct RunFigures
{
    double firstFrameMs = 0;
    double meanFrameMs = 0;
    double p95FrameMs = 0;
};

// AppVideoPlayer filling the window, auto-playing at `speed`.
RunFigures runPlayer(double speed)
{
    VideoBench &bench = videoBench();
    QQmlComponent component(&bench.engine, QUrl(QStringLiteral("qrc:/qt/qml/Movra/Shared/Widgets/video/qml/AppVideoPlayer.qml")));
    // Starts after the component's constructor, so creating the player is counted but the work of
    // that constructor is not.
    QElapsedTimer created;
    created.start();
    std::unique_ptr<QQuickItem> player(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
        {{QStringLiteral("videoUrl"), bench.url()}, {QStringLiteral("autoPlay"), true},
         {QStringLiteral("playbackSpeed"), speed}})));
    player->setParentItem(bench.window.contentItem());
    player->setSize(bench.window.size());
    // Reads the property afresh on each call, because the engine and its frame source may appear
    // only after the player has been created.
    auto engineOf = [&] { return player->property("engine").value<movra::core::VideoEngine *>(); };
    spinUntil([&] { return engineOf() && engineOf()->frameSource(); });
    auto *controller = qobject_cast<movra::core::MpvVideoController *>(engineOf()->frameSource());
    FrameClock frames(bench.window, controller);
    // The frame clock could not start until the controller existed, so the time up to that point
    // is added to its result: 30 ms before plus 95 ms after gives 125 ms.
    const qint64 before = created.nsecsElapsed();
    spinUntil([&] { return frames.firstMs >= 0; });
    RunFigures figures;
    figures.firstFrameMs = double(before) / 1e6 + frames.firstMs;
    // Sixty intervals take 61 drawn frames. At 25 frames a second that is about 2.4 s at 1.0x (40
    // ms each) and 1.6 s at 1.5x (26.7 ms each).
    spinUntil([&] { return frames.intervals.size() >= 60; });
    figures.meanFrameMs = frames.mean();
    figures.p95FrameMs = frames.p95();
    QMetaObject::invokeMethod(player->property("host").value<QObject *>(), "release");
    player.reset();
    // The condition is never true, so this runs the event loop for the whole limit and lets work
    // queued by the teardown finish before the next run uses the window.
    spinUntil([] { return false; }, 300);
    return figures;
}

// The speed is set before play, so the intervals are not a mix of two speeds.
QCoro::Task<void> openBare(movra::core::MpvVideoController *controller, double speed)
{
    co_await controller->initialize();
    co_await controller->setPlaybackSpeed(speed);
    co_await controller->play();
}

// The controller's frame item alone, 16:9 over the whole window.
RunFigures runBare(double speed)
{
    VideoBench &bench = videoBench();
    QElapsedTimer created;
    created.start();
    auto *controller = new movra::core::MpvVideoController(bench.url());
    std::unique_ptr<QQuickItem> item(controller->createFrameItem());
    item->setParentItem(bench.window.contentItem());
    item->setSize(bench.window.size());
    // Connected before the video is opened, so the first frame cannot slip past.
    FrameClock frames(bench.window, controller);
    // The task is not awaited here; it goes on from the event loop that the waits below keep
    // running.
    openBare(controller, speed);
    spinUntil([&] { return frames.firstMs >= 0; });
    RunFigures figures;
    figures.firstFrameMs = frames.firstMs;
    spinUntil([&] { return frames.intervals.size() >= 60; });
    figures.meanFrameMs = frames.mean();
    figures.p95FrameMs = frames.p95();
    // Has to come before dispose, or the unique_ptr would delete the same item again on return.
    item.release(); // the controller's dispose removes it
    controller->dispose();
    spinUntil([] { return false; }, 300);
    return figures;
}

// Only the time to the first frame becomes the benchmark's own time; the frame intervals are
// reported as counters.
void report(benchmark::State &state, const std::function<RunFigures(double)> &run)
{
    const double speed = double(state.range(0)) / 100.0;
    double first = 0, mean = 0, p95 = 0;
    for (auto _ : state) {
        const RunFigures figures = run(speed);
        state.SetIterationTime(figures.firstFrameMs / 1000.0);
        first += figures.firstFrameMs;
        mean += figures.meanFrameMs;
        // The worst run, not an average: 41, 44 and 42 ms report 44. The other two counters are
        // means over the runs.
        p95 = std::max(p95, figures.p95FrameMs);
    }
    const double n = double(state.iterations());
    state.counters["first_frame_ms"] = first / n;
    state.counters["frame_mean_ms"] = mean / n;
    state.counters["frame_p95_ms"] = p95;
}

void BM_BareFrameItem(benchmark::State &state)
{
    report(state, runBare);
}

void BM_AppVideoPlayer(benchmark::State &state)
{
    report(state, runPlayer);
}

// Arguments are whole numbers, so the speed is passed in hundredths: 150 becomes 1.5.
BENCHMARK(BM_BareFrameItem)->Arg(100)->Arg(150)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppVideoPlayer)->Arg(100)->Arg(150)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must be set before the first QQuickWindow is created, which happens in the untimed run
    // below.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Untimed: the first run of each side also loads libmpv, its decoders
    // and the player's QML, which neither side should be charged with.
    runBare(1.0);
    runPlayer(1.0);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Ends the window, QML engine and server while `app` is still alive.
    g_videoBench.reset();
    return 0;
}
