// The word list's two costs, each side by side in one run:
// - flinging the 500 sample words from top to bottom: frame times (median
//   and 95th percentile) of WordListView against a bare ListView of the
//   same WordListItem rows;
// - a row tap until the list's session reports a cached word started
//   (libmpv, null output) against bare libmpv starting the same cached file
//   (until it reports the file loaded and playing), each at the moment of
//   the report. The argument is an untimed pause in milliseconds before
//   each start, the same on both sides: 0 opens back to back, with libmpv's
//   opening code and data still in the caches from the start before, which
//   no tap of a pupil finds; 100 is a quick pupil's pace. The alternating
//   form (second argument 1) takes a bare start after each tap.

#include "bench/support/bare_mpv_player.h"
#include "bench/support/bench_await.h"
#include "bench/support/bench_spin.h"
#include "bench/support/window_bench_main.h"
#include "bench/shared_widgets/widget_bench_frames.h"
#include "features/wordbook/word_kit/presentation/widgets/word_kit_qml.h"
#include "tests/support/stand_in_static_files.h"
#include "tools/widget_gallery/word_list_samples.h"
#include "vanto_audio/src/audio/audio_cache_service.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/mpv_media_player.h"
#include "vanto_audio/src/scope/vanto_audio_qml.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using movra::bench::spinUntil;

using movra::features::wordbook::WordListItemModel;

const char *const kWordListBenchRow =
    "WordListItem { width: ListView.view ? ListView.view.width : 0; word: model.word;"
    " letterSplits: model.letterSplits; meanings: model.meanings; phonetic: model.phonetic;"
    " masterStatus: model.masterStatus; collectStatus: model.collectStatus; coverIndex: model.coverIndex;"
    " badge: model.badge; showCheckBox: model.showCheckBox; checked: model.checked; selected: model.selected;"
    " expanded: model.expanded; revealed: model.revealed; deleteAction: () => {} }";

QByteArray wordListBenchQml(bool wordListView)
{
    const QByteArray head = "import QtQuick\nimport Movra.Features.Wordbook.WordKit\n";
    if (wordListView)
        return head + "WordListView { model: samples; delegate: Component { " + kWordListBenchRow + " } }";
    return head + "ListView { model: samples; clip: true; delegate: " + kWordListBenchRow + " }";
}

QQuickItem *wordListBenchMake(QQmlEngine &engine, QQuickWindow &window, const QByteArray &qml,
                              const QVariantMap &properties, benchmark::State &state)
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl());
    auto *item = qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties));
    if (!item) {
        state.SkipWithError(component.errorString().toStdString().c_str());
        return nullptr;
    }
    item->setParentItem(window.contentItem());
    item->setSize(window.size());
    return item;
}

void flingWordList(benchmark::State &state, bool wordListView)
{
    const QSize size(400, 800);
    QQmlEngine engine;
    movra::bench::prepareWidgetBench(engine, size);
    movra::features::wordbook::registerWordKitQml(engine);
    WordListItemModel samples;
    samples.setItems(movra::tools::readWordListSamples(QStringLiteral(MOVRA_STAND_IN_DATA_DIR)));
    if (samples.count() < 500) {
        state.SkipWithError("the sample words are missing");
        return;
    }
    engine.rootContext()->setContextProperty(QStringLiteral("samples"), &samples);
    QQuickWindow window;
    window.resize(size);
    window.show();
    std::unique_ptr<QQuickItem> root(wordListBenchMake(engine, window, wordListBenchQml(wordListView), {}, state));
    if (!root)
        return;
    movra::bench::NextShownFrame nextFrame(window);
    nextFrame();
    QQuickItem *list = wordListView ? root->property("listView").value<QQuickItem *>() : root.get();
    if (!list) {
        state.SkipWithError("no list view");
        return;
    }
    movra::bench::reportFlingFrameTimes(state, *list, nextFrame);
}

void BM_FlingBareListView(benchmark::State &state) { flingWordList(state, false); }
void BM_FlingWordListView(benchmark::State &state) { flingWordList(state, true); }

