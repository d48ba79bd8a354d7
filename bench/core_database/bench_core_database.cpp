// The textbook catalogue's way through the codec and the blob store, with
// plain zlib and JSON parsing of the same bytes for comparison.
//   build/bench/core_database/bench_core_database

#include "core/database/compressed_json_codec.h"
#include "core/database/database_factory.h"
#include "core/database/sqlite_blob_store.h"
#include "platform/json/json.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

using movra::core::CompressedJsonCodec;
using movra::core::DatabaseFactory;
using movra::core::SqliteBlobStore;
using movra::platform::Json;

// The catalogue is a list of objects.
class CatalogueCodec final : public CompressedJsonCodec<Json>
{
public:
    // The value is JSON already, so the benchmarks measure the codec's work and no conversion of
    // types.
    Json toJson(const Json &value) const override { return value; }
    Json fromJson(Json json) const override
    {
        // Text that parses but holds, say, an object at the top is refused here. The exception is
        // the JSON library's own type error, the kind a failed conversion throws.
        if (!json.is_array())
            throw Json::type_error::create(302, "catalogue must be a list", nullptr);
        return json;
    }
};

// About 2 MB of JSON text shaped like the catalogue: stages, editions, books, units.
Json makeCatalogue()
{
    // The loops give 3 * 8 * 6 * 2 = 288 books, 4608 units and 23040 preview words. Nothing is
    // random, so each run measures the same bytes.
    const char *stages[] = {"小学", "初中", "高中"};
    const char *editions[] = {"人教版PEP", "外研版（三年级起点）", "译林版", "北师大版", "沪教牛津版", "冀教版",
                              "湘少版", "科普版"};
    const char *terms[] = {"上册", "下册"};
    Json catalogue = Json::array();
    int id = 100000;
    for (int s = 0; s < 3; ++s) {
        Json stage = {{"stageId", s + 1}, {"stageName", stages[s]}, {"editions", Json::array()}};
        for (int e = 0; e < 8; ++e) {
            Json edition = {{"editionId", ++id}, {"editionName", editions[e]}, {"books", Json::array()}};
            for (int grade = 1; grade <= 6; ++grade) {
                for (int t = 0; t < 2; ++t) {
                    // Kept in a constant because id moves on with every unit below. The first book
                    // gets 100002, so its wordCount is 300 + 2 = 302; its units take 100003 to
                    // 100018, and the next book gets 100019.
                    const int bookId = ++id;
                    Json book = {
                        {"bookId", bookId},
                        {"bookName", std::string(stages[s]) + std::to_string(grade) + "年级" + terms[t]},
                        {"coverUrl", "https://static.movra.example/book/cover/" + std::to_string(bookId) + ".png"},
                        {"isVip", bookId % 3 == 0},
                        {"isNew", bookId % 7 == 0},
                        {"wordCount", 300 + bookId % 200},
                        {"units", Json::array()},
                    };
                    for (int u = 1; u <= 16; ++u) {
                        // Built before the unit takes its id, so the word ids come from the id
                        // before it: the first unit is 100003 and its words are 1000020 to
                        // 1000024. As id grows by at least one per unit, these ranges of five do
                        // not overlap.
                        Json preview = Json::array();
                        for (int w = 0; w < 5; ++w)
                            preview.push_back({{"wordId", id * 10 + w}, {"word", "classroom"}, {"mean", "教室"}});
                        // A braced list is evaluated from left to right, so coverUrl already sees
                        // the id raised by unitId. Moving unitId below it would give the address
                        // the previous id.
                        book["units"].push_back({
                            {"unitId", ++id},
                            {"unitName", "Unit " + std::to_string(u) + " 我们的学校和朋友"},
                            {"coverUrl", "https://static.movra.example/unit/cover/" + std::to_string(id) + ".jpg"},
                            {"wordNum", 10 + u},
                            {"isFree", u <= 2},
                            {"sort", u},
                            {"score", 0.5 * u},
                            {"words", std::move(preview)},
                        });
                    }
                    // Finished subtrees are moved into their parent; a copy would duplicate the
                    // whole tree below at each level.
                    edition["books"].push_back(std::move(book));
                }
            }
            stage["editions"].push_back(std::move(edition));
        }
        catalogue.push_back(std::move(stage));
    }
    return catalogue;
}

// The order of the members matters: text and encoded are made from catalogue, encoded also needs
// codec, and store needs the path of dir. Destruction runs the other way, so the store is gone
// before the temporary directory removes itself.
struct Fixture
{
    Json catalogue = makeCatalogue();
    std::string text = catalogue.dump();
    CatalogueCodec codec;
    QByteArray encoded = codec.encodeNow(catalogue);
    QTemporaryDir dir;
    SqliteBlobStore store{std::make_shared<DatabaseFactory>(dir.path())};
};

// Built on the first call and then shared by all benchmarks here, which must leave the catalogue
// and the encoded bytes unchanged.
Fixture &fixture()
{
    static Fixture f;
    return f;
}

