// The AI conversation's replay of a downloaded reply, side by side in one
// run:
//   build/bench/scene/bench_scene_ai_practice_replay
// - a tap on a reply's play icon (AiPracticeTabModel::play: the playback
//   session stops what plays and starts the file the reply's voice was
//   downloaded to) until the tab's audio session reports it playing,
//   through the real libmpv player with the null output;
// - bare libmpv starting the same file until it reports it loaded.
// The two take turns after the same untimed pause (the argument, 100 ms).
// The conversation is made untimed first: the replies of a few typed turns,
// each voice downloaded (a copy of a fixture) as the tab plays it by
// itself. After each start the bench stops the tab's session.

#include "bench/support/bench_wordbook_scope.h"
#include "bench/support/tap_to_sound.h"

#include "features/sentence/reading/ai_speaking_detail/data/repositories/ai_speaking_detail_repository.h"
#include "features/sentence/reading/ai_speaking_detail/presentation/ai_chat/ai_practice_tab_model.h"

#include "shared/ai/ai_direct_client.h"

#include "platform/http/http_client.h"

#include <QDir>
#include <QFile>

namespace {

namespace sc = movra::features::sentence::ai_speaking_detail;
using movra::platform::Json;

constexpr int kReplyTurns = 6;
const QString kVoiceFixture = QStringLiteral(MOVRA_AUDIO_FIXTURES_DIR "/apple.mp3");

// The scene's detail and tokens; a sentence's voice is a copy of the fixture.
class ReplayRepository final : public sc::AiSpeakingDetailRepository
{
public:
    explicit ReplayRepository(std::shared_ptr<movra::platform::HttpClient> client)
        : AiSpeakingDetailRepository(std::move(client))
    {}

    QCoro::Task<Data<sc::SceneDetailBean>> getSceneDetail(qint64) override
    {
        Data<sc::SceneDetailBean> reply;
        reply.code = 200;
        reply.data.aliAppId = QStringLiteral("bench-app");
        reply.data.prologue = QStringLiteral("Hello there.");
        co_return reply;
    }
    QCoro::Task<Data<movra::shared::AiAppTokenBean>> getTempAIBotToken(std::optional<QString>) override
    {
        Data<movra::shared::AiAppTokenBean> reply;
        reply.code = 200;
        reply.data.dashscopeUrl = QStringLiteral("https://ai.example/app");
        reply.data.token = QStringLiteral("bench-token");
        co_return reply;
    }
    QCoro::Task<QString> downloadSentenceVoiceEnglish(QString folder, QString) override
    {
        const QString path = QDir(folder).filePath(QStringLiteral("sentence_voice_%1.mp3").arg(++downloads_));
        if (!QFile::copy(kVoiceFixture, path))
            throw std::runtime_error("the voice fixture could not be copied");
        co_return path;
    }

private:
    int downloads_ = 0;
};

// The scene's application: every turn answered at once.
class ReplayApplication final : public movra::platform::HttpInterceptor
{
public:
    QCoro::Task<std::optional<movra::platform::HttpResponse>> onRequest(movra::platform::HttpRequest &request) override
    {
        movra::platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        response.body = Json{{"output", {{"text", "Reply number " + std::to_string(++turns_) + "."},
                                         {"sessionId", "bench-session"}}}}
                            .dump()
                            .c_str();
        co_return response;
    }

private:
    int turns_ = 0;
};

std::shared_ptr<movra::shared::AiDirectClient> replayClient()
{
    auto http = std::make_shared<movra::platform::HttpClient>(movra::platform::HttpClientOptions{});
    http->addInterceptor(std::make_shared<ReplayApplication>());
    return std::make_shared<movra::shared::AiDirectClient>(http, movra::shared::OutsideAddressPolicy{});
}

struct ReplayBenchWorld
{
    ReplayBenchWorld()
    {
        if (!QFile::exists(kVoiceFixture))
            return;
        tab = new sc::AiPracticeTabModel(&pageItem.item);
        tab->setContainer(&scope.container());
        tab->setSceneId(QStringLiteral("7"));
        tab->componentComplete();
        if (!movra::bench::spinUntil([&] { return voiced() == 1; }))
            return;
        for (int turn = 0; turn < kReplyTurns; ++turn) {
            tab->send(QStringLiteral("Turn %1").arg(turn));
            if (!movra::bench::spinUntil([&] { return voiced() == turn + 2; }))
                return;
        }
        // The last reply's own play runs out untimed.
        ready = runtime.waitQuiet(15'000) && reset();
    }
    ~ReplayBenchWorld() { delete tab; }

    // The messages whose voice was downloaded.
    int voiced() const
    {
        const sc::AiPracticeTabState *shown = tab->shown();
        if (!shown)
            return 0;
        int count = 0;
        for (const sc::AiPracticeMessage &message : shown->chatList)
            count += message.audioUrl.has_value() ? 1 : 0;
        return count;
    }
    // The position of the n-th reply (the opening message counts), in turn.
    int replyAt(int n) const
    {
        const sc::AiPracticeTabState *shown = tab->shown();
        std::vector<int> replies;
        for (std::size_t i = 0; shown && i < shown->chatList.size(); ++i)
            if (shown->chatList[i].audioUrl)
                replies.push_back(int(i));
        return replies.empty() ? -1 : replies[std::size_t(n) % replies.size()];
    }
    QString fileAt(int n) const
    {
        const int index = replyAt(n);
        const sc::AiPracticeTabState *shown = tab->shown();
        return shown && index >= 0 ? shown->chatList[std::size_t(index)].audioUrl.value_or(QString()) : QString();
    }
    bool tap()
    {
        tab->play(replyAt(next));
        return true;
    }
    bool reset()
    {
        tab->stop();
        if (auto *session = runtime.activeSession())
            session->stopPlayback();
        return runtime.waitQuiet();
    }

    QTemporaryDir voices;
    std::shared_ptr<movra::platform::HttpClient> client = std::make_shared<movra::platform::HttpClient>(
        movra::platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    movra::bench::BenchWordbookScope scope{
        [](const movra::platform::HttpRequest &) { return movra::bench::benchEnvelope(nullptr); },
        {sc::aiSpeakingDetailRepositoryProvider.overrideWithValue(std::make_shared<ReplayRepository>(client)),
         movra::shared::aiDirectClientProvider.overrideWithValue(replayClient()),
         sc::aiPracticeVoiceRootProvider.overrideWithValue(voices.path())}};
    movra::bench::BenchPageItem pageItem;
    movra::bench::TapToSoundRuntime &runtime = *pageItem.runtime;
    sc::AiPracticeTabModel *tab = nullptr;
    int next = 1;
    bool ready = false;
};

void BM_AiPracticeReplayToSound_Alternating(benchmark::State &state)
{
    ReplayBenchWorld world;
    if (!world.ready) {
        state.SkipWithError("the conversation's voices were not downloaded");
        return;
    }
    movra::bench::runTapAgainstBare(state, world.runtime,
                                    {.source = [&] { return world.fileAt(world.next); },
                                     .tap = [&] { return world.tap(); },
                                     .reset = [&] {
                                         world.next += 3;
                                         return world.reset();
                                     },
                                     .bareFile = [&] { return world.fileAt(world.next); }});
}

BENCHMARK(BM_AiPracticeReplayToSound_Alternating)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

} // namespace

int main(int argc, char **argv) { return movra::bench::runHeadlessBenchmarks(argc, argv); }
