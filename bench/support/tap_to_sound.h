#pragma once

// What the "tap until the sound starts" benchmarks share:
// - TapToSoundRuntime: the audio engine over the real libmpv player with
//   the null output. It watches every session it makes and notes the
//   moment one reports playing while the player's latest start was the
//   awaited source (an asset path, a cached file), so that a tap's clock
//   stops at the report, whichever session of the page it is.
// - BenchAudioCache: the application's audio cache in a temporary folder,
//   its downloads served from one local file, so that a word's address
//   can be cached untimed before the taps.
// - runTapAgainstBare: a page's taps and bare libmpv starting the same
//   file in turns, each after the same untimed pause (the argument),
//   reporting both medians and their ratio; runGapAgainstBare the same for
//   the step from a clip's end (ClipEndWatch) to the next clip's start. Three untimed taps come first,
//   the second played out, since libmpv's second file and its first after
//   a real start cost 100-200 ms once per process.
// Every wait has a limit and skips the benchmark with what did not come.
// Link movra_vanto_audio, movra_core_cache, movra_core_mpv and
// movra_mpv_headers.

#include "bench/support/bare_mpv_player.h"
#include "bench/support/bench_alternating.h"
#include "bench/support/bench_await.h"
#include "bench/support/bench_spin.h"

#include "core/cache/file_fetcher.h"
#include "vanto_audio/src/audio/audio_cache_service.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/mpv_media_player.h"
#include "vanto_audio/src/scope/audio_scope_host.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QQuickItem>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace movra::bench {

inline const std::vector<std::pair<QByteArray, QByteArray>> kNullAudioOutput{{"ao", "null"}};

class TapToSoundRuntime final : public vanto_audio::AudioRuntime
{
public:
    static std::shared_ptr<TapToSoundRuntime> create(std::shared_ptr<vanto_audio::AudioCache> cache = nullptr)
    {
        auto source = std::make_shared<QString>();
        Options options;
        options.adapter = std::make_shared<vanto_audio::SystemAudioAdapter>(
            std::make_shared<vanto_audio::AudioSessionPlatformAdapter>(), false);
        options.cache = std::move(cache);
        options.playerFactory = [source] {
            vanto_audio::AudioPlayerService::Options playerOptions;
            playerOptions.player = std::make_unique<vanto_audio::MpvMediaPlayer>(kNullAudioOutput);
            playerOptions.onRequest = [source](const vanto_audio::AudioRequest &request) {
                *source = vanto_audio::sourceText(request.source);
            };
            return vanto_audio::AudioPlayerService::create(std::move(playerOptions));
        };
        return std::shared_ptr<TapToSoundRuntime>(new TapToSoundRuntime(std::move(options), source));
    }

    vanto_audio::AudioSession::Ptr session(const void *owner, vanto_audio::AudioPlaybackScope::Ptr scope = nullptr) override
    {
        auto made = AudioRuntime::session(owner, std::move(scope));
        if (!made->property(kWatched).toBool()) {
            made->setProperty(kWatched, true);
            QObject::connect(made.get(), &vanto_audio::AudioSession::snapshotChanged, this,
                             [this](const vanto_audio::AudioSessionSnapshot &snapshot) {
                                 if (snapshot.status == vanto_audio::AudioSessionStatus::playing &&
                                     startedAtMs_ < 0 && !awaited_.isEmpty() && *lastSource_ == awaited_)
                                     startedAtMs_ = nowMs();
                             });
        }
        return made;
    }