// Runs `task` to its end on this thread's event loop.
template<typename T>
T run(QCoro::Task<T> task)
{
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
    // The lambda captures nothing and takes all it needs as parameters, because a coroutine's
    // frame keeps its parameters but not the closure's captures. The references stay valid, since
    // run() does not return before done is set.
    auto drive = [](QCoro::Task<T> task, std::optional<T> &result, std::exception_ptr &error, bool &done,
                    QEventLoop &loop) -> QCoro::Task<void> {
        try {
            result.emplace(co_await std::move(task));
        } catch (...) {
            // Stored for the caller's side of the loop. If it escaped here, done would stay false
            // and nothing would quit the loop.
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto driving = drive(std::move(task), result, error, done, loop);
    // A QCoro task starts running at once, so one that never suspends has finished by now. Its
    // quit() came before exec() and had no effect, and entering the loop then would wait forever.
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    // Without an error the result has been filled, so the dereference is valid. Moving it out lets
    // T be a large value, such as a decoded tree.
    return std::move(*result);
}

// Throughput counts the JSON text, or the gzip bytes for the store alone.
void setBytes(benchmark::State &state, bool compressed = false)
{
    // Called after the timed loop, when state.iterations() holds the final count. With 10
    // iterations over 2 MB of text the total is 20 MB, which the library divides by the time
    // taken.
    const qint64 size = compressed ? fixture().encoded.size() : qint64(fixture().text.size());
    state.SetBytesProcessed(qint64(state.iterations()) * size);
    state.counters["json_kB"] = double(fixture().text.size()) / 1024.0;
    state.counters["gzip_kB"] = double(fixture().encoded.size()) / 1024.0;
}

void BM_CodecEncode(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture().codec.encodeNow(fixture().catalogue));
    setBytes(state);
}

void BM_CodecDecode(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture().codec.decodeNow(fixture().encoded));
    setBytes(state);
}

void BM_StoreWrite(benchmark::State &state)
{
    for (auto _ : state)
        if (!run(fixture().store.write("all_book_list", fixture().encoded)))
            state.SkipWithError("write failed");
    setBytes(state, true);
}

void BM_StoreRead(benchmark::State &state)
{
    // Written before the loop and untimed, so the read finds its key even when a filter runs this
    // benchmark alone.
    run(fixture().store.write("all_book_list", fixture().encoded));
    for (auto _ : state)
        if (!run(fixture().store.read("all_book_list")))
            state.SkipWithError("read failed");
    setBytes(state, true);
}

// The public path: encode and decode on a worker, store and load on this thread.
void BM_RoundTrip(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        // Each run() finishes before the next begins, so the four steps add up and do not overlap.
        // The rate counts the plain text once, though it passes through both directions.
        const QByteArray bytes = run(f.codec.encode(f.catalogue));
        run(f.store.write("all_book_list", bytes));
        const auto loaded = run(f.store.read("all_book_list"));
        benchmark::DoNotOptimize(run(f.codec.decode(*loaded)));
    }
    setBytes(state);
}

// Baselines over the same text: zlib's one-call API and the JSON parser alone.
void BM_PlainZlibCompress(benchmark::State &state)
{
    const std::string &text = fixture().text;
    // compressBound gives the largest size the output can reach, so the buffer always suffices and
    // is allocated once, outside the timing.
    std::string out(compressBound(uLong(text.size())), '\0');
    for (auto _ : state) {
        // Reset in each iteration: compress2 reads it as the room available and overwrites it with
        // the length written. Left alone, the second call would see only the first result's length
        // as its capacity.
        uLongf size = uLongf(out.size());
        compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(text.data()),
                  uLong(text.size()), 6);
        benchmark::DoNotOptimize(size);
    }
    setBytes(state);
}

void BM_PlainZlibUncompressAndParse(benchmark::State &state)
{
    const std::string &text = fixture().text;
    std::string packed(compressBound(uLong(text.size())), '\0');
    // After compress2 this is the true packed length, while the string keeps its larger bound
    // size. uncompress must therefore be given packedSize and not packed.size().
    uLongf packedSize = uLongf(packed.size());
    compress2(reinterpret_cast<Bytef *>(packed.data()), &packedSize, reinterpret_cast<const Bytef *>(text.data()),
              uLong(text.size()), 6);
    // The plain size is known here, so one buffer of exactly that length serves all iterations.
    std::string out(text.size(), '\0');
    for (auto _ : state) {
        uLongf size = uLongf(out.size());
        uncompress(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(packed.data()),
                   packedSize);
        benchmark::DoNotOptimize(Json::parse(out.begin(), out.begin() + qsizetype(size)));
    }
    setBytes(state);
}

void BM_PlainJsonParse(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(fixture().text));
    setBytes(state);
}

BENCHMARK(BM_CodecEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodecDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainZlibCompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainZlibUncompressAndParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainJsonParse)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Created before any benchmark runs, because run() needs the application object for its event
    // loops.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the flags it knows; whatever is left is reported and ends the
    // program with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
