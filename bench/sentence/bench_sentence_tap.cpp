// The text page's sentence tap, side by side in one run:
//   build/bench/sentence/bench_sentence_tap
// - a tap on a sentence of the 500-sentence page (LectureTextDetailsPage::
//   tapSentence) until the page's audio session reports that sentence's
//   voice playing from the application's audio cache, through the real
//   libmpv player with the null output;
// - bare libmpv starting the same cached file until it reports it loaded.
// The two take turns after the same untimed pause (the argument, 100 ms).
// Every voice is in the cache before the page opens. After each start the
// bench stops the page's session.

#include "bench/sentence/sentence_bench_unit.h"
#include "bench/support/bench_wordbook_scope.h"
#include "bench/support/tap_to_sound.h"

#include "features/sentence/data/repositories/textbook_repository.h"
#include "features/sentence/presentation/lecture_text_details_page.h"

namespace {

namespace st = movra::features::sentence;
using movra::platform::Json;

constexpr int kSentenceBenchCount = 500;

constexpr const char *kSentenceBenchVoices = "https://audio.example/sentence";

QString sentenceBenchVoice(int id) { return movra::bench::sentenceBenchVoice(kSentenceBenchVoices, id); }

Json sentenceBenchReply(const movra::platform::HttpRequest &request)
{
    return movra::bench::sentenceBenchReply(request, kSentenceBenchVoices, kSentenceBenchCount);
}

struct SentenceTapBenchWorld
{
    SentenceTapBenchWorld()
    {
        client->addInterceptor(std::make_shared<movra::bench::BenchRepliesInterceptor>(sentenceBenchReply));
        QStringList voices;
        for (int id = 1; id <= kSentenceBenchCount; ++id)
            voices << sentenceBenchVoice(id);
        files = cache.cacheEach(voices);
        if (files.isEmpty())
            return;
        movra::router::LectureTextDetailsParams params;
        params.unitId = 3;
        params.bookId = 7;
        page = new st::LectureTextDetailsPage(&pageItem.item);
        page->setContainer(&scope.container());
        page->setParams(params);
        // The visit's automatic first play, let run to its start untimed.
        runtime.expect(fileAt(0));
        page->componentComplete();
        ready = movra::bench::spinUntil([&] { return page->pages().size() == 1 && page->player()->hasContent(); })
                && runtime.waitStarted() && reset();
    }
    ~SentenceTapBenchWorld() { delete page; }

    QString fileAt(int index) const { return files.value(sentenceBenchVoice(index % kSentenceBenchCount + 1)); }
    bool tap()
    {
        page->tapSentence(next % kSentenceBenchCount);
        return true;
    }
    bool reset()
    {
        if (auto *session = runtime.activeSession())
            session->stopPlayback();
        return runtime.waitQuiet();
    }

    std::shared_ptr<movra::platform::HttpClient> client = std::make_shared<movra::platform::HttpClient>(
        movra::platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    movra::bench::BenchWordbookScope scope{
        sentenceBenchReply,
        {st::textbookRepositoryProvider.overrideWithValue(std::make_shared<st::TextbookRepository>(client))}};
    movra::bench::BenchAudioCache cache{QStringLiteral(MOVRA_AUDIO_FIXTURES_DIR "/apple.mp3")};
    movra::bench::BenchPageItem pageItem{cache.service()};
    movra::bench::TapToSoundRuntime &runtime = *pageItem.runtime;
    QHash<QString, QString> files;
    st::LectureTextDetailsPage *page = nullptr;
    int next = 7;
    bool ready = false;
};

void BM_SentenceTapToCachedVoice_Alternating(benchmark::State &state)
{
    SentenceTapBenchWorld world;
    if (!world.ready) {
        state.SkipWithError("the voices did not reach the cache, or the page did not load");
        return;
    }
    movra::bench::runTapAgainstBare(state, world.runtime,
                                    {.source = [&] { return world.fileAt(world.next); },
                                     .tap = [&] { return world.tap(); },
                                     .reset = [&] {
                                         world.next += 37;
                                         return world.reset();
                                     },
                                     .bareFile = [&] { return world.fileAt(world.next); }});
}

BENCHMARK(BM_SentenceTapToCachedVoice_Alternating)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

} // namespace

int main(int argc, char **argv) { return movra::bench::runHeadlessBenchmarks(argc, argv); }
