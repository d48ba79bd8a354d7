// A fast-learning answer of 2,000 cards (about 1 MB) side by side in one run:
//   build/bench/fast_learning/bench_fast_learning
// BM_LoaderCards: the reply decoded by the API client's decoder (on a
// worker), then WordBookRepository's list envelope and
// FastLearningLoader::loadList into cards (isknow 0) and drawer entries.
// BM_CardsByHand: nlohmann::ordered_json parse of the same bytes and a hand
// walk into plain structs with the same drawer entries. ui_share is the UI
// thread's CPU time over the wall time of an iteration. Both parse within
// the timing; freeing the results is left out.

#include "bench/support/bench_parsed_reply.h"
#include "features/wordbook/fast_learning/fast_learning_loader.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using movra::platform::Json;
namespace fl = movra::features::wordbook::fast_learning;
namespace wb = movra::features::wordbook;

// The count both sides must reach: the answer is built with this many cards, and a run whose last
// iteration read another number is marked as an error.
constexpr std::size_t kFastBenchCards = 2000;

// The index varies the values, so the fields are not all alike. Card 4 gets isknow 1,
// collectStatus 0, wordBasicId 100004 and a video link; card 5 gets isknow 2, collectStatus 1 and
// a null wordsVideo. One card in four has a video, 500 of the 2,000.
std::string fastBenchAnswer()
{
    Json cards = Json::array();
    for (std::size_t i = 0; i < kFastBenchCards; ++i) {
        const std::string n = std::to_string(i);
        const std::string word = "word" + n;
        cards.push_back(Json{{"isknow", i % 3},
                             {"collectStatus", i % 2},
                             {"masterStatus", 0},
                             {"wordBasicId", 100000 + i},
                             {"wordImg", "https://cdn.example/static/image/words/" + word + ".png"},
                             {"wordName", word},
                             {"wordSymbolEn", "ˈwɜːd" + n},
                             {"wordSymbolUs", "ˈwɝːd" + n},
                             {"wordTranslateList", Json::array({"n. 单词" + n, "v. 措辞；表达"})},
                             {"wordVideoCover", "https://cdn.example/static/image/cover/" + word + ".jpg"},
                             {"wordVoiceEn", "https://cdn.example/static/audio/en/" + word + ".mp3"},
                             {"wordVoiceUs", "https://cdn.example/static/audio/us/" + word + ".mp3"},
                             {"wordsVideo", i % 4 == 0 ? Json("https://cdn.example/static/video/" + word + ".mp4")
                                                       : Json(nullptr)}});
    }
    return Json{{"code", 200}, {"msg", "success"}, {"data", std::move(cards)}}.dump();
}

// The static is filled on the first call and then shared, so both benchmarks read identical bytes.
const std::string &fastBenchBytes()
{
    static const std::string bytes = fastBenchAnswer();
    return bytes;
}

// Call it after the timing loop, when state.iterations() holds the full count that the
// bytes-per-second figure needs.
void fastBenchCounters(benchmark::State &state, std::size_t cards)
{
    state.SetBytesProcessed(qint64(state.iterations()) * qint64(fastBenchBytes().size()));
    state.counters["json_kB"] = double(fastBenchBytes().size()) / 1024.0;
    state.counters["cards"] = double(cards);
    if (cards != kFastBenchCards)
        state.SkipWithError("not every card read");
}

