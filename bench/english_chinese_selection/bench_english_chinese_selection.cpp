// The English-Chinese selection's right answer, side by side in one run:
//   build/bench/english_chinese_selection/bench_english_chinese_selection
// - a tap on the right option (EnglishChineseSelectionPage::selectOption,
//   what the option card's tap calls) until the page's audio session
//   reports "assets/mp3/ding.mp3" playing, through the real libmpv player
//   with the null output;
// - bare libmpv starting the same asset file until it reports it loaded.
// The two take turns after the same untimed pause (the argument, 100 ms: a
// quick pupil's pace). Each word has no voice of its own, so a move to the
// next word is silent; after each ding the bench stops it and moves on.

#include "bench/support/bench_wordbook_scope.h"
#include "bench/support/tap_to_sound.h"

#include "features/wordbook/english_chinese_selection/english_chinese_selection_audio_session.h"
#include "features/wordbook/english_chinese_selection/english_chinese_selection_page.h"


namespace {

namespace ecs = movra::features::wordbook::english_chinese_selection;

struct SelectionBenchWorld
{
    // Enough words for the warm-up and every turn.
    static constexpr int kWords = 120;

    SelectionBenchWorld()
    {
        movra::router::EnglishChineseSelectionParams params;
        params.wordsType = 1;
        page = std::make_unique<ecs::EnglishChineseSelectionPage>(&pageItem.item);
        page->setContainer(&scope.container());
        page->setParams(params);
        page->componentComplete();
        ready = movra::bench::spinUntil([&] { return page->body() == QLatin1String("content"); });
        ding = movra::bench::BareMpvPlayer::copyAsset(
            QStringLiteral(":/") + QLatin1String(ecs::EnglishChineseSelectionAudioSession::kCorrectSound), scope.folder());
    }
    ~SelectionBenchWorld() { page.reset(); }

    bool tap()
    {
        const auto state = page->shownState();
        const auto word = state ? state->currentObj() : std::nullopt;
        const int option = word ? movra::bench::rightOptionOf(word->optionsList) : -1;
        if (option < 0)
            return false;
        page->selectOption(option);
        return true;
    }
    // The ding cut short (the flow then stays), then the next word.
    bool reset()
    {
        const int index = page->shownState()->currentIndex;
        page->sounds()->stop();
        if (!runtime.waitQuiet())
            return false;
        page->next();
        return movra::bench::spinUntil([&] { return page->shownState()->currentIndex == index + 1; }, 5'000);
    }

    movra::bench::BenchWordbookScope scope{[](const movra::platform::HttpRequest &) {
        return movra::bench::benchEnvelope({{"wordsList", movra::bench::benchChoiceWords(kWords)}});
    }};
    movra::bench::BenchPageItem pageItem;
    movra::bench::TapToSoundRuntime &runtime = *pageItem.runtime;
    std::unique_ptr<ecs::EnglishChineseSelectionPage> page;
    QString ding;
    bool ready = false;
};

void BM_SelectionRightOptionToDing_Alternating(benchmark::State &state)
{
    SelectionBenchWorld world;
    if (!world.ready || world.ding.isEmpty()) {
        state.SkipWithError("the selection did not load, or the ding is not in the resources");
        return;
    }
    const QString ding = QString::fromLatin1(ecs::EnglishChineseSelectionAudioSession::kCorrectSound);
    movra::bench::runTapAgainstBare(state, world.runtime,
                                    {.source = [&] { return ding; },
                                     .tap = [&] { return world.tap(); },
                                     .reset = [&] { return world.reset(); },
                                     .bareFile = [&] { return world.ding; }});
}

BENCHMARK(BM_SelectionRightOptionToDing_Alternating)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

} // namespace

int main(int argc, char **argv) { return movra::bench::runHeadlessBenchmarks(argc, argv); }
