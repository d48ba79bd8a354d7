// The exercise player's stretch, side by side in one run:
//   build/bench/sentence/bench_exercise_stretch
// - SentenceExercisePlaybackSession::play of a stretch 3 minutes into a
//   5-minute clip (from the application's audio cache, the real libmpv
//   player with the null output) until its session reports it playing;
// - bare libmpv opening the same file at the same start until it reports it
//   loaded.
// The two take turns after the same untimed pause (the argument, 100 ms).
// Each stretch is 1.5 s long and is let run to its end once in five turns:
// how far past the end the position was when the stop came (media
// milliseconds) is reported as stop_past_end_median_ms and _p95_ms.

#include "bench/support/tap_to_sound.h"

#include "features/sentence/exercise/sentence_exercise_playback_session.h"

#include "bench/support/frame_times.h"

#include <QUrl>

namespace {

using movra::platform::Millis;
namespace ex = movra::features::sentence::exercise;

constexpr qint64 kStretchStartMs = 180'000;
constexpr qint64 kStretchEndMs = 181'500;
const QString kStretchUrl = QStringLiteral("https://audio.example/exercise/five_minutes.mp3");

void BM_ExerciseStretchAtThreeMinutes_Alternating(benchmark::State &state)
{
    movra::bench::BenchAudioCache cache{QStringLiteral(MOVRA_STRETCH_CLIP)};
    movra::bench::BenchPageItem pageItem{cache.service()};
    movra::bench::TapToSoundRuntime &runtime = *pageItem.runtime;
    const QString file = cache.cache(kStretchUrl);
    if (file.isEmpty()) {
        state.SkipWithError("the clip did not reach the cache");
        return;
    }
    int owner = 0;
    auto session = runtime.session(&owner, pageItem.scopeHost.scope());
    ex::SentenceExercisePlaybackSession playback(session);
    std::vector<double> pastEnd;
    bool watching = false;
    QObject::connect(session.get(), &movra::vanto_audio::AudioSession::positionReported, session.get(),
                     [&](qint64 positionMs) {
                         if (watching && positionMs >= kStretchEndMs) {
                             watching = false;
                             pastEnd.push_back(double(positionMs - kStretchEndMs));
                         }
                     });
    const auto play = [&] {
        playback.play(kStretchUrl, Millis(kStretchStartMs), Millis(kStretchEndMs));
        return true;
    };
    const auto timedPlay = [&](int pauseMs, std::string &why) {
        return movra::bench::timedTapMs(runtime, {.source = [&] { return file; }, .tap = play}, pauseMs, why);
    };
    std::string why;
    for (int warm = 0; warm < 3; ++warm) {
        if (timedPlay(0, why) < 0) {
            state.SkipWithError(("warm-up: " + why).c_str());
            return;
        }
        playback.stop();
        runtime.waitQuiet();
    }
    movra::bench::BareMpvPlayer bare{{{"ao", "null"}, {"start", QByteArray::number(kStretchStartMs / 1000)}}};
    if (!bare.start(file) || !bare.stop()) {
        state.SkipWithError("bare libmpv did not open the file");
        return;
    }
    const int pauseMs = int(state.range(0));
    std::vector<double> plays;
    std::vector<double> bareTimes;
    int turn = 0;
    for (auto _ : state) {
        const double playMs = timedPlay(pauseMs, why);
        if (playMs < 0) {
            state.SkipWithError(why.c_str());
            return;
        }
        if (++turn % 5 == 0) {
            // Untimed: the stretch runs to its end and stops itself.
            watching = true;
            if (!movra::bench::waitUntil([&] { return !playback.playing(); }, 10'000)) {
                state.SkipWithError("the stretch did not stop at its end");
                return;
            }
        }
        playback.stop();
        if (!runtime.waitQuiet()) {
            state.SkipWithError("the player did not come back after a stretch");
            return;
        }
        const double bareMs = bare.timedStartMs(file, pauseMs);
        if (bareMs < 0) {
            state.SkipWithError("bare libmpv did not open the file");
            return;
        }
        plays.push_back(playMs);
        bareTimes.push_back(bareMs);
        state.SetIterationTime(playMs / 1000.0);
    }
    movra::bench::reportAgainstBare(state, std::move(plays), bareTimes);
    const auto [median, p95] = movra::bench::medianAndP95(pastEnd);
    state.counters["stop_past_end_median_ms"] = median;
    state.counters["stop_past_end_p95_ms"] = p95;
    state.counters["stops"] = double(pastEnd.size());
    playback.dispose();
    runtime.disposeSession(&owner);
}

BENCHMARK(BM_ExerciseStretchAtThreeMinutes_Alternating)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

} // namespace

int main(int argc, char **argv) { return movra::bench::runHeadlessBenchmarks(argc, argv); }
