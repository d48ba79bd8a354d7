// The follow reading's swipe, side by side in one run:
//   build/bench/sentence/bench_follow_swipe
// - a swipe to another card of a 500-sentence page
//   (LectureTextFollowDetailsPage::swipeTo) until the page's audio session
//   reports that card's standard recording playing from the application's
//   audio cache, through the real libmpv player with the null output;
// - bare libmpv starting the same cached file until it reports it loaded.
// The two take turns after the same untimed pause (the argument, 100 ms).
// Every recording is in the cache before the page opens. After each start
// the bench stops the page's session.

#include "bench/sentence/sentence_bench_unit.h"

#include "features/sentence/presentation/lecture_text_follow_details_page.h"

namespace {

namespace st = movra::features::sentence;

void BM_FollowSwipeToCachedStandard_Alternating(benchmark::State &state)
{
    movra::bench::SentenceBenchWorld<st::LectureTextFollowDetailsPage, movra::router::LectureTextFollowDetailsParams>
        world("https://audio.example/follow", 500,
              [](st::LectureTextFollowDetailsPage &page) { return page.cards().size() == 500; });
    movra::bench::runSentenceBench(state, world,
                                   [](st::LectureTextFollowDetailsPage &page, int index) { page.swipeTo(index); });
}

BENCHMARK(BM_FollowSwipeToCachedStandard_Alternating)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

} // namespace

int main(int argc, char **argv) { return movra::bench::runHeadlessBenchmarks(argc, argv); }
