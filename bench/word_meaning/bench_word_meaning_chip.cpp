// The meaning card's chip, side by side in one run:
//   build/bench/word_meaning/bench_word_meaning_chip
// - a tap on the British chip (WordMeaningContentState::playBritish, what
//   the chip's tap calls) until the card's audio session reports the
//   cached word playing, through the application's audio cache and the
//   real libmpv player with the null output;
// - bare libmpv starting the same cached file until it reports it loaded.
// The two take turns after the same untimed pause (the argument, 100 ms: a
// quick pupil's pace). Both voices are in the cache before the card opens
// (a spoken sample word); the card's own first play on opening is part of
// the warm-up. After each start the bench stops the card's session.

#include "bench/support/bench_wordbook_scope.h"
#include "bench/support/tap_to_sound.h"

#include "features/wordbook/word_elaboration/presentation/providers/word_meaning_content_state.h"

namespace {

namespace we = movra::features::wordbook::word_elaboration;
namespace wb = movra::features::wordbook;

const QString kBritishVoice = QStringLiteral("https://audio.example/apple-en.mp3");
const QString kAmericanVoice = QStringLiteral("https://audio.example/apple-us.mp3");

wb::BookUnitSentenceWordsMeanBean meaningBenchBean()
{
    wb::BookUnitSentenceWordsMeanBean bean;
    bean.wordsBasicId = 7;
    bean.wordName = QStringLiteral("apple");
    bean.wordSymbolEn = QStringLiteral("ˈæpl");
    bean.wordSymbolUs = QStringLiteral("ˈæpəl");
    bean.wordVoiceEn = kBritishVoice;
    bean.wordVoiceUs = kAmericanVoice;
    return bean;
}

struct MeaningChipBenchWorld
{
    MeaningChipBenchWorld()
    {
        britishFile = cache.cache(kBritishVoice);
        ready = !britishFile.isEmpty() && !cache.cache(kAmericanVoice).isEmpty();
        card.attach(&pageItem.item);
    }
    ~MeaningChipBenchWorld() { card.dispose(); }

    bool tap()
    {
        card.playBritish();
        return true;
    }
    bool reset()
    {
        if (const auto session = card.session())
            session->stopPlayback();
        return runtime.waitQuiet() &&
               movra::bench::spinUntil([&] { return card.playingSound() == we::WordMeaningContentState::Sound::none; },
                                       5'000);
    }

    movra::bench::BenchWordbookScope scope{
        [](const movra::platform::HttpRequest &) { return movra::bench::benchEnvelope(nullptr); }};
    movra::bench::BenchAudioCache cache{QStringLiteral(MOVRA_AUDIO_FIXTURES_DIR "/apple.mp3")};
    movra::bench::BenchPageItem pageItem{cache.service()};
    movra::bench::TapToSoundRuntime &runtime = *pageItem.runtime;
    we::WordMeaningContentState card{scope.container(), QStringLiteral("apple"), meaningBenchBean()};
    QString britishFile;
    bool ready = false;
};

void BM_MeaningChipToCachedWord_Alternating(benchmark::State &state)
{
    MeaningChipBenchWorld world;
    if (!world.ready) {
        state.SkipWithError("the voices did not reach the cache");
        return;
    }
    movra::bench::runTapAgainstBare(state, world.runtime,
                                    {.source = [&] { return world.britishFile; },
                                     .tap = [&] { return world.tap(); },
                                     .reset = [&] { return world.reset(); },
                                     .bareFile = [&] { return world.britishFile; }});
}

BENCHMARK(BM_MeaningChipToCachedWord_Alternating)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

} // namespace

int main(int argc, char **argv) { return movra::bench::runHeadlessBenchmarks(argc, argv); }