    // The source text the player gets for the next start to count.
    void expect(QString source)
    {
        awaited_ = std::move(source);
        startedAtMs_ = -1;
    }
    bool waitStarted(int limitMs = 20'000)
    {
        return waitUntil([&] { return startedAtMs_ >= 0; }, limitMs);
    }
    double startedAtMs() const { return startedAtMs_; }
    const QString &lastSource() const { return *lastSource_; }

    // No session plays and the player has ended its file.
    bool quiet() const
    {
        const vanto_audio::MediaPlayer *media = player() ? player()->player() : nullptr;
        const bool playerDone = !media || media->processingState() == vanto_audio::AudioProcessingState::idle ||
                                media->processingState() == vanto_audio::AudioProcessingState::completed;
        const vanto_audio::AudioSession *active = activeSession();
        return playerDone && (!active || active->snapshot().status != vanto_audio::AudioSessionStatus::playing);
    }
    bool waitQuiet(int limitMs = 5'000)
    {
        return waitUntil([&] { return quiet(); }, limitMs);
    }

private:
    TapToSoundRuntime(Options options, std::shared_ptr<QString> lastSource)
        : AudioRuntime(std::move(options)), lastSource_(std::move(lastSource))
    {
    }

    static constexpr const char *kWatched = "benchWatched";
    std::shared_ptr<QString> lastSource_;
    QString awaited_;
    double startedAtMs_ = -1;
};

// Serves every address with the bytes of one file, as a download would.
class LocalFileFetcher final : public core::FileFetcher
{
public:
    explicit LocalFileFetcher(QString file) : file_(std::move(file)) {}

    QCoro::Task<core::FetchedFile> fetch(QString, platform::HttpHeaders) override
    {
        QFile in(file_);
        if (!in.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + file_.toStdString());
        auto body = std::make_shared<std::optional<QByteArray>>(in.readAll());
        core::FetchedFile fetched;
        fetched.validTillMs = QDateTime::currentMSecsSinceEpoch() + 24LL * 3600 * 1000;
        fetched.fileExtension = QStringLiteral(".mp3");
        fetched.contentLength = (*body)->size();
        fetched.nextChunk = [body]() -> QCoro::Task<std::optional<QByteArray>> { co_return std::exchange(*body, {}); };
        co_return fetched;
    }

private:
    QString file_;
};

// The application's audio cache in its own folder, filled from `file`.
class BenchAudioCache
{
public:
    explicit BenchAudioCache(QString file)
        : cache_(std::make_shared<vanto_audio::AudioCacheService>(std::make_shared<LocalFileFetcher>(std::move(file)),
                                                                  folder_.path()))
    {
    }

    const std::shared_ptr<vanto_audio::AudioCacheService> &service() const { return cache_; }
    // Downloads the address into the cache (untimed); its file, empty on failure.
    QString cache(const QString &url)
    {
        auto fetching = cache_->get(url, true);
        const std::optional<QString> file = awaitTask(std::move(fetching));
        return file.value_or(QString());
    }
    // Caches every address: their files by address, empty when one failed.
    QHash<QString, QString> cacheEach(const QStringList &urls)
    {
        QHash<QString, QString> files;
        for (const QString &url : urls) {
            const QString file = cache(url);
            if (file.isEmpty())
                return {};
            files.insert(url, file);
        }
        return files;
    }

private:
    QTemporaryDir folder_;
    std::shared_ptr<vanto_audio::AudioCacheService> cache_;
};

// A page's item as the router places it: under an audio scope host over
// the runtime, so that the page's audio host makes its sessions there.
struct BenchPageItem
{
    explicit BenchPageItem(std::shared_ptr<vanto_audio::AudioCache> cache = nullptr)
        : runtime(TapToSoundRuntime::create(std::move(cache)))
    {
        scopeHost.setRuntime(runtime);
        item.setParentItem(&scopeHost);
    }
    std::shared_ptr<TapToSoundRuntime> runtime;
    vanto_audio::AudioScopeHost scopeHost;
    QQuickItem item;
};

// One product turn of a tap benchmark.
struct TapTurn
{
    // The source text the tap is to start (the player's view of it).
    std::function<QString()> source;
    // Does what the pupil's tap does; false when there was nothing to tap.
    std::function<bool()> tap;
    // Untimed, after the start: ends the sound and readies the next tap;
    // false when the page did not come back to a tappable state.
    std::function<bool()> reset;
    // The file bare libmpv starts after this turn: the same bytes.
    std::function<QString()> bareFile;
    // Where in that file bare libmpv starts (ms); from its beginning when unset.
    std::function<qint64()> bareStartMs;
};

// A timed tap after the pause: milliseconds from the tap to the report, or
// negative with `why` set.
inline double timedTapMs(TapToSoundRuntime &runtime, const TapTurn &turn, int pauseMs, std::string &why)
{
    idleFor(pauseMs);
    const QString source = turn.source();
    runtime.expect(source);
    const double begin = nowMs();
    if (!turn.tap()) {
        why = "the page had nothing to tap";
        return -1;
    }
    if (!runtime.waitStarted()) {
        why = "no session reported " + source.toStdString() + " started within 20 s (the player's last start: " +
              runtime.lastSource().toStdString() + ")";
        return -1;
    }
    return runtime.startedAtMs() - begin;
}

// The alternating benchmark: warm-up, then tap and bare start in turns.
inline void runTapAgainstBare(benchmark::State &state, TapToSoundRuntime &runtime, const TapTurn &turn)
{
    std::string why;
    for (int warm = 0; warm < 3; ++warm) {
        if (timedTapMs(runtime, turn, 0, why) < 0) {
            state.SkipWithError(("warm-up: " + why).c_str());
            return;
        }
        if (warm == 1)
            runtime.waitQuiet();
        if (!turn.reset()) {
            state.SkipWithError("warm-up: the page did not come back after a tap");
            return;
        }
    }
    BareMpvPlayer bare{kNullAudioOutput};
    const QString first = turn.bareFile();
    if (first.isEmpty() || !bare.start(first) || !bare.stop()) {
        state.SkipWithError("bare libmpv did not start the file");
        return;
    }
    const int pauseMs = int(state.range(0));
    std::vector<double> taps;
    std::vector<double> bareTimes;
    for (auto _ : state) {
        const double tapMs = timedTapMs(runtime, turn, pauseMs, why);
        if (tapMs < 0) {
            state.SkipWithError(why.c_str());
            return;
        }
        const QString file = turn.bareFile();
        const qint64 bareStart = turn.bareStartMs ? turn.bareStartMs() : 0;
        if (!turn.reset()) {
            state.SkipWithError("the page did not come back after a tap");
            return;
        }
        const double bareMs = bare.timedStartMs(file, pauseMs, bareStart);
        if (bareMs < 0) {
            state.SkipWithError("bare libmpv did not start or end the file");
            return;
        }
        taps.push_back(tapMs);
        bareTimes.push_back(bareMs);
        state.SetIterationTime(tapMs / 1000.0);
    }
    reportAgainstBare(state, std::move(taps), bareTimes);
    state.counters["samples"] = double(bareTimes.size());
}

// The moment the runtime's player first reports its clip completed while
// the watch lives; negative until then.
class ClipEndWatch
{
public:
    explicit ClipEndWatch(TapToSoundRuntime &runtime)
    {
        const vanto_audio::MediaPlayer *media = runtime.player() ? runtime.player()->player() : nullptr;
        if (!media)
            return;
        attached_ = true;
        connection_ = QObject::connect(media, &vanto_audio::MediaPlayer::processingStateChanged, media,
                                       [this](vanto_audio::AudioProcessingState state) {
                                           if (state == vanto_audio::AudioProcessingState::completed && endedAtMs_ < 0)
                                               endedAtMs_ = nowMs();
                                       });
    }
    ~ClipEndWatch() { QObject::disconnect(connection_); }
    ClipEndWatch(const ClipEndWatch &) = delete;
    ClipEndWatch &operator=(const ClipEndWatch &) = delete;

    // False when the runtime had no player to watch.
    bool attached() const { return attached_; }
    double endedAtMs() const { return endedAtMs_; }

private:
    QMetaObject::Connection connection_;
    bool attached_ = false;
    double endedAtMs_ = -1;
};

// One product turn of a gap benchmark: from a clip's end to the next one's
// start on the page, and the same two files on bare libmpv.
struct GapTurn
{
    // After the pause (milliseconds): the page's gap, negative with `why` set.
    std::function<double(int pauseMs, std::string &why)> pageGap;
    // Untimed: nothing sounds and the page is ready for the next turn.
    std::function<bool()> reset;
    // The two files bare libmpv plays.
    std::function<QString()> firstFile;
    std::function<QString()> secondFile;
};

// The alternating gap benchmark: three untimed page turns, one bare one,
// then the page's and bare libmpv's gaps in turns after the same pause.
inline void runGapAgainstBare(benchmark::State &state, const GapTurn &turn)
{
    std::string why;
    for (int warm = 0; warm < 3; ++warm) {
        if (turn.pageGap(0, why) < 0 || !turn.reset()) {
            state.SkipWithError(("warm-up: " + why).c_str());
            return;
        }
    }
    BareMpvPlayer bare{kNullAudioOutput};
    if (bare.timedGapMs(turn.firstFile(), turn.secondFile()) < 0) {
        state.SkipWithError("bare libmpv did not play the files");
        return;
    }
    const int pauseMs = int(state.range(0));
    std::vector<double> gaps;
    std::vector<double> bareGaps;
    for (auto _ : state) {
        const double gapMs = turn.pageGap(pauseMs, why);
        if (gapMs < 0) {
            state.SkipWithError(why.c_str());
            return;
        }
        if (!turn.reset()) {
            state.SkipWithError("the page did not come back to idle");
            return;
        }
        idleFor(pauseMs);
        const double bareMs = bare.timedGapMs(turn.firstFile(), turn.secondFile());
        if (bareMs < 0) {
            state.SkipWithError("bare libmpv did not play the files");
            return;
        }
        gaps.push_back(gapMs);
        bareGaps.push_back(bareMs);
        state.SetIterationTime(gapMs / 1000.0);
    }
    reportAgainstBare(state, std::move(gaps), bareGaps);
    state.counters["samples"] = double(bareGaps.size());
}

// main() of a headless tap benchmark: offscreen unless a platform is set.
inline int runHeadlessBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace movra::bench
