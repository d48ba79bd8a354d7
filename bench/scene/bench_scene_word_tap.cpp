// The scene word tab's card tap, side by side in one run:
//   build/bench/scene/bench_scene_word_tap
// - a tap on a card of the word tab (WordTabModel::tapCard: the selection,
//   the voice for the pupil's setting, then the play on the tab's session)
//   until the session reports that word's voice playing from the
//   application's audio cache, through the real libmpv player with the null
//   output;
// - bare libmpv starting the same cached file until it reports it loaded.
// The two take turns after the same untimed pause (the argument, 100 ms).
// Every voice is in the cache before the tab opens. After each start the
// bench stops the tab's session.

#include "bench/support/bench_wordbook_scope.h"
#include "bench/support/tap_to_sound.h"

#include "features/sentence/reading/ai_speaking_detail/data/repositories/ai_speaking_detail_repository.h"
#include "features/sentence/reading/ai_speaking_detail/presentation/words/word_tab_model.h"

namespace {

namespace sc = movra::features::sentence::ai_speaking_detail;
using movra::platform::Json;

constexpr int kWordBenchCount = 40;

QString wordBenchVoice(int id) { return QStringLiteral("https://audio.example/word%1.mp3").arg(id); }

Json wordBenchReply(const movra::platform::HttpRequest &request)
{
    if (!request.path.contains(QStringLiteral("loadSceneBookWordList")))
        return movra::bench::benchEnvelope(nullptr);
    Json words = Json::array();
    for (int id = 1; id <= kWordBenchCount; ++id) {
        words.push_back({{"wordsBasicId", id},
                         {"wordName", "word" + std::to_string(id)},
                         {"wordSymbolEn", "wɜːd"},
                         {"wordTranslateList", Json::array({"n. 单词"})},
                         {"wordVoiceEn", wordBenchVoice(id).toStdString()}});
    }
    return movra::bench::benchEnvelope(Json{{"sceneBookWordBeans", std::move(words)}});
}

struct WordTapBenchWorld
{
    WordTapBenchWorld()
    {
        client->addInterceptor(std::make_shared<movra::bench::BenchRepliesInterceptor>(wordBenchReply));
        QStringList voices;
        for (int id = 1; id <= kWordBenchCount; ++id)
            voices << wordBenchVoice(id);
        files = cache.cacheEach(voices);
        if (files.isEmpty())
            return;
        tab = new sc::WordTabModel(&pageItem.item);
        tab->setContainer(&scope.container());
        tab->setBookId(9101);
        tab->componentComplete();
        ready = movra::bench::spinUntil([&] { return tab->words().size() == kWordBenchCount; });
    }
    ~WordTapBenchWorld() { delete tab; }

    QString fileAt(int index) const { return files.value(wordBenchVoice(index % kWordBenchCount + 1)); }
    bool tap()
    {
        tab->tapCard(next % kWordBenchCount);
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
        wordBenchReply,
        {sc::aiSpeakingDetailRepositoryProvider.overrideWithValue(std::make_shared<sc::AiSpeakingDetailRepository>(client))}};
    movra::bench::BenchAudioCache cache{QStringLiteral(MOVRA_AUDIO_FIXTURES_DIR "/apple.mp3")};
    movra::bench::BenchPageItem pageItem{cache.service()};
    movra::bench::TapToSoundRuntime &runtime = *pageItem.runtime;
    QHash<QString, QString> files;
    sc::WordTabModel *tab = nullptr;
    int next = 7;
    bool ready = false;
};

void BM_SceneWordTapToCachedVoice_Alternating(benchmark::State &state)
{
    WordTapBenchWorld world;
    if (!world.ready) {
        state.SkipWithError("the voices did not reach the cache, or the tab did not load");
        return;
    }
    movra::bench::runTapAgainstBare(state, world.runtime,
                                    {.source = [&] { return world.fileAt(world.next); },
                                     .tap = [&] { return world.tap(); },
                                     .reset = [&] {
                                         world.next += 13;
                                         return world.reset();
                                     },
                                     .bareFile = [&] { return world.fileAt(world.next); }});
}

BENCHMARK(BM_SceneWordTapToCachedVoice_Alternating)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

} // namespace

int main(int argc, char **argv) { return movra::bench::runHeadlessBenchmarks(argc, argv); }
