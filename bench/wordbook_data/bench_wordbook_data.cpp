// The textbook catalogue (the stand-in's generated catalogue of about 2 MB)
// through WordBookRepository::getBookStageDataList, against parsing the same
// bytes with nlohmann::ordered_json and reading the same fields by hand into
// plain structs.
//   build/bench/wordbook_data/bench_wordbook_data
// BM_RepositoryCatalogue: the reply is parsed on a worker the way the API
// client's decoder does, then the repository checks the object, hops to its
// worker and reads the beans. ui_share is the UI thread's CPU time over the
// wall time of an iteration. Both free the parsed tree within the timing, the
// read results outside it. The CPU column is the process's CPU time (all
// threads), which a loaded machine disturbs less than the wall time. Freeing
// the results is left out of the timings.

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "tools/api_stand_in/wordbook_sample_data.h"

#include "platform/async/async.h"
#include "platform/http/http_client.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

using movra::platform::Json;

std::string catalogueBytes()
{
    const Json data = movra::tools::WordbookSampleData::largeCatalogue(2 * 1024 * 1024);
    return Json{{"code", 200}, {"msg", "success"}, {"data", data}}.dump();
}

const std::string &fixtureBytes()
{
    static const std::string bytes = catalogueBytes();
    return bytes;
}

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double wallSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Answers every request with the fixture, parsed on a worker like the API
// client's response decoding.
class ParsedCatalogueReply : public movra::platform::HttpInterceptor
{
public:
    QCoro::Task<std::optional<movra::platform::HttpResponse>> onRequest(movra::platform::HttpRequest &request) override
    {
        movra::platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        auto parse = [] { return Json::parse(fixtureBytes()); };
        response.data = co_await movra::platform::runOnWorker(std::move(parse));
        co_return response;
    }
};

void setCounters(benchmark::State &state)
{
    state.SetBytesProcessed(qint64(state.iterations()) * qint64(fixtureBytes().size()));
    state.counters["json_kB"] = double(fixtureBytes().size()) / 1024.0;
}

