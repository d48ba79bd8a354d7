// Tap to sound through a session against bare libmpv with the same file,
// the same options and the same (null) output, in the same run:
//   build/bench/vanto_audio/bench_vanto_audio
// Sound counts from the first playback position past zero.
//   Cached:   a cached word, session vs. bare libmpv opening the cached file.
//   Uncached: a word from the stand-in (downloaded whole first) vs. bare
//             libmpv opening the same address.

#include "bench/support/bench_spin.h"
#include "core/mpv/mpv_core.h"
#include "tools/api_stand_in/stand_in_server.h"
#include "vanto_audio/src/audio/audio_cache_service.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/mpv_media_player.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using movra::bench::spinUntil;

using namespace movra;
using namespace movra::vanto_audio;

// Times how long a word takes to sound, once through an AudioSession and once through a bare
// MpvCore, both held by one shared BenchWorld. A tap clears a flag, starts a timer, issues the
// play call and spins the event loop until a position report sets the flag again. The player is
// then stopped outside the measured time, so the next tap starts from rest. The benchmarks differ
// in what they put in place before the tap: a cached file or an emptied cache.
const std::vector<std::pair<QByteArray, QByteArray>> kBenchOutput{{"ao", "null"}};

struct BenchWorld
{
    BenchWorld()
    {
        tools::StandInOptions options;
        options.dataDir = MOVRA_STAND_IN_DATA_DIR;
        options.audioDir = MOVRA_AUDIO_FIXTURES_DIR;
        standIn = std::make_unique<tools::StandInServer>(options);
        standIn->start();
        // Held here as well as by the runtime, so the benchmarks can look up and empty the very
        // cache the session plays from.
        cache = std::make_shared<AudioCacheService>(nullptr, folder.path());
        AudioRuntime::Options runtimeOptions;
        runtimeOptions.adapter =
            std::make_shared<SystemAudioAdapter>(std::make_shared<AudioSessionPlatformAdapter>(), false);
        runtimeOptions.cache = cache;
        runtimeOptions.allowLoopbackHttp = true;
        // Gives the session's player the same kBenchOutput that the bare core gets below, so
        // neither side pays for a different audio output.
        runtimeOptions.playerFactory = [] {
            AudioPlayerService::Options playerOptions;
            playerOptions.player = std::make_unique<MpvMediaPlayer>(kBenchOutput);
            return AudioPlayerService::create(std::move(playerOptions));
        };
        runtime = AudioRuntime::create(std::move(runtimeOptions));
        session = runtime->session(this);
        QObject::connect(session.get(), &AudioSession::positionReported, [this](qint64 ms) {
            if (ms > 0)
                sounded = true;
        });

        core::MpvCore::Options bareOptions;
        bareOptions.extra = kBenchOutput;
        bare = std::make_unique<core::MpvCore>(bareOptions);
        bare->observe("time-pos", false, true);
        // time-pos has no value while nothing is loaded, hence the isValid test. Zero is ignored
        // as it is for the session, so both sides stop the clock on the same condition.
        QObject::connect(bare.get(), &core::MpvCore::propertyChanged, [this](const QByteArray &name, const QVariant &v) {
            if (name == "time-pos" && v.isValid() && v.toDouble() > 0)
                bareSounded = true;
        });
    }
    ~BenchWorld() { standIn->stop(); }

    QString url(const char *file) const
    {
        return QString::fromStdString(standIn->baseUrl()) + QStringLiteral("static/audio/") + QLatin1String(file);
    }

    // Throws when no position past zero arrives, so a silent run cannot pass for a fast one.
    double sessionTapMs(const QString &url)
    {
        // Still true from the previous tap. Left set, it would end the wait below before this tap
        // had sounded.
        sounded = false;
        QElapsedTimer timer;
        timer.start();
        session->playRequest({UrlAudioSource{url}, AudioPurpose::word});
        if (!spinUntil([&] { return sounded; }))
            throw std::runtime_error("the session did not sound");
        // Read before the stop, whose cost stays out. Nanoseconds keep the fraction: 12,500,000 ns
        // gives 12.5 ms.
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        bool stopped = false;
        // Takes parameters instead of captures: a coroutine's frame keeps its parameters, whereas
        // captures live in the lambda object. The session pointer is copied and so stays alive
        // across the await.
        auto stopping = [](AudioSession::Ptr s, bool &done) -> QCoro::Task<void> {
            co_await s->stop();
            done = true;
        };
        stopping(session, stopped);
        spinUntil([&] { return stopped; });
        return ms;
    }

