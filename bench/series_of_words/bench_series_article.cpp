// An article reply of about 200 KB (60 sentences of coloured runs, 10
// questions) side by side in one run:
//   build/bench/series_of_words/bench_series_article
// BM_RepositoryArticle: the reply decoded by the API client's decoder (on a
// worker), then WordBookRepository::getWordsWritingInfoById's
// envelope and beans. BM_ArticleByHand: nlohmann::ordered_json parse of the
// same bytes and a hand walk into plain structs. ui_share is the UI
// thread's CPU time over the wall time of an iteration. Freeing the results
// is left out of both.

#include "bench/support/bench_parsed_reply.h"
#include "bench/support/plain_json_walk.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>

namespace {

using movra::platform::Json;
namespace wb = movra::features::wordbook;
using movra::bench::plainList;
using movra::bench::plainNumber;
using movra::bench::plainText;
using movra::bench::plainTexts;

// Builds one fixed JSON reply in memory and times two ways of turning its bytes into typed values.
// The generators nest runs into sentences, answers into questions and all of them into one
// envelope, and the finished text is kept in a function-local static, so both benchmarks read
// identical input. One benchmark drives a coroutine through a local event loop and samples clocks
// around it; the other parses and copies on the calling thread. Both hand the sentence and
// question counts of their last iteration to a shared check, so neither can look fast by reading
// less.
constexpr std::size_t kSections = 60;
constexpr std::size_t kTopics = 10;
constexpr std::size_t kRunsPerSection = 18;

// Makes one list of runs, of which those at index 1, 5, 9, 13 and 17 are coloured. The number in
// each text is section * 100 + index, so it differs between sentences as long as a sentence has at
// most 100 runs: section 2, index 6 gives "word206 and ", while the coloured index 5 gives
// "word205" with no joining word.
Json benchRuns(std::size_t section, bool english)
{
    Json runs = Json::array();
    for (std::size_t i = 0; i < kRunsPerSection; ++i) {
        const bool coloured = i % 4 == 1;
        const std::string text = english ? "word" + std::to_string(section * 100 + i) + (coloured ? "" : " and ")
                                         : "单词" + std::to_string(section * 100 + i);
        // An uncoloured run still carries the changeColor key, with a null value, so both readers
        // meet nulls as well as strings.
        runs.push_back({{"change", coloured ? 1 : 0},
                        {"changeColor", coloured ? Json("#FF6A00") : Json(nullptr)},
                        {"text", text}});
    }
    return runs;
}

// Assembles the reply from the inside out and serialises it. Each sentence holds three run lists
// of 18, which makes 60 * 3 * 18 = 3240 small objects; they account for most of the nodes a reader
// has to visit.
std::string articleBenchAnswer()
{
    Json sections = Json::array();
    for (std::size_t s = 0; s < kSections; ++s) {
        const std::string n = std::to_string(s);
        sections.push_back({{"cn", "这是第" + n + "句话的中文翻译，讲述了一家人在公园里度过的快乐时光。"},
                            {"cnList", benchRuns(s, false)},
                            {"en", "This is sentence " + n + ", about a family and a happy day in the green park."},
                            {"enList", benchRuns(s, true)},
                            {"enVoice", "https://cdn.example/static/audio/series/sentence_" + n + ".mp3"},
                            {"enWordsList", Json::array({"family", "happy", "green", "park"})},
                            {"newEnList", benchRuns(s, true)}});
    }
    Json topics = Json::array();
    for (std::size_t t = 0; t < kTopics; ++t) {
        Json answers = Json::array();
        for (int a = 0; a < 4; ++a)
            answers.push_back({{"analysis", "第" + std::to_string(t) + "题的解析：文中第二段说明了原因，所以这个选项不对。"},
                               {"cn", "选项" + std::to_string(a)},
                               {"en", "Option " + std::to_string(a) + " of question " + std::to_string(t)}});
        // trueIndex wraps over the four answers, so it stays a valid position: question 6 gets 6 %
        // 4 = 2.
        topics.push_back({{"answer", answers},
                          {"questionCn", "第" + std::to_string(t) + "题：他们去了哪里？"},
                          {"questionEn", "Question " + std::to_string(t) + ": where did they go?"},
                          {"trueIndex", t % 4}});
    }
    Json words = Json::array();
    Json ids = Json::array();
    // The bound here and the literal wordsNum further down state the same count; change them
    // together. The ids run from 1000 to 1014.
    for (int w = 0; w < 15; ++w) {
        words.push_back({{"cn", "n. 单词"}, {"en", "word" + std::to_string(w)}, {"frequency", w}});
        ids.push_back(1000 + w);
    }
    const Json article{{"highFreqCount", 3},        {"image", "https://cdn.example/static/image/article.png"},
                       {"lowFreqCount", 5},         {"midFreqCount", 7},
                       {"section", sections},       {"title", {{"cn", "快乐的一天"}, {"en", "A Happy Day"}}},
                       {"topic", topics},           {"wordIds", ids},
                       {"words", words},            {"wordsNum", 15}};
    const Json data{{"article", article},
                    {"articleStatus", 1},
                    {"courseTestArticle", 0},
                    {"listType", 2},
                    {"showNameList", Json::array({"family", "happy"})},
                    {"topImage", "https://cdn.example/static/image/top.png"},
                    {"writingId", 41}};
    return Json{{"code", 200}, {"msg", "success"}, {"data", data}}.dump();
}

// The first call builds the text and later calls return the same string, so the reference stays
// valid until the program ends.
const std::string &articleBenchBytes()
{
    static const std::string bytes = articleBenchAnswer();
    return bytes;
}

// Adds the throughput and size counters, then marks the run as failed if either count differs from
// what the generator wrote. The counts come from the last iteration only, and a benchmark with no
// iterations would pass zeros and fail as well.
void articleBenchCounters(benchmark::State &state, std::size_t sections, std::size_t topics)
{
    state.SetBytesProcessed(qint64(state.iterations()) * qint64(articleBenchBytes().size()));
    state.counters["json_kB"] = double(articleBenchBytes().size()) / 1024.0;
    if (sections != kSections || topics != kTopics)
        state.SkipWithError("not every sentence and question read");
}

// Client and repository are set up once, outside the loop; the interceptor receives the prepared
// bytes. An iteration covers the whole wait, from the call on the repository until the bean has
// arrived, so work done on another thread shows up in the wall time but not in this thread's CPU
// time.
void BM_RepositoryArticle(benchmark::State &state)
{
    auto client = std::make_shared<movra::platform::HttpClient>(
        movra::platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    client->addInterceptor(std::make_shared<movra::bench::ParsedReply>(articleBenchBytes()));
    const auto repository = std::make_shared<wb::WordBookRepository>(client);
    double uiCpu = 0;
    double wall = 0;
    std::size_t sections = 0;
    std::size_t topics = 0;
    for (auto _ : state) {
        std::optional<wb::WordWritingArticleBean> result;
        QEventLoop loop;
        const double cpuStart = movra::bench::threadCpuSeconds();
        const double wallStart = movra::bench::wallSeconds();
        // The coroutine gets its objects as reference parameters, not captures. They refer to
        // locals declared before the task, which therefore outlive it within an iteration.
        auto drive = [](wb::WordBookRepository &repository, std::optional<wb::WordWritingArticleBean> &result,
                        QEventLoop &loop) -> QCoro::Task<void> {
            auto asking = repository.getWordsWritingInfoById(41);
            result = (co_await std::move(asking)).data;
            loop.quit();
        };
        auto driving = drive(*repository, result, loop);
        // The task starts running at once and may finish without suspending. Its quit() would then
        // come before exec(), where it has no effect, and entering the loop would wait for a
        // second quit that never comes; a result already present therefore skips the loop.
        if (!result)
            loop.exec();
        uiCpu += movra::bench::threadCpuSeconds() - cpuStart;
        wall += movra::bench::wallSeconds() - wallStart;
        // The counts must be read before the reset below empties the result.
        sections = result->article->sectionCount();
        topics = result->article->topicCount();
        // Destroying the bean tree happens with the benchmark's timer paused; the two clock sums
        // were already taken above.
        state.PauseTiming();
        result.reset();
        state.ResumeTiming();
    }
    // Ratio of the sums over all iterations, not a mean of ratios: 2 ms of CPU in 8 ms of wall
    // time gives 0.25. The guard avoids dividing by zero.
    state.counters["ui_share"] = wall > 0 ? uiCpu / wall : 0;
    articleBenchCounters(state, sections, topics);
}

// As in the other plain structs here, each field is an optional and starts out empty, so a field
// that was not filled can be told from a zero or an empty text.
struct PlainRun
{
    std::optional<qint64> change;
    std::optional<QString> changeColor, text;
};

struct PlainSection
{
    std::optional<QString> cn, en, enVoice;
    std::optional<std::vector<PlainRun>> cnList, enList, newEnList;
    std::optional<QStringList> enWordsList;
};

struct PlainAnswer
{
    std::optional<QString> analysis, cn, en;
};

struct PlainTopic
{
    std::optional<std::vector<PlainAnswer>> answer;
    std::optional<QString> questionCn, questionEn;
    std::optional<qint64> trueIndex;
};

struct PlainWord
{
    std::optional<QString> cn, en;
    std::optional<qint64> frequency;
};

// The nested title object is flattened into titleCn and titleEn; the other members keep the
// reply's keys.
struct PlainArticle
{
    std::optional<qint64> highFreqCount, lowFreqCount, midFreqCount, wordsNum;
    std::optional<QString> image, titleCn, titleEn;
    std::optional<std::vector<PlainSection>> section;
    std::optional<std::vector<PlainTopic>> topic;
    std::optional<std::vector<qint64>> wordIds;
    std::optional<std::vector<PlainWord>> words;
};

struct PlainReply
{
    std::optional<PlainArticle> article;
    std::optional<qint64> articleStatus, courseTestArticle, listType, writingId;
    std::optional<QStringList> showNameList;
    std::optional<QString> topImage;
};

PlainRun plainRun(const Json &o)
{
    PlainRun run;
    plainNumber(o, "change", run.change);
    plainText(o, "changeColor", run.changeColor);
    plainText(o, "text", run.text);
    return run;
}

// Copies the envelope's data object field by field, going down through nested lambdas for
// sentences, questions, answers and words. Without an article object it returns early with the
// outer fields filled and article empty.
PlainReply plainReply(const Json &data)
{
    PlainReply reply;
    plainNumber(data, "articleStatus", reply.articleStatus);
    plainNumber(data, "courseTestArticle", reply.courseTestArticle);
    plainNumber(data, "listType", reply.listType);
    plainNumber(data, "writingId", reply.writingId);
    plainTexts(data, "showNameList", reply.showNameList);
    plainText(data, "topImage", reply.topImage);
    const auto found = data.find("article");
    // The end test has to come first, since the iterator may not be dereferenced when the key is
    // absent.
    if (found == data.end() || !found->is_object())
        return reply;
    const Json &a = *found;
    PlainArticle article;
    plainNumber(a, "highFreqCount", article.highFreqCount);
    plainNumber(a, "lowFreqCount", article.lowFreqCount);
    plainNumber(a, "midFreqCount", article.midFreqCount);
    plainNumber(a, "wordsNum", article.wordsNum);
    plainText(a, "image", article.image);
    if (const auto title = a.find("title"); title != a.end() && title->is_object()) {
        plainText(*title, "cn", article.titleCn);
        plainText(*title, "en", article.titleEn);
    }
    plainList(a, "section", article.section, [](const Json &o) {
        PlainSection section;
        plainText(o, "cn", section.cn);
        plainText(o, "en", section.en);
        plainText(o, "enVoice", section.enVoice);
        plainList(o, "cnList", section.cnList, plainRun);
        plainList(o, "enList", section.enList, plainRun);
        plainList(o, "newEnList", section.newEnList, plainRun);
        plainTexts(o, "enWordsList", section.enWordsList);
        return section;
    });
    plainList(a, "topic", article.topic, [](const Json &o) {
        PlainTopic topic;
        plainList(o, "answer", topic.answer, [](const Json &answer) {
            PlainAnswer option;
            plainText(answer, "analysis", option.analysis);
            plainText(answer, "cn", option.cn);
            plainText(answer, "en", option.en);
            return option;
        });
        plainText(o, "questionCn", topic.questionCn);
        plainText(o, "questionEn", topic.questionEn);
        plainNumber(o, "trueIndex", topic.trueIndex);
        return topic;
    });
    // Ids are bare numbers, not objects, so the element is converted directly; get throws if one
    // is a string or null.
    plainList(a, "wordIds", article.wordIds, [](const Json &id) { return id.get<qint64>(); });
    plainList(a, "words", article.words, [](const Json &o) {
        PlainWord word;
        plainText(o, "cn", word.cn);
        plainText(o, "en", word.en);
        plainNumber(o, "frequency", word.frequency);
        return word;
    });
    reply.article = std::move(article);
    return reply;
}

// The counterpart without client, coroutine or event loop. It dereferences article, section and
// topic unchecked, which relies on the generated reply containing all three.
void BM_ArticleByHand(benchmark::State &state)
{
    std::size_t sections = 0;
    std::size_t topics = 0;
    for (auto _ : state) {
        std::optional<PlainReply> reply;
        {
            // The inner block ends the parsed tree's life before the counts are read, so freeing
            // that tree is part of the measured time, while the structs in reply outlive it and
            // are freed with the timer paused.
            const Json envelope = Json::parse(articleBenchBytes());
            reply = plainReply(envelope.at("data"));
        }
        sections = reply->article->section->size();
        topics = reply->article->topic->size();
        benchmark::DoNotOptimize(reply);
        state.PauseTiming();
        reply.reset();
        state.ResumeTiming();
    }
    articleBenchCounters(state, sections, topics);
}

// Wall time decides the iteration count and the byte rate, because this thread may be idle while a
// worker decodes. The CPU column covers the whole process and so includes that worker.
BENCHMARK(BM_RepositoryArticle)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_ArticleByHand)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The application object has to exist before any benchmark enters its event loop.
    QCoreApplication app(argc, argv);
    articleBenchBytes(); // made once, outside the timings
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