// The stand-in, the cache and the cached word, shared by both tap benches.
struct WordListSoundBench
{
    WordListSoundBench()
    {
        movra::tools::StandInOptions options;
        options.dataDir = MOVRA_STAND_IN_DATA_DIR;
        options.audioDir = MOVRA_AUDIO_FIXTURES_DIR;
        standIn = std::make_unique<movra::test::StandInStaticFiles>(options, "static/audio/");
        cache = std::make_shared<movra::vanto_audio::AudioCacheService>(nullptr, folder.path());
    }
    static WordListSoundBench &instance()
    {
        static auto *bench = new WordListSoundBench;
        return *bench;
    }
    QTemporaryDir folder;
    std::unique_ptr<movra::test::StandInStaticFiles> standIn;
    std::shared_ptr<movra::vanto_audio::AudioCacheService> cache;
    // The list's runtime and what its players report, kept to the end of
    // the process: its players can still report after their benchmark.
    bool sounding = false;
    movra::vanto_audio::AudioRuntime::Ptr runtime;
    std::vector<movra::vanto_audio::AudioRuntime::Ptr> retired;
};

std::unique_ptr<movra::vanto_audio::MpvMediaPlayer> wordListBenchPlayer()
{
    return std::make_unique<movra::vanto_audio::MpvMediaPlayer>(
        std::vector<std::pair<QByteArray, QByteArray>>{{"ao", "null"}});
}


// Bare libmpv starting the file the list's taps played, as the cache holds
// it; started once untimed, as the list's first tap loads the decoders.
struct WordListBareStart
{
    explicit WordListBareStart(WordListSoundBench &shared)
        : file(movra::bench::awaitTask(shared.cache->get(shared.standIn->url("word_hello.mp3"), false)))
    {
        ready = file && file->startsWith(shared.folder.path()) && bare.start(*file) && bare.stop();
    }
    double startMs(int pauseMs) { return bare.timedStartMs(*file, pauseMs); }
    std::optional<QString> file;
    movra::bench::BareMpvPlayer bare;
    bool ready = false;
};