void BM_LoaderCards(benchmark::State &state)
{
    auto client = std::make_shared<movra::platform::HttpClient>(
        movra::platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    client->addInterceptor(std::make_shared<movra::bench::ParsedReply>(fastBenchBytes()));
    auto repository = std::make_shared<wb::WordBookRepository>(client);
    // The lambda holds its own shared pointer, so the repository lives as long as the loader does.
    const fl::FastLearningLoader loader([repository] { return repository; });
    fl::FastLearningState asked;
    asked.selectType = 2;
    asked.bookId = 101;
    asked.courseId = 1025;
    double uiCpu = 0;
    double wall = 0;
    std::size_t cards = 0;
    for (auto _ : state) {
        // Both are declared before the coroutine that refers to them, and fresh ones are made for
        // each iteration.
        std::optional<fl::FastLearningState> result;
        QEventLoop loop;
        const double cpuStart = movra::bench::threadCpuSeconds();
        const double wallStart = movra::bench::wallSeconds();
        // Everything comes in as a parameter and nothing is captured: a coroutine's captures stay
        // in the lambda object, not in its frame. The referenced objects must outlive the load,
        // which the wait below ensures.
        auto drive = [](const fl::FastLearningLoader &loader, const fl::FastLearningState &asked,
                        std::optional<fl::FastLearningState> &result, QEventLoop &loop) -> QCoro::Task<void> {
            auto loading = loader.loadList(asked);
            result = co_await std::move(loading);
            loop.quit();
        };
        auto driving = drive(loader, asked, result, loop);
        // A QCoro task starts running at once. If it finished without suspending, quit() has
        // already been called on a loop that was not running, and exec() would then wait forever.
        if (!result)
            loop.exec();
        uiCpu += movra::bench::threadCpuSeconds() - cpuStart;
        wall += movra::bench::wallSeconds() - wallStart;
        // An error counts as no cards. Taking the smaller size exposes a gap in either list: 2,000
        // cards with 1,999 drawer entries gives 1,999 and fails the check.
        cards = result->errorMessage ? 0 : std::min(result->list.size(), result->leftNavList.size());
        state.PauseTiming();
        result.reset();
        state.ResumeTiming();
    }
    // For example, 5 ms of CPU in 20 ms of wall time gives 0.25; the rest was spent waiting, as
    // for the worker's decoding.
    state.counters["ui_share"] = wall > 0 ? uiCpu / wall : 0;
    fastBenchCounters(state, cards);
}

// An empty optional means the field was missing or of another type, which stays distinct from a
// real 0 or an empty text.
struct PlainCard
{
    std::optional<qint64> isknow, collectStatus, masterStatus, wordBasicId;
    std::optional<QString> wordImg, wordName, wordSymbolEn, wordSymbolUs, wordVideoCover, wordVoiceEn, wordVoiceUs,
        wordsVideo;
    std::optional<QStringList> wordTranslateList;
};

struct PlainNavItem
{
    QString name;
    qint64 id = 0;
};

// A missing, null or non-string field leaves out untouched, so the null wordsVideo of card 5 stays
// empty. get_ref avoids copying the std::string before the conversion.
void plainCardText(const Json &o, const char *key, std::optional<QString> &out)
{
    const auto it = o.find(key);
    if (it != o.end() && it->is_string())
        out = QString::fromStdString(it->get_ref<const std::string &>());
}

// Fractions are cut toward zero, so 2.9 becomes 2. Numbers written as strings, and booleans, are
// ignored.
void plainCardNumber(const Json &o, const char *key, std::optional<qint64> &out)
{
    const auto it = o.find(key);
    if (it != o.end() && it->is_number())
        out = it->is_number_float() ? qint64(it->get<double>()) : it->get<qint64>();
}

void BM_CardsByHand(benchmark::State &state)
{
    std::size_t cards = 0;
    for (auto _ : state) {
        std::vector<PlainCard> list;
        std::vector<PlainNavItem> nav;
        {
            // The parsed tree dies at the end of this inner block, so freeing it is timed; only
            // the finished cards and entries are released with the clock stopped.
            const Json envelope = Json::parse(fastBenchBytes());
            const Json &data = envelope.at("data");
            list.reserve(data.size());
            nav.reserve(data.size());
            for (const Json &o : data) {
                PlainCard card;
                plainCardNumber(o, "collectStatus", card.collectStatus);
                plainCardNumber(o, "masterStatus", card.masterStatus);
                plainCardNumber(o, "wordBasicId", card.wordBasicId);
                plainCardText(o, "wordImg", card.wordImg);
                plainCardText(o, "wordName", card.wordName);
                plainCardText(o, "wordSymbolEn", card.wordSymbolEn);
                plainCardText(o, "wordSymbolUs", card.wordSymbolUs);
                const auto meanings = o.find("wordTranslateList");
                if (meanings != o.end() && meanings->is_array()) {
                    QStringList texts;
                    // Each element must be a string, as get_ref throws on any other type.
                    for (const Json &text : *meanings)
                        texts << QString::fromStdString(text.get_ref<const std::string &>());
                    card.wordTranslateList = std::move(texts);
                }
                plainCardText(o, "wordVideoCover", card.wordVideoCover);
                plainCardText(o, "wordVoiceEn", card.wordVoiceEn);
                plainCardText(o, "wordVoiceUs", card.wordVoiceUs);
                plainCardText(o, "wordsVideo", card.wordsVideo);
                // Set rather than read from the reply, to match the loader's cards: card 2 arrives
                // with 2 and ends with 0.
                card.isknow = 0;
                // The entry copies the name and id, so it has to come before the card is moved
                // away.
                nav.push_back({card.wordName.value_or(QString()), card.wordBasicId.value_or(0)});
                list.push_back(std::move(card));
            }
        }
        cards = std::min(list.size(), nav.size());
        // Keeps the compiler from dropping work whose results are otherwise barely used.
        benchmark::DoNotOptimize(list);
        benchmark::DoNotOptimize(nav);
        state.PauseTiming();
        list = {};
        nav = {};
        state.ResumeTiming();
    }
    fastBenchCounters(state, cards);
}

// Process CPU time includes the worker thread, which the main thread's time alone would miss. Real
// time decides how many iterations run.
BENCHMARK(BM_LoaderCards)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_CardsByHand)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Qt needs the application object before an event loop can run.
    QCoreApplication app(argc, argv);
    fastBenchBytes(); // made once, outside the timings
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so anything left is a mistyped option and ends
    // the run with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
