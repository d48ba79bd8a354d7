// The text page's page of 500 sentences, from the reply bytes to merged
// sentences, the two sides in turns within one run:
//   build/bench/sentence/bench_sentence_page
// The product: the API client's decoder (on a worker), the envelope and
// beans of TextbookRepository::getBookPageSentenceList, and the loader's
// timing merge (on a worker). The bare side: nlohmann parse of the same
// bytes, a hand loop into plain structs and the same pairing of words with
// timings by text. Reports each side's median CPU time (every thread of
// the process), their ratio, and the UI thread's share of the product's
// CPU time.

#include "bench/support/bench_alternating.h"
#include "bench/support/bench_parsed_reply.h"
#include "bench/support/plain_json_walk.h"

#include "features/sentence/data/lecture_text_details_loader.h"
#include "features/sentence/data/repositories/textbook_repository.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <ctime>
#include <fstream>
#include <sstream>

namespace {

using movra::platform::Json;
namespace sentence = movra::features::sentence;

// Reads a CPU clock in milliseconds: 1 s and 500,000,000 ns give 1500. Only the difference of two
// readings of the same clock means anything.
double sentenceCpuMs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The reply both sides read: the sample file's JSON wrapped in the API's envelope. It is built on
// the first call and kept, so later calls cost nothing; json_kB is the size of this dump, not of
// the file.
const std::string &sentenceBenchBytes()
{
    static const std::string bytes = [] {
        std::ifstream in(MOVRA_SENTENCE_PAGE_JSON, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return Json{{"code", 200}, {"msg", "success"}, {"data", Json::parse(content.str())}}.dump();
    }();
    return bytes;
}

// In these plain structs an empty optional stands for a value that was not there, apart from one
// that is 0 or an empty text.
struct PlainPhone
{
    std::optional<QString> ipaId, phone, phoneSymbol, wordsColor;
    std::optional<qint64> phoneScore;
};

// Serves both textList and wordList. beginTime and endTime are not read from the JSON; plainMerge
// fills them, and for textList only.
struct PlainWord
{
    std::optional<std::vector<PlainPhone>> phoneList;
    std::optional<QString> wordScore, words, wordsBackgroundColor, wordsColor;
    std::optional<qint64> underLine, beginTime, endTime;
};

// A missing time counts as 0 in plainMerge, and a missing word as empty text.
struct PlainTiming
{
    std::optional<qint64> beginTime, endTime;
    std::optional<QString> word;
};

// Nothing uses these values after they are read; they are here for the cost of reading them.
struct PlainGrammar
{
    std::optional<QString> backgroundColor, tagName, tagType, text;
    std::optional<qint64> textId;
};

// `timings` comes from the key sentenceWordsTimeData, while sentenceWordsTime is a separate text
// that the merge does not touch.
struct PlainSentence
{
    std::optional<qint64> sentenceId, showOrder, startMillisecond;
    std::optional<QString> nameEn, nameCn, voiceUsUrl, imgUrl, startTime, sentenceWordsTime;
    std::optional<QStringList> digWordsList;
    std::optional<std::vector<PlainWord>> textList, wordList;
    std::optional<std::vector<PlainTiming>> timings;
    std::optional<std::vector<PlainGrammar>> grammarList;
};

// Each word takes the first unused timing of its text; punctuation and
// unmatched words keep the last end.
void plainMerge(PlainSentence &sentence)
{
    // Without timings the words keep empty times, not 0, so "never merged" can still be told from
    // "starts at 0".
    if (!sentence.timings || sentence.timings->empty() || !sentence.textList)
        return;
    // One flag per timing, so a repeated word takes its timings in turn: with "the" at 100-200 and
    // again at 500-600, the first "the" gets 100-200 and the second 500-600.
    std::vector<bool> used(sentence.timings->size(), false);
    // Words ahead of the first match get 0 for both times.
    qint64 lastEnd = 0;
    for (PlainWord &word : *sentence.textList) {
        const QString text = word.words.value_or(QString());
        bool matched = false;
        // Each word searches from the first timing again, so matching goes by text and not by
        // position, and a later word may take an earlier timing that was passed over. The search
        // stops at the first hit.
        for (std::size_t i = 0; i < used.size() && !matched; ++i) {
            const PlainTiming &timing = (*sentence.timings)[i];
            if (used[i] || text.compare(timing.word.value_or(QString()), Qt::CaseInsensitive) != 0)
                continue;
            used[i] = true;
            matched = true;
            word.beginTime = timing.beginTime.value_or(0);
            // Also moves lastEnd on for the unmatched words that follow. A timing without an end
            // sets it back to 0.
            word.endTime = lastEnd = timing.endTime.value_or(0);
        }
        // With "Hello" at 0-400 and no timing for the comma after it, the comma gets 400-400: no
        // length, placed where the last match ended.
        if (!matched)
            word.beginTime = word.endTime = lastEnd;
    }
}

// Every key of the bean, as the bean reads it.
PlainWord plainWord(const Json &w)
{
    PlainWord word;
    movra::bench::plainList(w, "phoneList", word.phoneList, [](const Json &p) {
        PlainPhone phone;
        movra::bench::plainText(p, "ipaId", phone.ipaId);
        movra::bench::plainText(p, "phone", phone.phone);
        movra::bench::plainNumber(p, "phoneScore", phone.phoneScore);
        movra::bench::plainText(p, "phoneSymbol", phone.phoneSymbol);
        movra::bench::plainText(p, "wordsColor", phone.wordsColor);
        return phone;
    });
    movra::bench::plainNumber(w, "underLine", word.underLine);
    movra::bench::plainText(w, "wordScore", word.wordScore);
    movra::bench::plainText(w, "words", word.words);
    movra::bench::plainText(w, "wordsBackgroundColor", word.wordsBackgroundColor);
    movra::bench::plainText(w, "wordsColor", word.wordsColor);
    return word;
}

// Does all its work on the calling thread. The parsed tree and the sentences are freed before it
// returns, so their release counts in the bare time; the returned count gives the benchmark a
// result to hold on to.
std::size_t barePage()
{
    const Json envelope = Json::parse(sentenceBenchBytes());
    std::vector<PlainSentence> sentences;
    // A reference into `envelope`, which therefore has to live as long as the loop.
    const auto &list = envelope.at("data");
    sentences.reserve(list.size());
    for (const Json &o : list) {
        PlainSentence sentence;
        movra::bench::plainNumber(o, "sentenceId", sentence.sentenceId);
        movra::bench::plainNumber(o, "showOrder", sentence.showOrder);
        movra::bench::plainNumber(o, "startMillisecond", sentence.startMillisecond);
        movra::bench::plainText(o, "nameEn", sentence.nameEn);
        movra::bench::plainText(o, "nameCn", sentence.nameCn);
        movra::bench::plainText(o, "voiceUsUrl", sentence.voiceUsUrl);
        movra::bench::plainText(o, "imgUrl", sentence.imgUrl);
        movra::bench::plainText(o, "startTime", sentence.startTime);
        movra::bench::plainText(o, "sentenceWordsTime", sentence.sentenceWordsTime);
        movra::bench::plainTexts(o, "digWordsList", sentence.digWordsList);
        movra::bench::plainList(o, "textList", sentence.textList, plainWord);
        movra::bench::plainList(o, "wordList", sentence.wordList, plainWord);
        movra::bench::plainList(o, "sentenceWordsTimeData", sentence.timings, [](const Json &t) {
            PlainTiming timing;
            movra::bench::plainNumber(t, "beginTime", timing.beginTime);
            movra::bench::plainNumber(t, "endTime", timing.endTime);
            movra::bench::plainText(t, "word", timing.word);
            return timing;
        });
        movra::bench::plainList(o, "grammarList", sentence.grammarList, [](const Json &g) {
            PlainGrammar grammar;
            movra::bench::plainText(g, "backgroundColor", grammar.backgroundColor);
            movra::bench::plainText(g, "tagName", grammar.tagName);
            movra::bench::plainText(g, "tagType", grammar.tagType);
            movra::bench::plainText(g, "text", grammar.text);
            movra::bench::plainNumber(g, "textId", grammar.textId);
            return grammar;
        });
        // Must come after textList and timings are both read, and before the sentence is moved
        // into the list.
        plainMerge(sentence);
        sentences.push_back(std::move(sentence));
    }
    return sentences.size();
}

// The product's side: the real repository and loader over an HTTP client whose interceptor is
// given the prepared bytes. The repository is declared before the loader, whose initialiser uses
// it.
struct ProductPage
{
    std::shared_ptr<sentence::TextbookRepository> repository = [] {
        auto client = std::make_shared<movra::platform::HttpClient>(
            movra::platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
        client->addInterceptor(std::make_shared<movra::bench::ParsedReply>(sentenceBenchBytes()));
        return std::make_shared<sentence::TextbookRepository>(client);
    }();
    sentence::LectureTextDetailsLoader loader{repository, QStringLiteral("textbook"), 1};
    std::vector<sentence::UnitPageInfoBean> pages{sentence::UnitPageInfoBean{.pageId = 5001}};

    // Drives the loader's coroutine to its end from plain code and returns how many sentences
    // came. The nested event loop lets the work done on other threads report back to this one.
    std::size_t read()
    {
        // Holds the list and also serves as the sign that the fetch has finished.
        std::optional<sentence::SentenceList> result;
        QEventLoop loop;
        auto drive = [this, &result, &loop]() -> QCoro::Task<void> {
            auto fetching = loader.fetchPageSentences(500, 0, pages);
            result = co_await std::move(fetching);
            loop.quit();
        };
        auto driving = drive();
        // A fetch that finished without suspending has already called quit(), which does nothing
        // before exec(); entering the loop then would wait for good.
        if (!result)
            loop.exec();
        return result->size();
    }
};

// Each turn runs the product and then the bare side, so slow drift of the machine falls on both
// alike.
void BM_SentencePageAgainstBare(benchmark::State &state)
{
    ProductPage product;
    std::vector<double> productMs;
    std::vector<double> bareMs;
    double uiMs = 0;
    double productTotal = 0;
    std::size_t read = 0;
    for (auto _ : state) {
        // The thread clock counts this thread alone, the process clock every thread. Work done on
        // a worker therefore raises the product's time but not the UI share, and idle waiting
        // raises neither.
        const double ui0 = sentenceCpuMs(CLOCK_THREAD_CPUTIME_ID);
        const double p0 = sentenceCpuMs(CLOCK_PROCESS_CPUTIME_ID);
        read = product.read();
        // Ends the product's span and starts the bare one.
        const double p1 = sentenceCpuMs(CLOCK_PROCESS_CPUTIME_ID);
        uiMs += sentenceCpuMs(CLOCK_THREAD_CPUTIME_ID) - ui0;
        productTotal += p1 - p0;
        productMs.push_back(p1 - p0);
        benchmark::DoNotOptimize(barePage());
        bareMs.push_back(sentenceCpuMs(CLOCK_PROCESS_CPUTIME_ID) - p1);
    }
    // Holds the count of the last turn only; 500 is also the page size that ProductPage::read asks
    // for.
    if (read != 500)
        state.SkipWithError("not every sentence read");
    movra::bench::reportAgainstBare(state, std::move(productMs), bareMs);
    // Taken from sums over all turns, not from medians: 12 ms on this thread out of 60 ms in total
    // gives 0.2. The total is kept apart because productMs has been moved away by now.
    state.counters["ui_thread_share"] = productTotal > 0 ? uiMs / productTotal : 0;
    state.counters["json_kB"] = double(sentenceBenchBytes().size()) / 1024.0;
}

// One iteration covers both sides, so the benchmark's own time column is their sum; the sides are
// told apart by the counters.
BENCHMARK(BM_SentencePageAgainstBare)->Iterations(60)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must exist before the first turn, as QEventLoop needs an application object.
    QCoreApplication app(argc, argv);
    sentenceBenchBytes(); // made once, outside the timings
    benchmark::Initialize(&argc, argv);
    // Initialize has taken its own flags out of argv, so whatever is left is unknown and ends the
    // run with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
