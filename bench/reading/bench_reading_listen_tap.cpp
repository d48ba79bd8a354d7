// The extracurricular listen tab's sentence tap, side by side in one run:
//   build/bench/reading/bench_reading_listen_tap
// - a tap on a sentence of a paused 10-minute chapter
//   (OutsideReadingSession::selectSentence: the cursor, then the chapter's
//   file from that sentence's start) until the tab's audio session reports
//   it playing from the application's audio cache, through the real libmpv
//   player with the null output;
// - bare libmpv starting the same cached file at the same position until
//   it reports it loaded.
// The two take turns after the same untimed pause (the argument, 100 ms).
// The chapter is in the cache before the tab opens; after each start the
// bench stops the tab's session.

#include "bench/support/tap_to_sound.h"

#include "features/sentence/reading/presentation/outside_reading_session.h"

#include "core/storage/app_storage.h"
#include "platform/prefs/preferences_store.h"
#include "vanto_audio/src/scope/audio_session_host.h"

namespace {

namespace rs = movra::features::sentence;

constexpr int kListenBenchSentences = 100;
// Sentences 6 s apart over the 10 minutes.
constexpr qint64 kListenBenchStepMs = 6000;
const QString kListenBenchMedia = QStringLiteral("https://audio.example/chapter-ten-minutes.mp3");

rs::BookCatalogueBean listenBenchChapter()
{
    rs::BookCatalogueBean chapter;
    chapter.catalogueId = 1;
    chapter.catalogueName = QStringLiteral("Ten minutes");
    chapter.mediaType = 1;
    chapter.mediaUrl = kListenBenchMedia;
    chapter.duration = 600;
    std::vector<rs::BookCatalogueSentenceBean> sentences;
    for (int i = 0; i < kListenBenchSentences; ++i) {
        rs::BookCatalogueSentenceBean sentence;
        sentence.sentenceEn = QStringLiteral("Sentence number %1.").arg(i);
        sentence.startMillisecond = i * kListenBenchStepMs + 250;
        movra::shared::SentenceTextWordBean word{.words = QStringLiteral("Sentence")};
        word.beginTime = 0;
        word.endTime = 800;
        sentence.textList = std::vector<movra::shared::SentenceTextWordBean>{word};
        sentences.push_back(sentence);
    }
    chapter.sentenceDtoList = sentences;
    return chapter;
}

struct ListenTapBenchWorld
{
    ListenTapBenchWorld()
    {
        movra::core::AppStorage::init(
            std::make_shared<movra::platform::PreferencesStore>(prefs.filePath(QStringLiteral("p.json"))));
        file = cache.cache(kListenBenchMedia);
        if (file.isEmpty())
            return;
        // The chapter's automatic first play, let run to its start untimed.
        runtime.expect(file);
        player = std::make_unique<rs::OutsideReadingSession>(audio.audioSession(), listenBenchChapter(),
                                                             [](int) {});
        ready = movra::bench::spinUntil([&] { return player->contentStatus()->isLoaded(); }) &&
                runtime.waitStarted() && reset();
    }
    ~ListenTapBenchWorld()
    {
        player.reset();
        audio.dispose();
        movra::core::AppStorage::resetForTests();
    }

    qint64 startOf(int index) const { return (index % kListenBenchSentences) * kListenBenchStepMs + 250; }
    bool tap()
    {
        [[maybe_unused]] auto selecting = player->selectSentence(next % kListenBenchSentences);
        return true;
    }
    bool reset()
    {
        if (auto *session = runtime.activeSession())
            session->stopPlayback();
        return runtime.waitQuiet() && !player->state().playing;
    }

    QTemporaryDir prefs;
    movra::bench::BenchAudioCache cache{QStringLiteral(MOVRA_LISTEN_BENCH_MEDIA)};
    movra::bench::BenchPageItem pageItem{cache.service()};
    movra::bench::TapToSoundRuntime &runtime = *pageItem.runtime;
    movra::vanto_audio::AudioSessionHost audio{&pageItem.item};
    std::unique_ptr<rs::OutsideReadingSession> player;
    QString file;
    int next = 37;
    bool ready = false;
};

void BM_ListenSentenceTapInTenMinuteChapter_Alternating(benchmark::State &state)
{
    ListenTapBenchWorld world;
    if (!world.ready) {
        state.SkipWithError("the chapter did not reach the cache, or the tab did not load");
        return;
    }
    movra::bench::runTapAgainstBare(state, world.runtime,
                                    {.source = [&] { return world.file; },
                                     .tap = [&] { return world.tap(); },
                                     .reset = [&] {
                                         world.next += 13;
                                         return world.reset();
                                     },
                                     .bareFile = [&] { return world.file; },
                                     .bareStartMs = [&] { return world.startOf(world.next); }});
}

BENCHMARK(BM_ListenSentenceTapInTenMinuteChapter_Alternating)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

} // namespace

int main(int argc, char **argv) { return movra::bench::runHeadlessBenchmarks(argc, argv); }