void BM_RepositoryCatalogue(benchmark::State &state)
{
    auto client = std::make_shared<movra::platform::HttpClient>(
        movra::platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    client->addInterceptor(std::make_shared<ParsedCatalogueReply>());
    movra::features::wordbook::WordBookRepository repository(client);
    double uiCpu = 0;
    double wall = 0;
    std::size_t books = 0;
    for (auto _ : state) {
        std::optional<movra::core::DataResponse<movra::features::wordbook::BookStageAllBean>> result;
        QEventLoop loop;
        const double cpuStart = threadCpuSeconds();
        const double wallStart = wallSeconds();
        auto drive = [](movra::features::wordbook::WordBookRepository &repository, auto &result,
                        QEventLoop &loop) -> QCoro::Task<void> {
            result = co_await repository.getBookStageDataList();
            loop.quit();
        };
        auto driving = drive(repository, result, loop);
        if (!result)
            loop.exec();
        uiCpu += threadCpuSeconds() - cpuStart;
        wall += wallSeconds() - wallStart;
        books = 0;
        for (const auto &stage : *result->data.bookStageResultList)
            for (const auto &type : *stage.bookTypeList)
                books += type.bookList->size();
        state.PauseTiming();
        result.reset();
        state.ResumeTiming();
    }
    state.counters["books"] = double(books);
    state.counters["ui_share"] = wall > 0 ? uiCpu / wall : 0;
    setCounters(state);
}

// The same fields, read by hand.
struct PlainBook
{
    std::optional<QString> addTime, bookCover, bookDesc, bookName, bookTypeName, bookVersion, tags, typeName,
        uploadDesc, uploadUser;
    std::optional<qint64> autoId, bookType, chapterNum, createTime, frequencyType, grade, readKindType, showOrder,
        showStatus, stageId, stageType, typeId, unitStatus, wordsNum;
};

struct PlainType
{
    std::optional<qint64> autoId;
    std::vector<PlainBook> bookList;
    std::optional<QString> typeName;
};

struct PlainStage
{
    std::vector<PlainType> bookTypeList;
    std::optional<qint64> id, showStatus, stageType, type;
    std::optional<QString> name;
    std::vector<PlainBook> sefBookList;
};

struct PlainCatalogue
{
    std::vector<PlainStage> stages;
    std::optional<PlainBook> current;
    std::optional<QString> topImage;
};

void plainText(const Json &object, const char *key, std::optional<QString> &out)
{
    const auto it = object.find(key);
    if (it != object.end() && it->is_string())
        out = QString::fromStdString(it->get_ref<const std::string &>());
}

void plainNumber(const Json &object, const char *key, std::optional<qint64> &out)
{
    const auto it = object.find(key);
    if (it != object.end() && it->is_number())
        out = it->is_number_float() ? qint64(it->get<double>()) : it->get<qint64>();
}

PlainBook plainBook(const Json &o)
{
    PlainBook b;
    plainText(o, "addTime", b.addTime);
    plainNumber(o, "autoId", b.autoId);
    plainText(o, "bookCover", b.bookCover);
    plainText(o, "bookDesc", b.bookDesc);
    plainText(o, "bookName", b.bookName);
    plainNumber(o, "bookType", b.bookType);
    plainText(o, "bookTypeName", b.bookTypeName);
    plainText(o, "bookVersion", b.bookVersion);
    plainNumber(o, "chapterNum", b.chapterNum);
    plainNumber(o, "createTime", b.createTime);
    plainNumber(o, "frequencyType", b.frequencyType);
    plainNumber(o, "grade", b.grade);
    plainNumber(o, "readKindType", b.readKindType);
    plainNumber(o, "showOrder", b.showOrder);
    plainNumber(o, "showStatus", b.showStatus);
    plainNumber(o, "stageId", b.stageId);
    plainNumber(o, "stageType", b.stageType);
    plainText(o, "tags", b.tags);
    plainNumber(o, "typeId", b.typeId);
    plainText(o, "typeName", b.typeName);
    plainNumber(o, "unitStatus", b.unitStatus);
    plainText(o, "uploadDesc", b.uploadDesc);
    plainText(o, "uploadUser", b.uploadUser);
    plainNumber(o, "wordsNum", b.wordsNum);
    return b;
}

PlainCatalogue plainCatalogue(const Json &envelope)
{
    const Json &data = envelope.at("data");
    PlainCatalogue catalogue;
    for (const Json &s : data.at("bookStageResultList")) {
        PlainStage stage;
        for (const Json &t : s.at("bookTypeList")) {
            PlainType type;
            plainNumber(t, "autoId", type.autoId);
            for (const Json &b : t.at("bookList"))
                type.bookList.push_back(plainBook(b));
            plainText(t, "typeName", type.typeName);
            stage.bookTypeList.push_back(std::move(type));
        }
        plainNumber(s, "id", stage.id);
        plainText(s, "name", stage.name);
        for (const Json &b : s.at("sefBookList"))
            stage.sefBookList.push_back(plainBook(b));
        plainNumber(s, "showStatus", stage.showStatus);
        plainNumber(s, "stageType", stage.stageType);
        plainNumber(s, "type", stage.type);
        catalogue.stages.push_back(std::move(stage));
    }
    if (data.at("textbookEnglish").is_object())
        catalogue.current = plainBook(data.at("textbookEnglish"));
    plainText(data, "topImage", catalogue.topImage);
    return catalogue;
}

void BM_ParseAndReadByHand(benchmark::State &state)
{
    for (auto _ : state) {
        PlainCatalogue catalogue;
        {
            // The parsed tree is freed in the timing, as the repository's
            // worker frees its copy.
            const Json envelope = Json::parse(fixtureBytes());
            catalogue = plainCatalogue(envelope);
        }
        benchmark::DoNotOptimize(catalogue);
        state.PauseTiming();
        catalogue = {};
        state.ResumeTiming();
    }
    setCounters(state);
}

BENCHMARK(BM_RepositoryCatalogue)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_ParseAndReadByHand)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    fixtureBytes(); // generated once, outside the timings
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
