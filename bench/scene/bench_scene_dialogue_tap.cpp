// The scene dialogue's card tap, side by side in one run:
//   build/bench/scene/bench_scene_dialogue_tap
// - a tap on a card of the dialogue tab (ReadingTabModel::changeItem: the
//   selection, then the player from the sentence's start) until the tab's
//   audio session reports that sentence's voice playing from the
//   application's audio cache, through the real libmpv player with the null
//   output;
// - bare libmpv starting the same cached file until it reports it loaded.
// The two take turns after the same untimed pause (the argument, 100 ms).
// Every voice is in the cache before the tab opens. After each start the
// bench stops the tab's session.

#include "bench/support/bench_wordbook_scope.h"
#include "bench/support/tap_to_sound.h"

#include "features/sentence/reading/ai_speaking_detail/data/repositories/ai_speaking_detail_repository.h"
#include "features/sentence/reading/ai_speaking_detail/presentation/dialogue/reading_tab_model.h"

namespace {

namespace sc = movra::features::sentence::ai_speaking_detail;
using movra::platform::Json;

constexpr int kSceneBenchCount = 40;

QString sceneBenchVoice(int id) { return QStringLiteral("https://audio.example/scene%1.mp3").arg(id); }

Json sceneBenchReply(const movra::platform::HttpRequest &request)
{
    if (!request.path.contains(QStringLiteral("sceneBookSentenceList")))
        return movra::bench::benchEnvelope(nullptr);
    Json sentences = Json::array();
    for (int id = 1; id <= kSceneBenchCount; ++id) {
        sentences.push_back({{"autoId", id},
                             {"sentenceEn", "Line number " + std::to_string(id) + "."},
                             {"sentenceCn", "第" + std::to_string(id) + "句"},
                             {"voiceUs", sceneBenchVoice(id).toStdString()},
                             {"wordList", Json::array({{{"words", "Line"}}, {{"words", "number"}}})},
                             {"sentenceWordsTimeData", Json::array({{{"word", "Line"}, {"beginTime", 0}, {"endTime", 300}},
                                                                    {{"word", "number"}, {"beginTime", 300}, {"endTime", 700}}})}});
    }
    return movra::bench::benchEnvelope(Json{{"bookTopImage", ""}, {"sceneBookSentenceList", std::move(sentences)}});
}

struct SceneTapBenchWorld
{
    SceneTapBenchWorld()
    {
        client->addInterceptor(std::make_shared<movra::bench::BenchRepliesInterceptor>(sceneBenchReply));
        QStringList voices;
        for (int id = 1; id <= kSceneBenchCount; ++id)
            voices << sceneBenchVoice(id);
        files = cache.cacheEach(voices);
        if (files.isEmpty())
            return;
        tab = new sc::ReadingTabModel(&pageItem.item);
        tab->setContainer(&scope.container());
        tab->setBookId(9101);
        // The book's automatic first play, let run to its start untimed.
        runtime.expect(fileAt(0));
        tab->componentComplete();
        ready = movra::bench::spinUntil([&] { return tab->sentences().size() == kSceneBenchCount; })
                && runtime.waitStarted() && reset();
    }
    ~SceneTapBenchWorld() { delete tab; }

    QString fileAt(int index) const { return files.value(sceneBenchVoice(index % kSceneBenchCount + 1)); }
    bool tap()
    {
        tab->changeItem(next % kSceneBenchCount);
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
        sceneBenchReply,
        {sc::aiSpeakingDetailRepositoryProvider.overrideWithValue(std::make_shared<sc::AiSpeakingDetailRepository>(client))}};
    movra::bench::BenchAudioCache cache{QStringLiteral(MOVRA_AUDIO_FIXTURES_DIR "/apple.mp3")};
    movra::bench::BenchPageItem pageItem{cache.service()};
    movra::bench::TapToSoundRuntime &runtime = *pageItem.runtime;
    QHash<QString, QString> files;
    sc::ReadingTabModel *tab = nullptr;
    int next = 7;
    bool ready = false;
};

void BM_SceneCardTapToCachedVoice_Alternating(benchmark::State &state)
{
    SceneTapBenchWorld world;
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

BENCHMARK(BM_SceneCardTapToCachedVoice_Alternating)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

} // namespace

int main(int argc, char **argv) { return movra::bench::runHeadlessBenchmarks(argc, argv); }