// Each timed tap ends when the list's session reports the word playing.
// The second argument, when 1, takes a bare start after each tap (the
// alternating form: the machine's drifts reach both sides alike).
void BM_TapToSoundWordList(benchmark::State &state)
{
    auto &shared = WordListSoundBench::instance();
    const QSize size(400, 800);
    QQmlEngine engine;
    movra::bench::prepareWidgetBench(engine, size);
    movra::features::wordbook::registerWordKitQml(engine);
    movra::vanto_audio::registerVantoAudioQml(engine);

    bool &sounding = shared.sounding;
    movra::vanto_audio::AudioRuntime::Options options;
    options.adapter = std::make_shared<movra::vanto_audio::SystemAudioAdapter>(
        std::make_shared<movra::vanto_audio::AudioSessionPlatformAdapter>(), false);
    options.cache = shared.cache;
    options.allowLoopbackHttp = true;
    movra::vanto_audio::MediaPlayer *mpvPlayer = nullptr;
    options.playerFactory = [&shared, &mpvPlayer] {
        auto player = wordListBenchPlayer();
        mpvPlayer = player.get();
        QObject::connect(player.get(), &movra::vanto_audio::MediaPlayer::positionChanged,
                         [&shared](qint64 ms) { shared.sounding = shared.sounding || ms > 0; });
        movra::vanto_audio::AudioPlayerService::Options playerOptions;
        playerOptions.player = std::move(player);
        return movra::vanto_audio::AudioPlayerService::create(std::move(playerOptions));
    };
    if (shared.runtime)
        shared.retired.push_back(shared.runtime); // the run before this one's
    shared.runtime = movra::vanto_audio::AudioRuntime::create(std::move(options));
    auto &runtime = shared.runtime;

    const QString voice = shared.standIn->url("word_hello.mp3");
    QQuickWindow window;
    window.resize(size);
    window.show();
    const QByteArray qml = "import QtQuick\nimport Movra.VantoAudio\nimport Movra.Features.Wordbook.WordKit\n"
                           "AudioScopeHost { id: host; property string wordUrl\n"
                           " WordListView { objectName: \"list\"; anchors.fill: parent; model: ListModel { ListElement { w: 1 } }\n"
                           "  delegate: WordListItem { word: \"hello\"; wordVoice: host.wordUrl } } }";
    std::unique_ptr<QQuickItem> root(wordListBenchMake(
        engine, window, qml, {{"runtime", QVariant::fromValue<QObject *>(runtime.get())}, {"wordUrl", voice}}, state));
    if (!root)
        return;
    movra::bench::NextShownFrame nextFrame(window);
    nextFrame();
    const QPoint rowPoint(size.width() / 2, 60);
    auto tapAndHear = [&] {
        sounding = false;
        QTest::mouseClick(&window, Qt::LeftButton, {}, rowPoint);
        return movra::bench::waitUntil([&] {
            auto *session = runtime->activeSession();
            return sounding || (session && session->snapshot().status == movra::vanto_audio::AudioSessionStatus::playing);
        });
    };
    // As the bare side's stop: until the player has ended the file.
    auto playerIdle = [&] {
        return !mpvPlayer || mpvPlayer->processingState() == movra::vanto_audio::AudioProcessingState::idle ||
               mpvPlayer->processingState() == movra::vanto_audio::AudioProcessingState::completed;
    };
    auto silence = [&] {
        if (auto *session = runtime->activeSession())
            session->stopPlayback();
        movra::bench::waitUntil([&] {
            return playerIdle() && (!runtime->activeSession() || runtime->activeSession()->snapshot().status !=
                                                                     movra::vanto_audio::AudioSessionStatus::playing);
        });
    };
    // Untimed: the first tap downloads the word into the cache; the second
    // plays it out and the third follows, since libmpv's second file and
    // its first file after a real start cost 100-200 ms once per process
    // (the bare side, run after, finds them paid).
    movra::vanto_audio::AudioSession *listSession = nullptr;
    for (int warm = 0; warm < 3; ++warm) {
        if (!tapAndHear()) {
            state.SkipWithError("the word did not sound");
            return;
        }
        listSession = runtime->activeSession();
        if (warm == 1)
            movra::bench::waitUntil([&] { return playerIdle(); }, 5'000);
        silence();
    }

    // A start ends when the list's session reports it, not when the waiting
    // loop next looks.
    if (!listSession) {
        state.SkipWithError("the list has no session");
        return;
    }
    double reportedAtMs = -1;
    QObject::connect(listSession, &movra::vanto_audio::AudioSession::snapshotChanged, listSession,
                     [&reportedAtMs](const movra::vanto_audio::AudioSessionSnapshot &snapshot) {
                         if (snapshot.status == movra::vanto_audio::AudioSessionStatus::playing && reportedAtMs < 0)
                             reportedAtMs = movra::bench::nowMs();
                     });
    std::optional<WordListBareStart> bare;
    if (state.range(1) == 1) {
        bare.emplace(shared);
        if (!bare->ready) {
            state.SkipWithError("bare libmpv did not sound");
            return;
        }
    }
    std::vector<double> times;
    std::vector<double> bareTimes;
    for (auto _ : state) {
        state.PauseTiming();
        movra::bench::idleFor(int(state.range(0)));
        state.ResumeTiming();
        reportedAtMs = -1;
        const double start = movra::bench::nowMs();
        if (!tapAndHear() || reportedAtMs < 0) {
            state.SkipWithError("the word did not sound");
            return;
        }
        times.push_back(reportedAtMs - start);
        state.PauseTiming();
        silence();
        if (bare) {
            bareTimes.push_back(bare->startMs(int(state.range(0))));
            if (bareTimes.back() < 0) {
                state.SkipWithError("bare libmpv did not sound");
                return;
            }
        }
        state.ResumeTiming();
    }
    movra::bench::reportFrameTimes(state, std::move(times));
    if (!bareTimes.empty()) {
        std::sort(bareTimes.begin(), bareTimes.end());
        state.counters["bare_median_ms"] = bareTimes[bareTimes.size() / 2];
        state.counters["ratio"] = state.counters["median_ms"] / state.counters["bare_median_ms"];
    }
    // The list goes first and its sessions wind down before the runtime.
    root.reset();
    spinUntil([&] { return !runtime->activeSession() || runtime->activeSession()->isDisposed(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void BM_TapToSoundBareMpv(benchmark::State &state)
{
    WordListBareStart bare(WordListSoundBench::instance());
    if (!bare.ready) {
        state.SkipWithError("run after BM_TapToSoundWordList, which caches the word");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        const double ms = bare.startMs(int(state.range(0)));
        state.ResumeTiming();
        if (ms < 0) {
            state.SkipWithError("the file did not sound or end");
            return;
        }
        times.push_back(ms);
    }
    movra::bench::reportFrameTimes(state, std::move(times));
}

BENCHMARK(BM_FlingBareListView)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlingWordListView)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TapToSoundWordList)->Args({0, 0})->Args({100, 0})->Args({100, 1})->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TapToSoundBareMpv)->Arg(0)->Arg(100)->Iterations(30)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}
