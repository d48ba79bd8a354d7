// The spell step's chip tap, side by side in one run:
//   build/bench/spell_chip/bench_spell_chip
// - a tap on a spell option chip (WordLearningSpellStepModel::selectOption,
//   what the chip's tap calls) until the audio session reports the effect
//   clip "assets/mp3/letter_success.mp3" playing, through the audio
//   runtime's real libmpv player with the null output;
// - bare libmpv (the same options and null output) starting the same asset
//   file until it reports the file loaded and playing.
// The clip is 0.16 s, shorter than the null output's buffer: libmpv may end
// it before it reports any position, so neither side waits for one. Both
// sides start the clip once before the timing (the engine's player makes
// its libmpv handle on first use). A start ends at the moment it is
// reported (the session's snapshot, libmpv's event), not when the waiting
// loop next looks.
// The argument is an untimed pause in milliseconds before each start, the
// same on both sides: 0 opens back to back, with libmpv's opening code and
// data still in the caches from the start before, which no tap of a pupil
// finds; 100 is a quick pupil's pace. The alternating bench takes the two
// sides in turns, so that the machine's drifts reach both alike.

#include "bench/support/bare_mpv_player.h"
#include "bench/support/bench_spin.h"
#include "features/wordbook/data/models/book_unit_word_bean.h"
#include "features/wordbook/word_learning/presentation/widgets/spell_step/word_learning_spell_step_model.h"
#include "features/wordbook/word_learning/voice/word_learning_spell_session.h"

#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/mpv_media_player.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

using movra::bench::spinUntil;

namespace wb = movra::features::wordbook;
namespace va = movra::vanto_audio;

const std::vector<std::pair<QByteArray, QByteArray>> kSpellChipBenchOutput{{"ao", "null"}};

// A word spelled from two silent phonics pieces: a chip tap plays only the
// effect clip.
wb::BookUnitWordBean spellChipBenchWord()
{
    std::vector<wb::BookUnitWordsPhonicsSplitDataBean> parts(2);
    parts[0].wordsLetter = QStringLiteral("c");
    parts[1].wordsLetter = QStringLiteral("at");
    wb::BookUnitWordsPhonicsDataBean phonics;
    phonics.letterSplitDataList = parts;
    wb::BookUnitWordBean word;
    word.autoId = 1;
    word.wordName = QStringLiteral("cat");
    word.exercisePhonicsSplitData = phonics;
    return word;
}

struct SpellChipBenchWorld
{
    SpellChipBenchWorld()
    {
        va::AudioRuntime::Options runtimeOptions;
        runtimeOptions.adapter =
            std::make_shared<va::SystemAudioAdapter>(std::make_shared<va::AudioSessionPlatformAdapter>(), false);
        runtimeOptions.playerFactory = [] {
            va::AudioPlayerService::Options playerOptions;
            playerOptions.player = std::make_unique<va::MpvMediaPlayer>(kSpellChipBenchOutput);
            return va::AudioPlayerService::create(std::move(playerOptions));
        };
        runtime = va::AudioRuntime::create(std::move(runtimeOptions));
        session = runtime->session(this);
        QObject::connect(session.get(), &va::AudioSession::snapshotChanged,
                         [this](const va::AudioSessionSnapshot &snapshot) {
                             if (snapshot.status == va::AudioSessionStatus::playing && started++ == 0)
                                 startedAtMs = movra::bench::nowMs();
                             ended = snapshot.status != va::AudioSessionStatus::playing &&
                                     snapshot.status != va::AudioSessionStatus::loading;
                         });
        step.setFrameScheduler([](std::function<void()>) {});
        step.setWord(spellChipBenchWord().toVariantMap());
        step.setAudioSession(session.get());
        step.classBegin();
        step.componentComplete();
    }

    // The chip that belongs in the first box.
    int firstBoxChip() const
    {
        const QVariantList options = step.options();
        for (int i = 0; i < options.size(); ++i) {
            if (options[i].toMap().value(QStringLiteral("text")).toString() == QLatin1String("c"))
                return i;
        }
        throw std::runtime_error("no chip for the first box");
    }

    // Taps the chip; true once the session reports the effect playing.
    bool tapChip(int chip)
    {
        started = 0;
        step.selectOption(chip, QStringLiteral("c"));
        return movra::bench::waitUntil([&] { return started > 0; });
    }

    // Stops the effect and takes the chip back out of its box (silent).
    void resetStep()
    {
        bool stopped = false;
        auto stopping = [](va::AudioSession &s, bool &done) -> QCoro::Task<void> {
            co_await s.stop();
            done = true;
        };
        stopping(*session, stopped);
        spinUntil([&] { return stopped; });
        step.selectBox(0);
    }

