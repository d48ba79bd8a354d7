// One page of the exam-frequency heat map, side by side in one run:
//   build/bench/frequency_heatmap/bench_frequency_heatmap_page
// - WordBookRepository::getBookWordExamListByPage with the reply parsed by
//   Json::parse in the client's interceptor (on the calling thread, as in
//   bench/word_elaboration), the envelope checked, the page read into its
//   beans and its words moved into FrequencyHeatmapState as the
//   controller's first load does;
// - Json::parse (nlohmann::ordered_json) of the same bytes and a walk of
//   every field into plain structs of the same member types.
// The page holds 100 words (the grid's page) with six coloured letter
// pieces each, gradient and hex colours, about 150 KB. The two take turns;
// each frees its result outside its timing.

#include "bench/support/bench_alternating.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/frequency_heatmap/frequency_heatmap_state.h"

#include "platform/http/http_client.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <benchmark/benchmark.h>

namespace {

using movra::platform::Json;
namespace fh = movra::features::wordbook::frequency_heatmap;

// One count serves three places: the words put into the reply, the page size asked of the
// repository, and the check that both sides read everything. Change it here and they stay in step.
constexpr int kPageWords = 100;
constexpr int kPieces = 6;

// Builds the whole reply as compact text, envelope included, so both sides start from the same
// bytes. Values vary with the word's index but hold no randomness, so two runs parse identical
// input.
std::string examPageBytes()
{
    // One colour for each piece, indexed by p, so kPieces must not exceed the entries here. The
    // second has no leading #, so the values are not uniform in form.
    static const char *const kPieceColors[] = {"#FF7043", "42A5F5", "#66BB6A", "#AB47BC", "#FFA726", "#26C6DA"};
    Json words = Json::array();
    for (int i = 0; i < kPageWords; ++i) {
        const std::string name = "examword" + std::to_string(i);
        Json pieces = Json::array();
        for (int p = 0; p < kPieces; ++p) {
            // The letters are cut from the eight characters of "examword", two at a time, wrapping
            // after four pieces: p = 0 to 5 give ex, am, wo, rd, ex, am. The start never passes 6,
            // so substr stays inside the name.
            pieces.push_back({{"letterSymbol", "ˈeɡ" + std::to_string(p)},
                              {"letterVoice", "https://media.example/audio/letters/" + name + "_" +
                                                  std::to_string(p) + "_piece_voice.mp3"},
                              {"wordsLetter", name.substr(std::size_t(p % 4) * 2, 2)},
                              {"wordsSymbolColor", kPieceColors[p]}});
        }
        // Odd words carry the long gradient and even ones the short hex colour, so half the colour
        // strings are well over 90 characters.
        const std::string color =
            i % 2 ? "linear-gradient(90deg, rgba(255, 112, 67, 1) 0%, rgba(255, 167, 38, 0.85) 50%, "
                    "rgba(255, 213, 79, 0.6) 100%)"
                  : "#FF7043";
        // The frequency is sent as text, not as a number, and counts down from "40" to "1" before
        // it starts over: word 0 and word 40 both have "40", word 39 has "1".
        words.push_back({{"autoId", 9000 + i},
                         {"collectStatus", i % 3 == 0 ? 1 : 0},
                         {"enLetterSplitDataList", pieces},
                         {"examFreqColor", color},
                         {"masterStatus", i % 4 == 0 ? 1 : 0},
                         {"totalExamFreq", std::to_string(40 - i % 40)},
                         {"wordName", name},
                         {"wordSymbolEn", "ˈɪɡˈzæm wɜːd " + std::to_string(i)},
                         {"wordTranslateList", Json::array({"n. 考试词" + std::to_string(i) +
                                                                "；试题中的词语",
                                                            "v. 考查；测验；检验（知识或能力）",
                                                            "adj. 常考的；高频的"})},
                         {"wordVoiceEn", "https://media.example/audio/words/" + name + "_british_voice.mp3"},
                         {"wordsBasicId", 50000 + i}});
    }
    // The total of 230 is larger than the 100 words sent, as on a first page with more to follow.
    // walkPage reads nothing unless the code is 200, so the envelope has to keep it.
    return Json{{"code", 200}, {"msg", "success"}, {"data", {{"bookWordExamListDtoList", words}, {"wordsTotal", 230}}}}
        .dump();
}

const std::string &examPage()
{
    // Built on the first call and kept until the program ends. That first call comes from the
    // check before the timed loop, so building the text is in no sample.
    static const std::string bytes = examPageBytes();
    return bytes;
}

// Answers the request itself with a ready response, so a read through the repository measures
// decoding and mapping and no network.
class ParsedPageReply : public movra::platform::HttpInterceptor
{
public:
    // There is no co_await in the body, so it runs to its end without suspending and the parse
    // stays on the thread that asked.
    QCoro::Task<std::optional<movra::platform::HttpResponse>> onRequest(movra::platform::HttpRequest &request) override
    {
        movra::platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        // The text is parsed anew for each request. Keeping a parsed tree here would spare the
        // repository's side work that the bare side still pays for in every turn.
        response.data = Json::parse(examPage());
        co_return response;
    }
};

// The heat map's first load of a page.
fh::FrequencyHeatmapState readThroughRepository(movra::features::wordbook::WordBookRepository &repository)
{
    // Doubles as the sign that the coroutine has finished: it is empty until the repository's
    // answer has been stored.
    std::optional<movra::core::DataResponse<movra::features::wordbook::BookWordExamListPageBean>> reply;
    QEventLoop loop;
    // The lambda captures nothing and takes all it needs as parameters. A coroutine's frame keeps
    // its parameters, while captures would live in the closure object. The references stay valid
    // because this function does not return before the answer is in.
    auto drive = [](auto &repository, auto &reply, QEventLoop &loop) -> QCoro::Task<void> {
        reply = co_await repository.getBookWordExamListByPage(301, 4, 1, kPageWords, 0, 0);
        loop.quit();
    };
    auto driving = drive(repository, reply, loop);
    // The task starts at once and may finish before this line. Its quit() then came before exec(),
    // where it has no effect, and entering the loop would wait for ever. So the loop runs only
    // while the answer is still missing.
    if (!reply)
        loop.exec();
    fh::FrequencyHeatmapState state;
    // A reference, so the list below is moved out of the reply and not copied. A missing list
    // becomes an empty one.
    auto &page = reply->data;
    auto words = std::move(page.bookWordExamListDtoList)
                     .value_or(std::vector<movra::features::wordbook::BookWordExamListBean>{});
    // Must come before the move in the next line, after which words no longer holds the page. A
    // page at least pageSize() long counts as a sign of more to load; the total is not consulted.
    state.canLoadMore = qint64(words.size()) >= state.pageSize();
    state.wordList = std::move(words);
    state.wordsTotal = page.wordsTotal.value_or(0);
    return state;
}

// The same fields, walked by hand.
using Text = std::optional<QString>;
using Number = std::optional<qint64>;

// The optionals keep a field that was absent or of the wrong type apart from one that was sent
// empty.
struct PlainPiece
{
    Text letterSymbol, letterVoice, wordsLetter, wordsSymbolColor;
};
// Fields stand in the order of the reply's keys, which is also the order walkPage reads them in.
struct PlainExamWord
{
    Number autoId, collectStatus;
    std::optional<std::vector<PlainPiece>> pieces;
    Text examFreqColor;
    Number masterStatus;
    Text totalExamFreq, wordName, wordSymbolEn;
    std::optional<QStringList> wordTranslateList;
    Text wordVoiceEn;
    Number wordsBasicId;
};
struct PlainExamPage
{
    std::optional<std::vector<PlainExamWord>> words;
    Number wordsTotal;
};

// A missing key, a null or a value of another type leaves out as it was, here empty. get_ref reads
// the string in place, so the only copy made is the conversion to QString.
void text(const Json &o, const char *key, Text &out)
{
    const auto it = o.find(key);
    if (it != o.end() && it->is_string())
        out = QString::fromStdString(it->get_ref<const std::string &>());
}

// Integers are read directly as 64 bits. A floating value goes through double and loses its
// fraction: 2.9 becomes 2. Text such as "40" is not a number here and leaves out untouched.
void number(const Json &o, const char *key, Number &out)
{
    const auto it = o.find(key);
    if (it != o.end() && it->is_number())
        out = it->is_number_float() ? qint64(it->get<double>()) : it->get<qint64>();
}

// Reads an array with the given function for each item. The caller's function decides the item
// type, so the same helper serves the words and, nested inside them, their pieces.
template<class T, class Read>
void list(const Json &o, const char *key, std::optional<std::vector<T>> &out, Read read)
{
    const auto it = o.find(key);
    if (it == o.end() || !it->is_array())
        return;
    // Reached only for a real array, so an empty array gives an empty vector while a missing one
    // leaves the optional unset.
    out.emplace();
    out->reserve(it->size());
    for (const Json &item : *it)
        out->push_back(read(item));
}

// The bare side's counterpart to the repository: checks the envelope, then copies each field into
// structs that own their data, so the tree can be freed afterwards.
PlainExamPage walkPage(const Json &envelope)
{
    PlainExamPage page;
    const auto code = envelope.find("code");
    const auto data = envelope.find("data");
    // The order of the tests matters: code is dereferenced only once it is known to exist, and
    // get<int> would throw on a value that is not a number. On any failure the page comes back
    // with both fields unset.
    if (code == envelope.end() || !code->is_number() || code->get<int>() != 200 || data == envelope.end())
        return page;
    list(*data, "bookWordExamListDtoList", page.words, [](const Json &o) {
        PlainExamWord w;
        number(o, "autoId", w.autoId);
        number(o, "collectStatus", w.collectStatus);
        list(o, "enLetterSplitDataList", w.pieces, [](const Json &p) {
            PlainPiece piece;
            text(p, "letterSymbol", piece.letterSymbol);
            text(p, "letterVoice", piece.letterVoice);
            text(p, "wordsLetter", piece.wordsLetter);
            text(p, "wordsSymbolColor", piece.wordsSymbolColor);
            return piece;
        });
        text(o, "examFreqColor", w.examFreqColor);
        number(o, "masterStatus", w.masterStatus);
        text(o, "totalExamFreq", w.totalExamFreq);
        text(o, "wordName", w.wordName);
        text(o, "wordSymbolEn", w.wordSymbolEn);
        // Written out because the target is a QStringList and list() fills a vector. Entries that
        // are not strings are skipped, so the result can be shorter than the array.
        if (const auto it = o.find("wordTranslateList"); it != o.end() && it->is_array()) {
            w.wordTranslateList.emplace();
            w.wordTranslateList->reserve(qsizetype(it->size()));
            for (const Json &meaning : *it) {
                if (meaning.is_string())
                    w.wordTranslateList->append(QString::fromStdString(meaning.get_ref<const std::string &>()));
            }
        }
        text(o, "wordVoiceEn", w.wordVoiceEn);
        number(o, "wordsBasicId", w.wordsBasicId);
        return w;
    });
    number(*data, "wordsTotal", page.wordsTotal);
    return page;
}

double elapsedMs(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

// Reads once through each side as a check, then lets the two take turns within each iteration, so
// slow drifts in machine speed touch both alike.
void BM_ExamPageIntoHeatmapState_Alternating(benchmark::State &state)
{
    auto client = std::make_shared<movra::platform::HttpClient>(
        movra::platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    client->addInterceptor(std::make_shared<ParsedPageReply>());
    movra::features::wordbook::WordBookRepository repository(client);
    // Both sides read the whole page, or the comparison means nothing.
    const fh::FrequencyHeatmapState first = readThroughRepository(repository);
    const PlainExamPage plain = walkPage(Json::parse(examPage()));
    // The 3 is the number of meanings examPageBytes gives each word; change both together.
    const auto whole = [](std::size_t words, std::size_t pieces, std::size_t meanings) {
        return words == std::size_t(kPageWords) && pieces == std::size_t(kPieces) && meanings == 3;
    };
    // A missing list is counted as zero through value_or and so fails the check. Pieces and
    // meanings are counted on the last word only, which stands for the page having been read to
    // its end.
    if (!plain.words || first.wordList.empty() ||
        !whole(first.wordList.size(), first.wordList.back().enLetterSplitDataList.value_or(
                                          std::vector<movra::shared::WordsSyllableSplitDataBean>{}).size(),
               std::size_t(first.wordList.back().wordTranslateList.value_or(QStringList{}).size())) ||
        !whole(plain.words->size(), plain.words->back().pieces.value_or(std::vector<PlainPiece>{}).size(),
               std::size_t(plain.words->back().wordTranslateList.value_or(QStringList{}).size()))) {
        state.SkipWithError("a side did not read the whole page");
        return;
    }
    std::vector<double> product;
    std::vector<double> bare;
    QElapsedTimer timer;
    for (auto _ : state) {
        // Optional so that reset() can free the result after the clock has been read; a plain
        // local inside the timing would add its destruction to the sample.
        std::optional<fh::FrequencyHeatmapState> read;
        timer.start();
        read = readThroughRepository(repository);
        const double productMs = elapsedMs(timer);
        benchmark::DoNotOptimize(read->wordList.size());
        read.reset();

        std::optional<PlainExamPage> walked;
        timer.start();
        {
            // The tree lives in this inner block so that freeing it falls inside the bare time.
            // The walked page outlives it because it holds its own strings.
            const Json envelope = Json::parse(examPage());
            walked = walkPage(envelope);
        }
        const double bareMs = elapsedMs(timer);
        benchmark::DoNotOptimize(walked->words->size());
        walked.reset();

        product.push_back(productMs);
        bare.push_back(bareMs);
        // Only the repository's time is handed to the benchmark library, in seconds: 2.5 ms goes
        // in as 0.0025. The bare times reach the report through their own vector.
        state.SetIterationTime(productMs / 1000.0);
    }
    movra::bench::reportAgainstBare(state, std::move(product), bare);
    state.counters["json_kB"] = double(examPage().size()) / 1024.0;
}

// Manual time makes the library use the value set in the loop, so the bare turn does not count.
// The fixed 400 iterations give 400 samples for each side.
BENCHMARK(BM_ExamPageIntoHeatmapState_Alternating)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(400);

} // namespace

int main(int argc, char **argv)
{
    // The event loop in readThroughRepository needs an application object, so it must exist before
    // the benchmarks run.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
