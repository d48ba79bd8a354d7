// A dictionary entry of about 100 KB (60 example sentences of 15 coloured
// runs, three exam tabs, every section) read side by side:
//   build/bench/word_elaboration/bench_word_elaboration
// BM_RepositoryEntry: WordBookRepository::wordDictionaryDetail with the
// reply parsed by Json::parse in the client's interceptor (as the API
// client's decoder does, here on the calling thread), the envelope checked
// and the entry read into WordDictionaryDetailBean.
// BM_ParseAndWalkByHand: Json::parse of the same bytes and a walk of every
// field into plain structs of the same member types.
// Both free the parsed tree within the timing and the results outside it.

#include "bench/word_elaboration/elaboration_entry_fixture.h"
#include "features/wordbook/data/repositories/word_book_repository.h"

#include "platform/http/http_client.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>

namespace {

using movra::platform::Json;

// The bytes are built on the first call and kept until exit, so both benchmarks parse the very
// same text and the returned reference stays valid throughout.
const std::string& entryFixture()
{
    static const std::string bytes = movra::bench::elaborationEntryBytes();
    return bytes;
}

// Answers each request from onRequest with a filled response, and does so without suspending. The
// parse sits in here so that a repository call pays for it just as the walk by hand does.
class ParsedEntryReply : public movra::platform::HttpInterceptor
{
public:
    QCoro::Task<std::optional<movra::platform::HttpResponse>> onRequest(movra::platform::HttpRequest& request) override
    {
        movra::platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        // Parsed anew for each request; a tree kept between requests would drop the parse from
        // this side of the comparison only.
        response.data = Json::parse(entryFixture());
        co_return response;
    }
};

// Call it after the timing loop, when state.iterations() holds the full count. With a fixture of
// 102400 bytes and 1000 iterations it reports 102400000 bytes processed and a json_kB of 100.
void setEntryCounters(benchmark::State& state)
{
    state.SetBytesProcessed(qint64(state.iterations()) * qint64(entryFixture().size()));
    state.counters["json_kB"] = double(entryFixture().size()) / 1024.0;
}

void BM_RepositoryEntry(benchmark::State& state)
{
    using movra::features::wordbook::WordBookRepository;
    using movra::features::wordbook::WordDictionaryDetailBean;
    // Client, interceptor and repository are made once before the loop, so their setup stays out
    // of the timing.
    auto client = std::make_shared<movra::platform::HttpClient>(
        movra::platform::HttpClientOptions {.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    client->addInterceptor(std::make_shared<ParsedEntryReply>());
    WordBookRepository repository(client);
    for (auto _ : state) {
        std::optional<movra::core::DataResponse<WordDictionaryDetailBean>> result;
        QEventLoop loop;
        // The repository, the result and the loop come in as reference parameters, which the
        // coroutine's own frame keeps. All three are declared outside the coroutine and must
        // outlive it, since it writes the result and quits the loop after the reply.
        auto drive = [](WordBookRepository& repository, auto& result, QEventLoop& loop) -> QCoro::Task<void> {
            result = co_await repository.wordDictionaryDetail(5002);
            loop.quit();
        };
        auto driving = drive(repository, result, loop);
        // A QCoro task runs at once up to its first real suspension. If the reply came without
        // one, the result is already set and quit() was called before the loop ran, where it has
        // no effect; exec() would then wait forever.
        if (!result)
            loop.exec();
        benchmark::DoNotOptimize(result->data.sentencesData->size());
        state.PauseTiming();
        // Reset by hand while the clock is paused: left to the end of the iteration, the bean's
        // destructor would run after ResumeTiming and be counted.
        result.reset();
        state.ResumeTiming();
    }
    setEntryCounters(state);
}

// The same fields, walked by hand.
using Text = std::optional<QString>;
using Number = std::optional<qint64>;
using Decimal = std::optional<double>;

struct PlainRun
{
    Text words, wordsColor;
    Number underLine;
};
struct PlainMeaning
{
    Text wordMeaning, wordPos;
};
// Shared by two lists: for a tense, name and second hold tenseName and wordTense; for a phrase,
// they hold wordPhrase and wordMeaning.
struct PlainVoiced
{
    Text name, second, wordVoiceUs, wordVoiceEn;
};
struct PlainSentence
{
    Text text, mean, source, voiceUs, voiceEn;
    std::optional<std::vector<PlainRun>> runs;
};
struct PlainDerivative
{
    Text word, voiceUs, voiceEn;
    std::optional<std::vector<PlainMeaning>> meanings;
};
struct PlainFreq
{
    Decimal ratio;
    Text name;
};
struct PlainSense
{
    Text name, zh, source, voiceUrl;
    std::optional<std::vector<PlainRun>> runs;
};
struct PlainBook
{
    Text picUrl, audioUrl;
    std::optional<std::vector<PlainRun>> runs;
    Text zh, videoNameZh;
};
struct PlainStudy
{
    Number yearRanges, totalExamFreq;
    Decimal importantScore;
    std::optional<std::vector<PlainFreq>> freq;
    std::optional<std::vector<PlainSense>> senses;
};
// Books and study are filled independently, so a tab may have both, one or neither.
struct PlainTab
{
    Text name, type;
    std::optional<std::vector<PlainBook>> books;
    std::optional<PlainStudy> study;
};
struct PlainAffix
{
    Text story, suffix, prefix, root;
};
// Empty optionals mark fields that were absent or of another JSON type, which keeps a missing list
// distinct from an empty one.
struct PlainEntry
{
    Text wordName, wordSymbolEn, wordSymbolUs, wordVoiceEn, wordVoiceUs, wordImg, wordVideoCover, wordsVideo;
    std::optional<std::vector<PlainMeaning>> meanings;
    std::optional<std::vector<PlainTab>> tabs;
    std::optional<std::vector<PlainVoiced>> tenses, phrases;
    std::optional<PlainAffix> affix;
    std::optional<std::vector<PlainSentence>> sentences;
    Text storyData;
    std::optional<std::vector<PlainDerivative>> derivatives;
};

// Leaves out untouched when the key is missing or its value is not a string, null included.
// get_ref avoids a temporary std::string; the QString made from it owns its characters and does
// not depend on the tree.
void text(const Json& o, const char* key, Text& out)
{
    const auto it = o.find(key);
    if (it != o.end() && it->is_string())
        out = QString::fromStdString(it->get_ref<const std::string&>());
}

// A float is cut toward zero, so 3.9 gives 3 and -3.9 gives -3. A number written as a string, such
// as "3", is skipped.
void number(const Json& o, const char* key, Number& out)
{
    const auto it = o.find(key);
    if (it != o.end() && it->is_number())
        out = it->is_number_float() ? qint64(it->get<double>()) : it->get<qint64>();
}

// Takes integers as well as floats: 3 is stored as 3.0.
void decimal(const Json& o, const char* key, Decimal& out)
{
    const auto it = o.find(key);
    if (it != o.end() && it->is_number())
        out = it->get<double>();
}

// A missing key or a non-array leaves out as it was, while [] gives a present, empty vector.
// Otherwise read turns each element into one T in order and none is dropped, so an array of 15
// runs gives exactly 15 entries, with room reserved once.
template <class T, class Read> void list(const Json& o, const char* key, std::optional<std::vector<T>>& out, Read read)
{
    const auto it = o.find(key);
    if (it == o.end() || !it->is_array())
        return;
    out.emplace();
    out->reserve(it->size());
    for (const Json& item : *it)
        out->push_back(read(item));
}

// Passed to list() as the reader for the textList of books, senses and sentences alike.
PlainRun run(const Json& o)
{
    PlainRun r;
    text(o, "words", r.words);
    text(o, "wordsColor", r.wordsColor);
    number(o, "underLine", r.underLine);
    return r;
}
// Reads both the entry's own meanings and those nested in each derivative.
PlainMeaning meaning(const Json& o)
{
    PlainMeaning m;
    text(o, "wordMeaning", m.wordMeaning);
    text(o, "wordPos", m.wordPos);
    return m;
}

// Copies everything into the returned entry, so the envelope may be freed straight afterwards.
// Unlike the optional fields, "data" is required: at() throws when it is missing.
PlainEntry walkEntry(const Json& envelope)
{
    const Json& d = envelope.at("data");
    PlainEntry e;
    text(d, "wordName", e.wordName);
    text(d, "wordSymbolEn", e.wordSymbolEn);
    text(d, "wordSymbolUs", e.wordSymbolUs);
    text(d, "wordVoiceEn", e.wordVoiceEn);
    text(d, "wordVoiceUs", e.wordVoiceUs);
    text(d, "wordImg", e.wordImg);
    text(d, "wordVideoCover", e.wordVideoCover);
    text(d, "wordsVideo", e.wordsVideo);
    list(d, "wordDictionaryMeaningsData", e.meanings, meaning);
    // Without a wordExam object, tabs stays empty, just as when the object has no tabList.
    if (const auto exam = d.find("wordExam"); exam != d.end() && exam->is_object()) {
        list(*exam, "tabList", e.tabs, [](const Json& o) {
            PlainTab t;
            text(o, "name", t.name);
            text(o, "type", t.type);
            list(o, "bookList", t.books, [](const Json& b) {
                PlainBook p;
                text(b, "picUrl", p.picUrl);
                text(b, "audioUrl", p.audioUrl);
                list(b, "textList", p.runs, run);
                text(b, "zh", p.zh);
                text(b, "videoNameZh", p.videoNameZh);
                return p;
            });
            if (const auto s = o.find("studyBean"); s != o.end() && s->is_object()) {
                PlainStudy st;
                number(*s, "yearRanges", st.yearRanges);
                number(*s, "totalExamFreq", st.totalExamFreq);
                decimal(*s, "importantScore", st.importantScore);
                list(*s, "examFreqInfoList", st.freq, [](const Json& f) {
                    PlainFreq p;
                    decimal(f, "ratio", p.ratio);
                    text(f, "name", p.name);
                    return p;
                });
                list(*s, "examSenseList", st.senses, [](const Json& x) {
                    PlainSense p;
                    text(x, "name", p.name);
                    text(x, "zh", p.zh);
                    text(x, "source", p.source);
                    text(x, "voiceUrl", p.voiceUrl);
                    list(x, "textList", p.runs, run);
                    return p;
                });
                // Moved, so the frequency and sense vectors change hands instead of being copied.
                t.study = std::move(st);
            }
            return t;
        });
    }
    list(d, "tensesData", e.tenses, [](const Json& o) {
        PlainVoiced v;
        text(o, "tenseName", v.name);
        text(o, "wordTense", v.second);
        text(o, "wordVoiceUs", v.wordVoiceUs);
        text(o, "wordVoiceEn", v.wordVoiceEn);
        return v;
    });
    list(d, "phrasesData", e.phrases, [](const Json& o) {
        PlainVoiced v;
        text(o, "wordPhrase", v.name);
        text(o, "wordMeaning", v.second);
        text(o, "wordVoiceUs", v.wordVoiceUs);
        text(o, "wordVoiceEn", v.wordVoiceEn);
        return v;
    });
    // An affixData object with none of the four keys still gives a present affix whose texts are
    // all empty; only a missing or non-object value leaves affix itself empty.
    if (const auto a = d.find("affixData"); a != d.end() && a->is_object()) {
        PlainAffix p;
        text(*a, "wordStory", p.story);
        text(*a, "wordSuffix", p.suffix);
        text(*a, "wordPrefix", p.prefix);
        text(*a, "wordRoot", p.root);
        e.affix = p;
    }
    list(d, "sentencesData", e.sentences, [](const Json& o) {
        PlainSentence s;
        text(o, "wordRelatedSentences", s.text);
        text(o, "wordRelatedSentencesMean", s.mean);
        text(o, "source", s.source);
        text(o, "wordRelatedSentencesVoiceUs", s.voiceUs);
        text(o, "wordRelatedSentencesVoiceEn", s.voiceEn);
        list(o, "textList", s.runs, run);
        return s;
    });
    text(d, "storyData", e.storyData);
    list(d, "derivativesData", e.derivatives, [](const Json& o) {
        PlainDerivative p;
        text(o, "wordDerivative", p.word);
        text(o, "wordVoiceUs", p.voiceUs);
        text(o, "wordVoiceEn", p.voiceEn);
        list(o, "derivativesMeanData", p.meanings, meaning);
        return p;
    });
    return e;
}

void BM_ParseAndWalkByHand(benchmark::State& state)
{
    for (auto _ : state) {
        std::optional<PlainEntry> entry;
        {
            // The inner block destroys the tree as soon as the entry is read, while the clock
            // still runs.
            const Json envelope = Json::parse(entryFixture());
            entry = walkEntry(envelope);
        }
        // Keeps the compiler from discarding the walk as unused work. The fixture must contain
        // sentencesData, as the optional is dereferenced directly.
        benchmark::DoNotOptimize(entry->sentences->size());
        state.PauseTiming();
        entry.reset();
        state.ResumeTiming();
    }
    setEntryCounters(state);
}

BENCHMARK(BM_RepositoryEntry)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseAndWalkByHand)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The application object has to exist before BM_RepositoryEntry runs its QEventLoop.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
