// How long the recording coordinator's stop holds the UI thread:
//   build/bench/vanto_audio/recording/bench_recording_stop
// Each iteration records a 16 kHz mono WAV of the given length (quiet, so
// that it is normalised; the platform confirms 16 kHz) through a fake
// recorder and stops it into an MP3. A zero-interval timer beats on the UI
// thread during the stop; ui_max_ms is the longest time between two beats
// (the longest stretch the stop kept the event loop from running), total_ms
// the whole stop.

#include "tests/vanto_audio/recording/fake_recorder_backend.h"
#include "vanto_audio/src/recording/recording_coordinator.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace movra::vanto_audio;

QCoro::Task<void> benchStopInto(RecordingCoordinator::Ptr coordinator, bool &done, bool &ok)
{
    const std::optional<RecordedArtifact> artifact = co_await coordinator->stop();
    ok = artifact.has_value();
    done = true;
}

QCoro::Task<void> benchStartInto(RecordingCoordinator::Ptr coordinator, bool &done, bool &ok)
{
    ok = co_await coordinator->start(QStringLiteral("bench"), VoiceRecordingOutputFormat::mp3)
         == VoiceRecordingStartResult::started;
    done = true;
}

bool benchSpinUntil(const bool &done)
{
    QDeadlineTimer deadline(60'000);
    while (!done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    return done;
}

void StopChainOnTheUiThread(benchmark::State &state)
{
    const int seconds = int(state.range(0));
    auto script = std::make_shared<test::RecorderScript>();
    script->wav = test::pcmWav(16'000, 1, {0, 3'000, 6'000, 3'000, 0, -3'000, -6'000, -3'000}, 2'000 * seconds);
    script->effective = RecorderConfig{};
    test::FakeRecorderBackends recorders{script, {}};
    auto store = std::make_shared<test::FakeFileStore>();
    RecordingCoordinator::Options options;
    options.backendFactory = recorders.factory();
    options.fileStore = store;
    auto coordinator = RecordingCoordinator::create(std::move(options));

    double worstUiMs = 0;
    double totalMs = 0;
    for (auto _ : state) {
        bool started = false;
        bool ok = false;
        benchStartInto(coordinator, started, ok);
        if (!benchSpinUntil(started) || !ok) {
            state.SkipWithError("start failed");
            break;
        }

        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longest = 0;
        QTimer beat;
        beat.setInterval(0);
        QObject::connect(&beat, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        beat.start();
        bool stopped = false;
        clock.start();
        benchStopInto(coordinator, stopped, ok);
        const bool finished = benchSpinUntil(stopped);
        const qint64 whole = clock.nsecsElapsed();
        longest = std::max(longest, whole - last);
        beat.stop();
        if (!finished || !ok) {
            state.SkipWithError("stop failed");
            break;
        }
        state.SetIterationTime(double(whole) / 1e9);
        worstUiMs = std::max(worstUiMs, double(longest) / 1e6);
        totalMs += double(whole) / 1e6;
    }
    state.counters["ui_max_ms"] = worstUiMs;
    state.counters["total_ms"] = state.iterations() ? totalMs / double(state.iterations()) : 0.0;
    state.counters["wav_mb"] = double(script->wav.size()) / 1e6;
}

BENCHMARK(StopChainOnTheUiThread)
    ->Arg(60)
    ->Arg(300)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
