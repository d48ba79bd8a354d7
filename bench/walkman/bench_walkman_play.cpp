// The walkman's play control and its step from a word to its first
// syllable piece, side by side in one run:
//   build/bench/walkman/bench_walkman_play
// - play: WalkmanPage::play (what the bar's play button calls) until the
//   page's audio session reports the current word's clip playing from the
//   application's audio cache, through the real libmpv player with the
//   null output; against bare libmpv starting the same cached file;
// - gap: from the player's report that the word's clip has ended to the
//   session's report that its first piece plays; against bare libmpv
//   letting the same word file end and starting the same piece file.
// The two take turns after the same untimed pause (the argument, 100 ms: a
// quick pupil's pace). Every clip is in the cache before the page opens
// (one spoken sample word under each address). After each turn the page's
// player is stopped and the bench waits until nothing sounds.

#include "bench/support/bench_wordbook_scope.h"
#include "bench/support/tap_to_sound.h"

#include "features/wordbook/walkman/walkman_page.h"

namespace {

namespace wm = movra::features::wordbook::walkman;
using movra::platform::Json;

constexpr int kWalkmanWords = 4;

QString wordVoice(int id) { return QStringLiteral("https://audio.example/w%1.mp3").arg(id); }
QString pieceVoice(int id, int piece) { return QStringLiteral("https://audio.example/w%1-p%2.mp3").arg(id).arg(piece); }

// Words of two syllable pieces with their clips; no translation or
// sentence clips, so that a word's loop is its word and its pieces.
Json walkmanReply(const movra::platform::HttpRequest &request)
{
    if (!request.path.contains(QStringLiteral("Walkman")))
        return movra::bench::benchEnvelope(nullptr);
    Json words = Json::array();
    for (int id = 1; id <= kWalkmanWords; ++id) {
        Json pieces = Json::array();
        for (int piece = 0; piece < 2; ++piece)
            pieces.push_back({{"wordsLetter", piece == 0 ? "ap" : "ple"},
                              {"letterSymbol", piece == 0 ? "æp" : "l"},
                              {"letterVoice", pieceVoice(id, piece).toStdString()}});
        words.push_back({{"autoId", id},
                         {"wordName", "apple" + std::to_string(id)},
                         {"wordVoiceEn", wordVoice(id).toStdString()},
                         {"enSyllableSplitData", {{"letterSplitDataList", pieces}}}});
    }
    return movra::bench::benchEnvelope(words);
}

struct WalkmanBenchWorld
{
    WalkmanBenchWorld()
    {
        QStringList voices;
        for (int id = 1; id <= kWalkmanWords; ++id)
            voices << wordVoice(id) << pieceVoice(id, 0) << pieceVoice(id, 1);
        files = cache.cacheEach(voices);
        if (files.isEmpty())
            return;
        movra::router::WalkmanParams params;
        params.selectType = movra::router::FastSelectType::bookUnit;
        params.bookId = 101;
        params.bookType = 1;
        page = std::make_unique<wm::WalkmanPage>(&pageItem.item);
        page->setContainer(&scope.container());
        page->setParams(params);
        page->componentComplete();
        ready = movra::bench::spinUntil(
            [&] { return page->hasData() && page->playback().value(QStringLiteral("hasWord")).toBool(); });
    }
    ~WalkmanBenchWorld()
    {
        if (page)
            page->dispose();
    }

    int currentId() const { return page->player()->state().currentIndex + 1; }
    QString wordFile() const { return files.value(wordVoice(currentId())); }
    QString pieceFile() const { return files.value(pieceVoice(currentId(), 0)); }
    bool tap()
    {
        page->play();
        return true;
    }
    // The loop stopped and nothing sounds.
    bool reset()
    {
        page->stop();
        return runtime.waitQuiet() && page->player()->state().mode == wm::WalkmanPlaybackMode::idle;
    }

    // After the pause, play; from the word clip's reported end to its first
    // piece's reported start, negative with `why` set.
    double timedGapMs(int pauseMs, std::string &why)
    {
        movra::bench::idleFor(pauseMs);
        const movra::bench::ClipEndWatch ended(runtime);
        if (!ended.attached()) {
            why = "the runtime has no player";
            return -1;
        }
        runtime.expect(pieceFile());
        tap();
        if (!runtime.waitStarted() || ended.endedAtMs() < 0) {
            why = "the word did not end, or its first piece did not start, within 20 s";
            return -1;
        }
        return runtime.startedAtMs() - ended.endedAtMs();
    }

    movra::bench::BenchWordbookScope scope{walkmanReply};
    movra::bench::BenchAudioCache cache{QStringLiteral(MOVRA_AUDIO_FIXTURES_DIR "/apple.mp3")};
    movra::bench::BenchPageItem pageItem{cache.service()};
    movra::bench::TapToSoundRuntime &runtime = *pageItem.runtime;
    QHash<QString, QString> files;
    std::unique_ptr<wm::WalkmanPage> page;
    bool ready = false;
};

void BM_WalkmanPlayToCachedWord_Alternating(benchmark::State &state)
{
    WalkmanBenchWorld world;
    if (!world.ready) {
        state.SkipWithError("the clips did not reach the cache, or the page did not load");
        return;
    }
    movra::bench::runTapAgainstBare(state, world.runtime,
                                    {.source = [&] { return world.wordFile(); },
                                     .tap = [&] { return world.tap(); },
                                     .reset = [&] { return world.reset(); },
                                     .bareFile = [&] { return world.wordFile(); }});
}

void BM_WalkmanWordEndToFirstPiece_Alternating(benchmark::State &state)
{
    WalkmanBenchWorld world;
    if (!world.ready) {
        state.SkipWithError("the clips did not reach the cache, or the page did not load");
        return;
    }
    movra::bench::runGapAgainstBare(state, {.pageGap = [&](int pauseMs, std::string &why) {
                                                return world.timedGapMs(pauseMs, why);
                                            },
                                            .reset = [&] { return world.reset(); },
                                            .firstFile = [&] { return world.wordFile(); },
                                            .secondFile = [&] { return world.pieceFile(); }});
}

BENCHMARK(BM_WalkmanPlayToCachedWord_Alternating)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_WalkmanWordEndToFirstPiece_Alternating)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

} // namespace

int main(int argc, char **argv) { return movra::bench::runHeadlessBenchmarks(argc, argv); }
