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
#include "features/wordbook/word_learning/presentation/voice/word_learning_spell_session.h"
#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/word_kit/data/learning_progress_service.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"
#include "features/wordbook/spell_exercise/spell_exercise_controller.h"
#include "features/wordbook/spell_exercise/spell_exercise_audio_session.h"

#include "core/storage/app_storage.h"
#include "platform/http/http_client.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"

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

// The audio runtime over the real libmpv player with the null output.
va::AudioRuntime::Ptr makeSpellChipBenchRuntime()
{
    va::AudioRuntime::Options runtimeOptions;
    runtimeOptions.adapter =
        std::make_shared<va::SystemAudioAdapter>(std::make_shared<va::AudioSessionPlatformAdapter>(), false);
    runtimeOptions.playerFactory = [] {
        va::AudioPlayerService::Options playerOptions;
        playerOptions.player = std::make_unique<va::MpvMediaPlayer>(kSpellChipBenchOutput);
        return va::AudioPlayerService::create(std::move(playerOptions));
    };
    return va::AudioRuntime::create(std::move(runtimeOptions));
}

struct SpellChipBenchWorld
{
    SpellChipBenchWorld()
    {
        runtime = makeSpellChipBenchRuntime();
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

// The tap side's figures, the bare side's median and their ratio.
void spellChipReportAgainstBare(benchmark::State &state, std::vector<double> taps, std::vector<double> bare)
{
    if (bare.empty())
        return;
    std::sort(bare.begin(), bare.end());
    const double bareMedian = bare[bare.size() / 2];
    spellChipReport(state, std::move(taps));
    state.counters["bare_median_ms"] = bareMedian;
    state.counters["ratio"] = state.counters["median_ms"] / bareMedian;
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
    spellChipReportAgainstBare(state, std::move(step), std::move(bare));
}

namespace se = movra::features::wordbook::spell_exercise;

// One word of two syllables, "c" and "at", without split sounds: a tap plays
// only the effect clip.
class SpellExerciseBenchApi : public movra::platform::HttpInterceptor
{
public:
    QCoro::Task<std::optional<movra::platform::HttpResponse>> onRequest(movra::platform::HttpRequest &request) override
    {
        using Json = movra::platform::Json;
        movra::platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        const Json pieces = Json::array({{{"wordsLetter", "c"}}, {{"wordsLetter", "at"}}});
        response.data = Json{{"code", 200},
                             {"data",
                              {{"wordsList", Json::array({{{"autoId", 1},
                                                           {"name", "cat"},
                                                           {"enSyllableSplitData", {{"letterSplitDataList", pieces}}}}})}}}};
        co_return response;
    }
};

struct SpellExerciseChipBenchWorld
{
    SpellExerciseChipBenchWorld()
    {
        movra::core::AppStorage::init(
            std::make_shared<movra::platform::PreferencesStore>(folder.filePath(QStringLiteral("p.json"))));
        client->addInterceptor(std::make_shared<SpellExerciseBenchApi>());
        auto repository = std::make_shared<wb::WordBookRepository>(client);
        container = std::make_unique<movra::platform::Container>(movra::platform::ContainerOptions{
            .overrides = {wb::wordBookRepositoryProvider.overrideWithValue(repository),
                          wb::learningProgressServiceProvider.overrideWithValue(std::make_shared<wb::LearningProgressService>(
                              repository, QStringLiteral("bench"),
                              [] { return std::optional<QString>(QStringLiteral("bench")); }))}});
        params.wordsType = 1;
        subscription = container->listen(se::spellExerciseControllerProvider(params),
                                         [](const movra::platform::AsyncValue<se::SpellExerciseState> &) {});
        spinUntil([&] { return state() && !state()->loading; });
        runtime = makeSpellChipBenchRuntime();
        session = runtime->session(this);
        QObject::connect(session.get(), &va::AudioSession::snapshotChanged,
                         [this](const va::AudioSessionSnapshot &snapshot) {
                             if (snapshot.status == va::AudioSessionStatus::playing && started++ == 0)
                                 startedAtMs = movra::bench::nowMs();
                         });
        sounds = std::make_unique<se::SpellExerciseAudioSession>(session);
    }
    std::optional<se::SpellExerciseState> state()
    {
        const auto value = container->read(se::spellExerciseControllerProvider(params));
        return value.hasValue() ? std::optional(value.value()) : std::nullopt;
    }
    se::SpellExerciseController &controller()
    {
        return container->read(se::spellExerciseControllerProvider(params).notifier());
    }
    // The "c" option into the first box, as the page plays its cue.
    bool tapChip()
    {
        started = 0;
        const auto options = state()->selectOptions;
        const auto chip = std::find_if(options.begin(), options.end(),
                                       [](const auto &tile) { return tile.wordsLetter == QLatin1String("c"); });
        const auto cue = controller().selectOptionsChange(int(chip - options.begin()));
        if (cue != se::SpellExerciseAudioCue::letterSuccessThenSplit)
            return false;
        sounds->playLetterFeedback(*state(), wb::WordAudioType::en, true);
        return movra::bench::waitUntil([&] { return started > 0; });
    }
    // Stops the effect and takes the tile back (silent).
    void reset()
    {
        sounds->stop();
        spinUntil([&] { return session->snapshot().status != va::AudioSessionStatus::playing; });
        controller().selectCursorIndexChange(0);
    }

    QTemporaryDir folder;
    std::shared_ptr<movra::platform::HttpClient> client = std::make_shared<movra::platform::HttpClient>(
        movra::platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    std::unique_ptr<movra::platform::Container> container;
    movra::router::SpellExerciseParams params;
    movra::platform::Subscription<movra::platform::AsyncValue<se::SpellExerciseState>> subscription;
    va::AudioRuntime::Ptr runtime;
    va::AudioSession::Ptr session;
    std::unique_ptr<se::SpellExerciseAudioSession> sounds;
    int started = 0;
    double startedAtMs = 0;
};

// The exercise's tap and a bare start in turns, each after the pause.
void BM_SpellExerciseChipTap_Alternating(benchmark::State &state)
{
    static SpellExerciseChipBenchWorld world;
    SpellChipBareClip clip;
    bool warm = clip.ready;
    for (int i = 0; warm && i < 3; ++i) {
        warm = world.tapChip();
        world.reset();
    }
    if (!warm) {
        state.SkipWithError("the clip did not sound");
        return;
    }
    std::vector<double> taps;
    std::vector<double> bare;
    for (auto _ : state) {
        movra::bench::idleFor(int(state.range(0)));
        const double start = movra::bench::nowMs();
        if (!world.tapChip()) {
            state.SkipWithError("the effect clip did not sound");
            return;
        }
        const double tapMs = world.startedAtMs - start;
        world.reset();
        const double bareMs = clip.startMs(int(state.range(0)));
        if (bareMs < 0) {
            state.SkipWithError("the file did not sound");
            return;
        }
        taps.push_back(tapMs);
        bare.push_back(bareMs);
        state.SetIterationTime(tapMs / 1000.0);
    }
    spellChipReportAgainstBare(state, std::move(taps), std::move(bare));
}

BENCHMARK(BM_SpellChipTap_Step)->Arg(0)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_SpellChipTap_BareMpv)->Arg(0)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_SpellChipTap_Alternating)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_SpellExerciseChipTap_Alternating)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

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