    va::AudioRuntime::Ptr runtime;
    va::AudioSession::Ptr session;
    wb::WordLearningSpellStepModel step;
    int started = 0;
    double startedAtMs = 0;
    bool ended = false;
};

SpellChipBenchWorld &spellChipBenchWorld()
{
    static SpellChipBenchWorld instance;
    return instance;
}

void spellChipReport(benchmark::State &state, std::vector<double> times)
{
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p95_ms"] = times[std::min(times.size() - 1, times.size() * 95 / 100)];
    state.counters["samples"] = double(times.size());
}


// The step, warmed: the first file, one played out, and the one after it,
// whose one-time libmpv costs (100-200 ms) the bare side finds paid.
bool spellChipWarmStep(SpellChipBenchWorld &world, int chip)
{
    for (int warm = 0; warm < 3; ++warm) {
        if (!world.tapChip(chip))
            return false;
        if (warm == 1)
            movra::bench::waitUntil([&] { return world.ended; }, 5'000);
        world.resetStep();
    }
    return true;
}

// One timed tap after the pause; negative when the clip did not sound.
double spellChipStepTapMs(SpellChipBenchWorld &world, int chip, int pauseMs)
{
    movra::bench::idleFor(pauseMs);
    const double start = movra::bench::nowMs();
    if (!world.tapChip(chip))
        return -1;
    const double ms = world.startedAtMs - start;
    world.resetStep();
    return ms;
}

// Bare libmpv with its own copy of the clip, started once untimed.
struct SpellChipBareClip
{
    SpellChipBareClip()
        : file(movra::bench::BareMpvPlayer::copyAsset(
              QStringLiteral(":/") + QLatin1String(wb::WordLearningSpellSession::kLetterSuccessSound), folder.path()))
    {
        ready = !file.isEmpty() && bare.start(file) && bare.stop();
    }
    double startMs(int pauseMs) { return bare.timedStartMs(file, pauseMs); }
    QTemporaryDir folder;
    QString file;
    movra::bench::BareMpvPlayer bare{kSpellChipBenchOutput};
    bool ready = false;
};

void BM_SpellChipTap_Step(benchmark::State &state)
{
    auto &world = spellChipBenchWorld();
    const int chip = world.firstBoxChip();
    if (!spellChipWarmStep(world, chip)) {
        state.SkipWithError("the effect clip did not sound");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        const double ms = spellChipStepTapMs(world, chip, int(state.range(0)));
        if (ms < 0) {
            state.SkipWithError("the effect clip did not sound");
            return;
        }
        times.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    spellChipReport(state, std::move(times));
}

void BM_SpellChipTap_BareMpv(benchmark::State &state)
{
    SpellChipBareClip clip;
    if (!clip.ready) {
        state.SkipWithError("the clip did not sound");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        const double ms = clip.startMs(int(state.range(0)));
        if (ms < 0) {
            state.SkipWithError("the file did not sound or end");
            return;
        }
        times.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    spellChipReport(state, std::move(times));
}

// Both sides in turns, each after the pause: the machine's drifts reach
// both alike. Reports the step's median and the bare one's, and their ratio.
void BM_SpellChipTap_Alternating(benchmark::State &state)
{
    auto &world = spellChipBenchWorld();
    const int chip = world.firstBoxChip();
    SpellChipBareClip clip;
    if (!clip.ready || !spellChipWarmStep(world, chip)) {
        state.SkipWithError("the clip did not sound");
        return;
    }
    std::vector<double> step;
    std::vector<double> bare;
    for (auto _ : state) {
        const double stepMs = spellChipStepTapMs(world, chip, int(state.range(0)));
        const double bareMs = clip.startMs(int(state.range(0)));
        if (stepMs < 0 || bareMs < 0) {
            state.SkipWithError("a clip did not sound");
            return;
        }
        step.push_back(stepMs);
        bare.push_back(bareMs);
        state.SetIterationTime(stepMs / 1000.0);
    }
    std::sort(bare.begin(), bare.end());
    const double bareMedian = bare[bare.size() / 2];
    spellChipReport(state, std::move(step));
    state.counters["bare_median_ms"] = bareMedian;
    state.counters["ratio"] = state.counters["median_ms"] / bareMedian;
}

BENCHMARK(BM_SpellChipTap_Step)->Arg(0)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_SpellChipTap_BareMpv)->Arg(0)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_SpellChipTap_Alternating)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
