// A chapter of 500 sentences, from the reply bytes to the player's first
// state, the two sides in turns within one run:
//   build/bench/reading/bench_reading
// The product: the API client's decoder (on a worker), the envelope and
// beans of OutsideReadingRepository::catalogueDetailData, and
// buildOutsideReading (grammar and timing merge) on a worker. The bare
// side: nlohmann parse of the same bytes, a hand loop into plain structs,
// the same grammar colouring by text position and pairing of words with
// timings. Reports each side's median CPU time (every thread of the
// process), their ratio, and the UI thread's share of the product's CPU.

#include "bench/support/bench_alternating.h"
#include "bench/support/bench_parsed_reply.h"
#include "bench/support/plain_json_walk.h"

#include "features/sentence/data/outside_reading_load.h"
#include "features/sentence/data/repositories/outside_reading_repository.h"

#include "platform/async/async.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <ctime>
#include <fstream>
#include <sstream>

namespace {

using movra::platform::Json;
namespace sentence = movra::features::sentence;

// The clock id decides whose time is counted. CLOCK_PROCESS_CPUTIME_ID sums the threads of the
// process, so work on a worker is included, while CLOCK_THREAD_CPUTIME_ID counts the calling
// thread alone. Both are CPU time, so a thread asleep in an event loop adds nothing. Seconds and
// nanoseconds become milliseconds: 2 s and 500000 ns give 2000.5.
double readingCpuMs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The 500 sample sentences as one chapter's sentences.
const std::string &readingBenchBytes()
{
    // The lambda runs on the first call only; later calls return the same string, so both sides
    // decode identical bytes.
    static const std::string bytes = [] {
        std::ifstream in(MOVRA_READING_SENTENCES_JSON, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        Json sentences = Json::array();
        for (const Json &unit : Json::parse(content.str())) {
            // A key the sample lacks becomes a JSON null through the default of value(), so the
            // sentences all carry the same ten keys.
            Json s{{"grammarList", unit.value("grammarList", Json())},
                   {"imgUrl", nullptr},
                   {"sentenceCn", unit.value("nameCn", Json())},
                   {"sentenceEn", unit.value("nameEn", Json())},
                   {"sentenceId", unit.value("sentenceId", Json())},
                   {"sentenceWordsTime", nullptr},
                   {"sentenceWordsTimeData", unit.value("sentenceWordsTimeData", Json())},
                   {"startMillisecond", unit.value("startMillisecond", Json())},
                   {"startTime", "0:00"},
                   {"textList", unit.value("textList", Json())}};
            sentences.push_back(std::move(s));
        }
        // The catalogue id is the one ProductChapter::read() asks for.
        const Json chapter{{"catalogueId", 88011}, {"catalogueName", "Chapter 1"}, {"duration", 1800},
                           {"grammarStatus", 1},   {"mediaType", 1},              {"mediaUrl", "https://media/c.mp3"},
                           {"sentenceDtoList", std::move(sentences)}};
        return Json{{"code", 200}, {"msg", "success"}, {"data", chapter}}.dump();
    }();
    return bytes;
}

// grammarColor, beginTime and endTime do not come from the word's JSON: plainGrammar() fills the
// first, plainTimes() the other two.
struct PlainWord
{
    std::optional<QString> wordScore, words, wordsBackgroundColor, wordsColor, grammarColor;
    std::optional<qint64> underLine, beginTime, endTime;
};

// One entry of sentenceWordsTimeData. plainTimes() finds it by its word and reads a missing time
// as 0.
struct PlainTiming
{
    std::optional<qint64> beginTime, endTime;
    std::optional<QString> word;
};

// plainGrammar() uses only text and backgroundColor; the other fields are decoded and then left
// alone.
struct PlainGrammar
{
    std::optional<QString> backgroundColor, tagName, tagType, text;
    std::optional<qint64> textId;
};

struct PlainSentence
{
    std::optional<qint64> sentenceId, startMillisecond;
    std::optional<QString> sentenceEn, sentenceCn, imgUrl, startTime, sentenceWordsTime;
    std::optional<std::vector<PlainWord>> textList;
    // Filled from the sentenceWordsTimeData list, not from the sentenceWordsTime text above.
    std::optional<std::vector<PlainTiming>> timings;
    std::optional<std::vector<PlainGrammar>> grammarList;
};

// Each word takes the colour of the first span whose text covers it in the
// words joined by spaces.
void plainGrammar(PlainSentence &sentence)
{
    if (!sentence.textList)
        return;
    QString joined;
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    for (PlainWord &word : *sentence.textList) {
        // Set before the grammar list is looked at, so a word that no span covers ends with an
        // empty colour rather than none.
        word.grammarColor = QString();
        if (!joined.isEmpty())
            joined += QLatin1Char(' ');
        const qsizetype start = joined.size();
        joined += word.words.value_or(QString());
        // Offsets into the joined text, the end exclusive: the words "I", "am", "here" give 0-1,
        // 2-4 and 5-9. Entry i belongs to word i, which the colouring loop below relies on.
        spans.emplace_back(start, joined.size());
    }
    if (!sentence.grammarList)
        return;
    for (const PlainGrammar &grammar : *sentence.grammarList) {
        const QString text = grammar.text.value_or(QString());
        // An empty text would be found at position 0, so it is turned into a miss first. The
        // search is case-sensitive and yields the first occurrence only.
        const qsizetype at = text.isEmpty() ? -1 : joined.indexOf(text);
        if (at < 0)
            continue;
        for (std::size_t i = 0; i < spans.size(); ++i)
            if (spans[i].first >= at && spans[i].second <= at + text.size())
                (*sentence.textList)[i].grammarColor = grammar.backgroundColor;
    }
}

// Walks the words in order and gives each the first unused timing with the same text, ignoring
// case. Without timings or words it returns early and the times stay unset.
void plainTimes(PlainSentence &sentence)
{
    if (!sentence.timings || sentence.timings->empty() || !sentence.textList)
        return;
    // A timing serves one word, so a repeated word such as "the" takes its second timing the
    // second time.
    std::vector<bool> used(sentence.timings->size(), false);
    qint64 lastEnd = 0;
    for (PlainWord &word : *sentence.textList) {
        const QString text = word.words.value_or(QString());
        bool matched = false;
        for (std::size_t i = 0; i < used.size() && !matched; ++i) {
            const PlainTiming &timing = (*sentence.timings)[i];
            if (used[i] || text.compare(timing.word.value_or(QString()), Qt::CaseInsensitive) != 0)
                continue;
            used[i] = true;
            matched = true;
            word.beginTime = timing.beginTime.value_or(0);
            word.endTime = lastEnd = timing.endTime.value_or(0);
        }
        // A word without a timing gets an empty interval at the end of the last match, or at 0
        // before there is one. With "I" at 0-200 and "here" at 500-900, an unmatched "am" between
        // them gets 200-200.
        if (!matched)
            word.beginTime = word.endTime = lastEnd;
    }
}

// Does the whole job on the calling thread, starting from the raw bytes again at each call. The
// returned count gives the caller a value to keep the work from being optimised away.
std::size_t bareChapter()
{
    const Json envelope = Json::parse(readingBenchBytes());
    const Json &chapter = envelope.at("data");
    std::vector<PlainSentence> sentences;
    const auto &list = chapter.at("sentenceDtoList");
    sentences.reserve(list.size());
    for (const Json &o : list) {
        PlainSentence s;
        movra::bench::plainNumber(o, "sentenceId", s.sentenceId);
        movra::bench::plainNumber(o, "startMillisecond", s.startMillisecond);
        movra::bench::plainText(o, "sentenceEn", s.sentenceEn);
        movra::bench::plainText(o, "sentenceCn", s.sentenceCn);
        movra::bench::plainText(o, "imgUrl", s.imgUrl);
        movra::bench::plainText(o, "startTime", s.startTime);
        movra::bench::plainText(o, "sentenceWordsTime", s.sentenceWordsTime);
        movra::bench::plainList(o, "textList", s.textList, [](const Json &w) {
            PlainWord word;
            movra::bench::plainNumber(w, "underLine", word.underLine);
            movra::bench::plainText(w, "wordScore", word.wordScore);
            movra::bench::plainText(w, "words", word.words);
            movra::bench::plainText(w, "wordsBackgroundColor", word.wordsBackgroundColor);
            movra::bench::plainText(w, "wordsColor", word.wordsColor);
            return word;
        });
        movra::bench::plainList(o, "sentenceWordsTimeData", s.timings, [](const Json &t) {
            PlainTiming timing;
            movra::bench::plainNumber(t, "beginTime", timing.beginTime);
            movra::bench::plainNumber(t, "endTime", timing.endTime);
            movra::bench::plainText(t, "word", timing.word);
            return timing;
        });
        movra::bench::plainList(o, "grammarList", s.grammarList, [](const Json &g) {
            PlainGrammar grammar;
            movra::bench::plainText(g, "backgroundColor", grammar.backgroundColor);
            movra::bench::plainText(g, "tagName", grammar.tagName);
            movra::bench::plainText(g, "tagType", grammar.tagType);
            movra::bench::plainText(g, "text", grammar.text);
            movra::bench::plainNumber(g, "textId", grammar.textId);
            return grammar;
        });
        // Both passes need the lists read above. They write different fields of the words, so
        // neither depends on the other's result.
        plainGrammar(s);
        plainTimes(s);
        sentences.push_back(std::move(s));
    }
    return sentences.size();
}

// Holds one repository for the whole run, so building the client and its interceptor is not part
// of a read.
struct ProductChapter
{
    std::shared_ptr<sentence::OutsideReadingRepository> repository = [] {
        auto client = std::make_shared<movra::platform::HttpClient>(
            movra::platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
        client->addInterceptor(std::make_shared<movra::bench::ParsedReply>(readingBenchBytes()));
        return std::make_shared<sentence::OutsideReadingRepository>(client);
    }();

    // Blocks the calling thread until the chapter is built, but keeps its event loop running so
    // the coroutine can resume there. It needs the application object that main() creates.
    std::size_t read()
    {
        std::optional<sentence::OutsideReadingSessionState> result;
        QEventLoop loop;
        // The coroutine reaches this, result and loop through the closure object, so drive has to
        // outlive it. Both stay in scope until the loop has ended.
        auto drive = [this, &result, &loop]() -> QCoro::Task<void> {
            auto fetching = repository->catalogueDetailData({.bookId = 8801, .catalogueId = 88011});
            auto chapter = (co_await std::move(fetching)).data;
            // The chapter is moved into the closure, so the worker reads data that the closure
            // itself owns.
            auto prepare = [chapter = std::move(chapter)] { return sentence::buildOutsideReading(chapter); };
            result = co_await movra::platform::runOnWorker(std::move(prepare));
            loop.quit();
        };
        // A QCoro task starts running at the call. If it finished without suspending, its quit()
        // came before exec() and had no effect, and entering the loop would then wait forever;
        // hence the test of result.
        auto driving = drive();
        if (!result)
            loop.exec();
        return result->sentences.size();
    }
};

void BM_ReadingChapterAgainstBare(benchmark::State &state)
{
    ProductChapter product;
    std::vector<double> productMs;
    std::vector<double> bareMs;
    double uiMs = 0;
    double productTotal = 0;
    std::size_t read = 0;
    for (auto _ : state) {
        // The thread clock is read outside the two process readings, so the UI thread's interval
        // encloses the product's.
        const double ui0 = readingCpuMs(CLOCK_THREAD_CPUTIME_ID);
        const double p0 = readingCpuMs(CLOCK_PROCESS_CPUTIME_ID);
        read = product.read();
        const double p1 = readingCpuMs(CLOCK_PROCESS_CPUTIME_ID);
        uiMs += readingCpuMs(CLOCK_THREAD_CPUTIME_ID) - ui0;
        productTotal += p1 - p0;
        productMs.push_back(p1 - p0);
        // p1 ends the product's interval and also begins the bare side's.
        benchmark::DoNotOptimize(bareChapter());
        bareMs.push_back(readingCpuMs(CLOCK_PROCESS_CPUTIME_ID) - p1);
    }
    // Checks the count of the last iteration, after the timing is done.
    if (read != 500)
        state.SkipWithError("not every sentence read");
    // productMs is moved away here, which is why the share below works from the separate
    // productTotal.
    movra::bench::reportAgainstBare(state, std::move(productMs), bareMs);
    state.counters["ui_thread_share"] = productTotal > 0 ? uiMs / productTotal : 0;
    state.counters["json_kB"] = double(readingBenchBytes().size()) / 1024.0;
}

// A fixed count gives 60 samples a side. The framework's own time column spans both sides, since
// nothing pauses it between them.
BENCHMARK(BM_ReadingChapterAgainstBare)->Iterations(60)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    readingBenchBytes(); // made once, outside the timings
    benchmark::Initialize(&argc, argv);
    // Initialize() has already removed the flags it knows, so whatever is left is an error and
    // nothing is run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
