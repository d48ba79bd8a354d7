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

#include "features/sentence/presentation/lecture_text_details_page.h"

namespace {

namespace st = movra::features::sentence;

void BM_SentenceTapToCachedVoice_Alternating(benchmark::State &state)
{
    movra::bench::SentenceBenchWorld<st::LectureTextDetailsPage, movra::router::LectureTextDetailsParams> world(
        "https://audio.example/sentence", 500,
        [](st::LectureTextDetailsPage &page) { return page.pages().size() == 1 && page.player()->hasContent(); });
    movra::bench::runSentenceBench(state, world,
                                   [](st::LectureTextDetailsPage &page, int index) { page.tapSentence(index); });
}

BENCHMARK(BM_SentenceTapToCachedVoice_Alternating)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

} // namespace

int main(int argc, char **argv) { return movra::bench::runHeadlessBenchmarks(argc, argv); }