    // Same steps as sessionTapMs. `address` may be a local path or a URL, since loadfile accepts
    // both.
    double bareTapMs(const QByteArray &address)
    {
        bareSounded = false;
        QElapsedTimer timer;
        timer.start();
        QList<QByteArray> args{QByteArray("loadfile"), address, QByteArray("replace")};
        bare->command(std::move(args));
        if (!spinUntil([&] { return bareSounded; }))
            throw std::runtime_error("bare libmpv did not sound");
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        bool stopped = false;
        auto stopping = [](core::MpvCore *mpv, bool &done) -> QCoro::Task<void> {
            QList<QByteArray> args{QByteArray("stop")};
            co_await mpv->command(std::move(args));
            done = true;
        };
        stopping(bare.get(), stopped);
        spinUntil([&] { return stopped; });
        return ms;
    }

    // Declared first and therefore destroyed last: the directory is deleted after the members
    // below it are gone.
    QTemporaryDir folder;
    std::unique_ptr<tools::StandInServer> standIn;
    std::shared_ptr<AudioCacheService> cache;
    AudioRuntime::Ptr runtime;
    AudioSession::Ptr session;
    std::unique_ptr<core::MpvCore> bare;
    bool sounded = false;
    bool bareSounded = false;
};

// Built on the first call, which comes from a running benchmark, so the application object already
// exists by then.
BenchWorld &world()
{
    static BenchWorld instance;
    return instance;
}

// Plays the word once through the session to fill the cache, then returns the path of the cached
// file. Throws if the entry is missing, as the cached figures would mean nothing without it.
QString cachedWordFile()
{
    const QString url = world().url("apple.mp3");
    world().sessionTapMs(url); // downloads it once
    const auto entry = world().cache->manager().fileFromCache(url);
    if (!entry)
        throw std::runtime_error("the word was not cached");
    return entry->path;
}

void BM_CachedWord_Session(benchmark::State &state)
{
    const QString url = world().url("apple.mp3");
    // Called for its effect alone. Each cached benchmark fills the cache itself, so it doesn't
    // matter whether an uncached one emptied it before.
    cachedWordFile();
    for (auto _ : state)
        state.SetIterationTime(world().sessionTapMs(url) / 1000.0);
}

void BM_CachedWord_BareMpv(benchmark::State &state)
{
    const QByteArray file = cachedWordFile().toUtf8();
    for (auto _ : state)
        state.SetIterationTime(world().bareTapMs(file) / 1000.0);
}

void BM_UncachedWord_Session(benchmark::State &state)
{
    const QString url = world().url("banana.mp3");
    for (auto _ : state) {
        // Needed on each pass, since the tap before it stored the word again. Under manual time
        // the emptying isn't counted.
        world().cache->manager().emptyCache();
        state.SetIterationTime(world().sessionTapMs(url) / 1000.0);
    }
}

void BM_UncachedWord_BareMpv(benchmark::State &state)
{
    const QByteArray url = world().url("banana.mp3").toUtf8();
    for (auto _ : state)
        state.SetIterationTime(world().bareTapMs(url) / 1000.0);
}

// Manual time takes the seconds given to SetIterationTime, so 25 ms is passed as 0.025. The fixed
// count keeps the library from choosing its own number of taps.
BENCHMARK(BM_CachedWord_Session)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CachedWord_BareMpv)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_UncachedWord_Session)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_UncachedWord_BareMpv)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    // Has to precede QGuiApplication, which reads the variable when constructed. A platform set by
    // the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
