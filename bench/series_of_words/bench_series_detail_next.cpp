// The article detail's continuation from one sentence to the next, side by
// side in one run:
//   build/bench/series_of_words/bench_series_detail_next
// - page: SeriesOfWordsDetailPage plays a sentence; from the player's
//   report that its clip has ended to the session's report that the next
//   sentence's clip plays (the page's own continuation), through the real
//   libmpv player with the null output;
// - bare: bare libmpv letting the same first file end and starting the
//   same second file.
// The two take turns after the same untimed pause (the argument, 100 ms).
// Both sentences' clips are in the application's audio cache before the
// page opens (one spoken sample word under each address). After each turn
// the page's sound is stopped and the bench waits until nothing sounds.

#include "bench/support/bench_wordbook_scope.h"
#include "bench/support/tap_to_sound.h"

#include "features/wordbook/series_of_words/presentation/pages/series_of_words_detail_page.h"
#include "features/wordbook/series_of_words/presentation/voice/series_detail_audio_session.h"

namespace {

namespace sw = movra::features::wordbook::series_of_words;
using movra::platform::Json;

QString sentenceVoice(int number) { return QStringLiteral("https://audio.example/series_%1.mp3").arg(number); }

// The course's sample article of two sentences; the writing config empty.
Json seriesReply(const movra::platform::HttpRequest &request)
{
    if (request.path.contains(QStringLiteral("Config")))
        return movra::bench::benchEnvelope(Json::object());
    Json sections = Json::array();
    for (int number = 1; number <= 2; ++number) {
        const std::string en = "Sentence number " + std::to_string(number) + ".";
        sections.push_back({{"en", en},
                            {"cn", "第" + std::to_string(number) + "句。"},
                            {"enVoice", sentenceVoice(number).toStdString()},
                            {"newEnList", Json::array({{{"change", 0}, {"text", en}}})},
                            {"cnList", Json::array({{{"change", 0}, {"text", "句子"}}})}});
    }
    return movra::bench::benchEnvelope({{"articleStatus", 1},
                                        {"courseTestArticle", 1},
                                        {"writingId", 70001},
                                        {"article", {{"section", sections}, {"title", {{"en", "Two"}, {"cn", "两句"}}}}}});
}

struct SeriesDetailBenchWorld
{
    SeriesDetailBenchWorld()
    {
        files = cache.cacheEach({sentenceVoice(1), sentenceVoice(2)});
        if (files.size() < 2)
            return;
        movra::router::SeriesDetailParams params;
        params.writeId = 70001;
        params.courseTestArticle = movra::router::CourseTestArticleType::systemExample;
        page = std::make_unique<sw::SeriesOfWordsDetailPage>(&pageItem.item);
        page->setContainer(&scope.container());
        page->setParams(params);
        page->componentComplete();
        ready = movra::bench::spinUntil([&] { return page->sections().size() == 2; });
    }
    ~SeriesDetailBenchWorld()
    {
        if (page)
            page->dispose();
    }

    QString file(int number) const { return files.value(sentenceVoice(number)); }
    // Nothing sounds.
    bool reset()
    {
        if (sw::SeriesDetailAudioSession *sounds = page->sounds())
            sounds->stop();
        return runtime.waitQuiet() && page->playingIndex() < 0;
    }

    // After the pause, the first sentence; from its clip's reported end to
    // the second's reported start, negative with `why` set.
    double timedNextMs(int pauseMs, std::string &why)
    {
        movra::bench::idleFor(pauseMs);
        runtime.expect(file(1));
        page->playSentence(0);
        if (!runtime.waitStarted()) {
            why = "the first sentence did not start within 20 s";
            return -1;
        }
        const movra::bench::ClipEndWatch ended(runtime);
        if (!ended.attached()) {
            why = "the runtime has no player";
            return -1;
        }
        runtime.expect(file(2));
        if (!runtime.waitStarted() || ended.endedAtMs() < 0) {
            why = "the first sentence did not end, or the second did not start, within 20 s";
            return -1;
        }
        return runtime.startedAtMs() - ended.endedAtMs();
    }

    movra::bench::BenchWordbookScope scope{seriesReply};
    movra::bench::BenchAudioCache cache{QStringLiteral(MOVRA_AUDIO_FIXTURES_DIR "/apple.mp3")};
    movra::bench::BenchPageItem pageItem{cache.service()};
    movra::bench::TapToSoundRuntime &runtime = *pageItem.runtime;
    QHash<QString, QString> files;
    std::unique_ptr<sw::SeriesOfWordsDetailPage> page;
    bool ready = false;
};

void BM_SeriesSentenceEndToNext_Alternating(benchmark::State &state)
{
    SeriesDetailBenchWorld world;
    if (!world.ready) {
        state.SkipWithError("the clips did not reach the cache, or the page did not load");
        return;
    }
    movra::bench::runGapAgainstBare(state, {.pageGap = [&](int pauseMs, std::string &why) {
                                                return world.timedNextMs(pauseMs, why);
                                            },
                                            .reset = [&] { return world.reset(); },
                                            .firstFile = [&] { return world.file(1); },
                                            .secondFile = [&] { return world.file(2); }});
}

BENCHMARK(BM_SeriesSentenceEndToNext_Alternating)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

} // namespace

int main(int argc, char **argv) { return movra::bench::runHeadlessBenchmarks(argc, argv); }
