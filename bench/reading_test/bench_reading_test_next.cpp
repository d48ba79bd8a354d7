// The reading test's move to the next word, side by side in one run:
//   build/bench/reading_test/bench_reading_test_next
// - the bottom bar's next (WordPronunciationAssessmentPage::next) until the
//   page's audio session reports the new word's voice playing from the
//   application's audio cache: the voice session is reset, the word's
//   stored result restored (none here), then its word played, through the
//   real libmpv player with the null output;
// - bare libmpv starting the same cached file until it reports it loaded.
// The two take turns after the same untimed pause (the argument, 100 ms: a
// quick pupil's pace). Every word's voice is in the cache before the page
// opens (one spoken sample word under each address). After each start the
// bench stops the page's session.

#include "bench/support/bench_wordbook_scope.h"
#include "bench/support/tap_to_sound.h"

#include "features/wordbook/word_pronunciation_assessment/word_pronunciation_assessment_page.h"

namespace {

namespace rt = movra::features::wordbook::word_pronunciation_assessment;
using movra::platform::Json;

constexpr int kReadingBenchWords = 120;

QString readingBenchVoice(int id) { return QStringLiteral("https://audio.example/word%1-uk.mp3").arg(id); }

Json readingBenchWords()
{
    Json words = Json::array();
    for (int id = 1; id <= kReadingBenchWords; ++id) {
        words.push_back({{"autoId", id},
                         {"name", "word" + std::to_string(id)},
                         {"chinese", Json::array({"n. 义"})},
                         {"voiceEn", readingBenchVoice(id).toStdString()}});
    }
    return words;
}

struct ReadingNextBenchWorld
{
    ReadingNextBenchWorld()
    {
        QStringList voices;
        for (int id = 1; id <= kReadingBenchWords; ++id)
            voices << readingBenchVoice(id);
        files = cache.cacheEach(voices);
        if (files.isEmpty())
            return;
        page.setContainer(&scope.container());
        page.setItem(&pageItem.item);
        page.setQuery({{QStringLiteral("selectType"), QStringLiteral("2")},
                       {QStringLiteral("bookId"), QStringLiteral("101")},
                       {QStringLiteral("bookType"), QStringLiteral("1")},
                       {QStringLiteral("wordsType"), QStringLiteral("1")},
                       {QStringLiteral("courseId"), QStringLiteral("1015")}});
        page.componentComplete();
        ready = movra::bench::spinUntil([&] { return page.body() == QLatin1String("content"); });
    }

    // The cached file of word `index` (0-based), empty past the end.
    QString fileAt(int index) const
    {
        return index < kReadingBenchWords ? files.value(readingBenchVoice(index + 1)) : QString();
    }
    bool tap()
    {
        page.next();
        return true;
    }
    bool reset()
    {
        if (auto *session = runtime.activeSession())
            session->stopPlayback();
        return runtime.waitQuiet();
    }

    movra::bench::BenchWordbookScope scope{[](const movra::platform::HttpRequest &) {
        return movra::bench::benchEnvelope({{"wordsList", readingBenchWords()}});
    }};
    movra::bench::BenchAudioCache cache{QStringLiteral(MOVRA_AUDIO_FIXTURES_DIR "/apple.mp3")};
    movra::bench::BenchPageItem pageItem{cache.service()};
    movra::bench::TapToSoundRuntime &runtime = *pageItem.runtime;
    QHash<QString, QString> files;
    rt::WordPronunciationAssessmentPage page;
    bool ready = false;
};

void BM_ReadingNextToCachedWord_Alternating(benchmark::State &state)
{
    ReadingNextBenchWorld world;
    if (!world.ready) {
        state.SkipWithError("the voices did not reach the cache, or the test did not load");
        return;
    }
    movra::bench::runTapAgainstBare(state, world.runtime,
                                    {.source = [&] { return world.fileAt(world.page.currentIndex() + 1); },
                                     .tap = [&] { return world.tap(); },
                                     .reset = [&] { return world.reset(); },
                                     .bareFile = [&] { return world.fileAt(world.page.currentIndex()); }});
}

BENCHMARK(BM_ReadingNextToCachedWord_Alternating)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

} // namespace

int main(int argc, char **argv) { return movra::bench::runHeadlessBenchmarks(argc, argv); }
