// A match result of about 300 KB (four boards of matching cards, a team of
// three against three with their recorded plays, 180 study words with four
// options each), in turns within one run:
//   build/bench/game_data/bench_game_match
// BM_MatchResult_Alternating: each iteration reads the reply once through
// GameRepository::matchUserPk (the API client's decoder on a worker, then
// the envelope and the beans) and once with platform::parseJson of the same
// bytes alone (its tree freed, as the repository frees its own). median_ms
// and p95_ms are the repository's wall times, bare_median_ms the parse's,
// ratio their medians' quotient; beans_median_ms is the beans' share alone,
// read from a parsed tree.

#include "bench/support/bench_alternating.h"
#include "bench/support/bench_parsed_reply.h"

#include "features/game/data/repositories/game_repository.h"

#include "platform/json/json_parse.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>

namespace {

using movra::platform::Json;
namespace game = movra::features::game;

// Sets the study words, the plays in each record and the question count, and is what the final
// check compares with.
constexpr int kMatchWords = 180;

// Returns the plays as JSON text, not as a tree. It is embedded as a string, so the reply's parser
// sees one long escaped string and a reader of the plays has to parse it again.
std::string matchRecordedPlay(int userId, int seed)
{
    Json records = Json::array();
    // With seed 0, play 4 gets time 10000 - 4 * 1000 = 6000, wrong false and score 4. Times stay
    // between 10000 and 2000, and one play in four is not wrong.
    for (int i = 0; i < kMatchWords; ++i)
        records.push_back(Json{{"time", 10000 - ((i + seed) % 9) * 1000},
                               {"userId", userId},
                               {"wordBasicId", 50000 + i},
                               {"wrong", (i + seed) % 4 != 0},
                               {"score", (i + seed) % 9}});
    return records.dump();
}

// n shifts the ids, the name and the recorded play, so no two participants in the reply are the
// same.
Json matchParticipant(int n)
{
    const int userId = 20000 + n;
    return Json{{"pkCount", 10 + n},
                {"pkRecord",
                 {{"autoId", 7000 + n},     {"createTime", 1766900000000}, {"gameType", 2},
                  {"grade", 1},             {"markTime", 0},               {"rank", 3},
                  {"seasonGradeId", 501},   {"total", kMatchWords},        {"totalTime", 120000},
                  {"userId", userId},       {"userPkJson", matchRecordedPlay(userId, n)},
                  {"winOrLose", 1},         {"wrongWordsId", "[50003,50007]"}}},
                {"userImg", "https://cdn.example/avatar/" + std::to_string(userId) + ".png"},
                {"userName", "同学" + std::to_string(n)}};
}

std::string matchBenchAnswer()
{
    Json words = Json::array();
    for (int i = 0; i < kMatchWords; ++i) {
        Json options = Json::array();
        // The right option moves with the word, k == i % 4, and the option numbers never repeat:
        // word 5 has options 20 to 23, and 21 is the right one.
        for (int k = 0; k < 4; ++k)
            options.push_back(Json{{"chinese", Json::array({"n. 第" + std::to_string(i * 4 + k) + "个意思；释义"})},
                                   {"name", "option" + std::to_string(i * 4 + k)},
                                   {"rightFlg", k == i % 4},
                                   {"voice", "https://cdn.example/us/option" + std::to_string(i * 4 + k) + ".mp3"},
                                   {"voiceEn", "https://cdn.example/uk/option" + std::to_string(i * 4 + k) + ".mp3"}});
        words.push_back(Json{{"autoId", 50000 + i},
                             {"chinese", Json::array({"n. 单词" + std::to_string(i)})},
                             {"name", "word" + std::to_string(i)},
                             {"optionsList", std::move(options)},
                             {"voice", "https://cdn.example/us/word" + std::to_string(i) + ".mp3"},
                             {"voiceEn", "https://cdn.example/uk/word" + std::to_string(i) + ".mp3"}});
    }
    Json boards = Json::array();
    for (int b = 0; b < 4; ++b) {
        Json ids = Json::array();
        Json names = Json::array();
        Json meanings = Json::array();
        for (int i = 0; i < 30; ++i) {
            // Boards take 30 consecutive ids each: board 0 has 50000 to 50029, board 3 ends at
            // 50119. All of them are ids of study words, which run to 50179.
            const int id = 50000 + b * 30 + i;
            ids.push_back(id);
            names.push_back(Json{{"id", id}, {"value", "word" + std::to_string(id)},
                                 {"voiceEn", "https://cdn.example/uk/word" + std::to_string(id) + ".mp3"}});
            // The meanings share the names' ids, which is what pairs the two columns. Their voice
            // is an explicit null, so that case is decoded too.
            meanings.push_back(Json{{"id", id}, {"value", "单词释义" + std::to_string(id)}, {"voiceEn", nullptr}});
        }
        boards.push_back(Json{{"idList", std::move(ids)}, {"ids", "50000,50001,50002"},
                              {"wordsCrushName", std::move(names)}, {"wordsNum", 30},
                              {"wordsTranslation", std::move(meanings)}});
    }
    Json opponents = Json::array();
    Json team = Json::array();
    // Participants 0 to 2 are the opponents and 3 to 5 the team; 6, 7 and 8 fill the single places
    // below.
    for (int n = 0; n < 3; ++n) {
        opponents.push_back(matchParticipant(n));
        team.push_back(matchParticipant(n + 3));
    }
    // Eight keys at this level. The benchmark compares its parsed count with 8, so a key added or
    // removed here needs that number changed too.
    const Json data{{"crushBean", std::move(boards)},      {"opponentInfo", matchParticipant(6)},
                    {"opponentList", std::move(opponents)}, {"questionCount", kMatchWords},
                    {"selfInfo", matchParticipant(7)},      {"teamInfoList", std::move(team)},
                    {"userPkRecord", matchParticipant(8)["pkRecord"]},
                    {"wordsStudyDto", {{"wordsList", std::move(words)}}}};
    return Json{{"code", 200}, {"msg", "success"}, {"data", data}}.dump();
}

const std::string &matchBenchBytes()
{
    static const std::string bytes = matchBenchAnswer();
    return bytes;
}

// Each iteration takes three wall-clock samples: the full repository call, the bare parse with its
// tree freed, and the beans from a tree that is already there.
void BM_MatchResult_Alternating(benchmark::State &state)
{
    auto client = std::make_shared<movra::platform::HttpClient>(
        movra::platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    client->addInterceptor(std::make_shared<movra::bench::ParsedReply>(matchBenchBytes()));
    const auto repository = std::make_shared<game::GameRepository>(client);
    std::vector<double> product;
    std::vector<double> bare;
    std::vector<double> beans;
    // Kept outside the loop for the check at the end, where they hold the counts of the last
    // iteration.
    std::size_t words = 0;
    std::size_t parsedKeys = 0;
    for (auto _ : state) {
        std::optional<game::UserPkRecordResultBean> result;
        QEventLoop loop;
        const double start = movra::bench::wallSeconds();
        // Takes references as parameters and captures nothing, since the coroutine can outlast the
        // call that starts it. The objects live in the iteration, which does not go on before
        // result is set.
        auto drive = [](game::GameRepository &repository, std::optional<game::UserPkRecordResultBean> &result,
                        QEventLoop &loop) -> QCoro::Task<void> {
            auto asking = repository.matchUserPk(2, 1, 3, 42);
            result = (co_await std::move(asking)).data;
            loop.quit();
        };
        auto driving = drive(*repository, result, loop);
        // If the answer is already there, quit() has been called with no loop running, and exec()
        // would then never return.
        if (!result)
            loop.exec();
        // The sample ends after the event loop returns, so it includes the worker's decoding and
        // the hand-over back to this thread.
        product.push_back((movra::bench::wallSeconds() - start) * 1e3);
        words = result->wordsStudyDto->words().size();

        // The parse and the freeing of its tree, as the repository frees
        // its own; the beans alone from a kept tree, for the split.
        const double bareStart = movra::bench::wallSeconds();
        {
            // parsed is destroyed at the end of this block, before the clock is read, so freeing
            // the tree is part of the bare time.
            const Json parsed = movra::platform::parseJson(matchBenchBytes());
            parsedKeys = parsed.at("data").size();
            benchmark::DoNotOptimize(parsed);
        }
        bare.push_back((movra::bench::wallSeconds() - bareStart) * 1e3);
        // The pauses affect only the library's own time; the medians come from the separate wall
        // clocks. The second parse merely prepares the tree for the beans' sample.
        state.PauseTiming();
        const Json kept = movra::platform::parseJson(matchBenchBytes());
        state.ResumeTiming();
        const double beansStart = movra::bench::wallSeconds();
        const auto read = game::UserPkRecordResultBean::fromJson(kept.at("data"));
        beans.push_back((movra::bench::wallSeconds() - beansStart) * 1e3);
        benchmark::DoNotOptimize(read);

        state.PauseTiming();
        // Frees the beans while the library's clock is stopped; the repository's sample was taken
        // long before.
        result.reset();
        state.ResumeTiming();
    }
    movra::bench::reportAgainstBare(state, std::move(product), bare);
    state.counters["beans_median_ms"] = movra::bench::medianOf(beans);
    state.counters["json_kB"] = double(matchBenchBytes().size()) / 1024.0;
    // Guards against numbers from a partial read: a word count other than 180 or a changed set of
    // top-level keys marks the run as failed.
    if (words != std::size_t(kMatchWords) || parsedKeys != 8)
        state.SkipWithError("not every word read");
}

BENCHMARK(BM_MatchResult_Alternating)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    matchBenchBytes(); // made once, outside the timings
    benchmark::Initialize(&argc, argv);
    // A mistyped option ends the program with 1 instead of running with defaults.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
