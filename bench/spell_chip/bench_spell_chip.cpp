// The spell step's chip tap, side by side in one run:
//   build/bench/spell_chip/bench_spell_chip
// - a tap on a spell option chip (WordLearningSpellStepModel::selectOption,
//   what the chip's tap calls) until the player reports the effect clip
//   "assets/mp3/letter_success.mp3" started (its first position),
//   through the audio runtime's real libmpv player with the null output;
// - bare libmpv (core/mpv, the same null output) loading the same asset
//   file until its first position.
// Each pass of the bare side has its own libmpv handle, made before the
// timing.

#include "bench/support/bench_spin.h"
#include "features/wordbook/data/models/book_unit_word_bean.h"
#include "features/wordbook/word_learning/presentation/widgets/spell_step/word_learning_spell_step_model.h"

#include "core/mpv/mpv_core.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/mpv_media_player.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

using movra::bench::spinUntil;

namespace wb = movra::features::wordbook;
namespace va = movra::vanto_audio;

const std::vector<std::pair<QByteArray, QByteArray>> kSpellChipBenchOutput{{"ao", "null"}};
const QByteArray kSpellChipBenchEffect = "qrc://assets/mp3/letter_success.mp3";

// The first position reported for a clip that began loading (the clip is
// 0.2 s long: a position past zero may never be reported before its end).
struct SpellChipEar
{
    void clipLoading() { waiting = true; }
    void position(qint64 ms)
    {
        if (waiting && ms >= 0) {
            waiting = false;
            ++sounded;
        }
    }
    void reset()
    {
        waiting = false;
        sounded = 0;
    }
    bool waiting = false;
    int sounded = 0;
};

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
        runtimeOptions.playerFactory = [this] {
            auto player = std::make_unique<va::MpvMediaPlayer>(kSpellChipBenchOutput);
            QObject::connect(player.get(), &va::MediaPlayer::positionChanged, [this](qint64 ms) { ear.position(ms); });
            QObject::connect(player.get(), &va::MediaPlayer::processingStateChanged,
                             [this](va::AudioProcessingState s) {
                                 if (s == va::AudioProcessingState::loading)
                                     ear.clipLoading();
                             });
            va::AudioPlayerService::Options playerOptions;
            playerOptions.player = std::move(player);
            return va::AudioPlayerService::create(std::move(playerOptions));
        };
        runtime = va::AudioRuntime::create(std::move(runtimeOptions));
        session = runtime->session(this);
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
        ear.reset();
    }

    va::AudioRuntime::Ptr runtime;
    va::AudioSession::Ptr session;
    wb::WordLearningSpellStepModel step;
    SpellChipEar ear;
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

void BM_SpellChipTap_Step(benchmark::State &state)
{
    auto &world = spellChipBenchWorld();
    const int chip = world.firstBoxChip();
    std::vector<double> times;
    for (auto _ : state) {
        world.ear.reset();
        const double start = movra::bench::nowMs();
        world.step.selectOption(chip, QStringLiteral("c"));
        if (!spinUntil([&] { return world.ear.sounded > 0; })) {
            state.SkipWithError("the effect clip did not sound");
            return;
        }
        const double ms = movra::bench::nowMs() - start;
        times.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        world.resetStep();
    }
    spellChipReport(state, std::move(times));
}

void BM_SpellChipTap_BareMpv(benchmark::State &state)
{
    movra::core::MpvCore::Options options;
    options.extra = kSpellChipBenchOutput;
    auto bare = std::make_unique<movra::core::MpvCore>(options);
    SpellChipEar ear;
    bare->observe("time-pos", false, true);
    QObject::connect(bare.get(), &movra::core::MpvCore::propertyChanged,
                     [&ear](const QByteArray &name, const QVariant &v) {
                         if (name == "time-pos" && v.isValid())
                             ear.position(qint64(v.toDouble() * 1000));
                     });
    auto run = [](movra::core::MpvCore *mpv, QList<QByteArray> args, bool &done) -> QCoro::Task<void> {
        co_await mpv->command(std::move(args));
        done = true;
    };
    std::vector<double> times;
    for (auto _ : state) {
        ear.reset();
        const double start = movra::bench::nowMs();
        ear.clipLoading();
        bool loaded = false;
        run(bare.get(), {QByteArray("loadfile"), kSpellChipBenchEffect, QByteArray("replace")}, loaded);
        if (!spinUntil([&] { return ear.sounded > 0; })) {
            state.SkipWithError("the file did not sound");
            return;
        }
        const double ms = movra::bench::nowMs() - start;
        times.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        bool stopped = false;
        run(bare.get(), {QByteArray("stop")}, stopped);
        spinUntil([&] { return stopped && loaded; });
    }
    spellChipReport(state, std::move(times));
}

BENCHMARK(BM_SpellChipTap_Step)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_SpellChipTap_BareMpv)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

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
