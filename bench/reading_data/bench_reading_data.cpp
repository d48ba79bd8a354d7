// Reading the reading tab's module 0 cache entry of 300 books: the store's
// read (row, gunzip and JSON on a worker) and the loader's parse into beans
// (on a worker), against bare sqlite3, zlib and nlohmann with a hand-written
// read of the same row on one thread, in turns within one run. Reports the
// CPU time of each side (every thread of the process), their ratio, and the
// share of the product's CPU time spent on the UI thread.
//   build/bench/reading_data/bench_reading_data

#include "features/reading/data/reading_tab_loader.h"
#include "features/reading/data/stores/sqlite_reading_cache_store.h"
#include "features/reading/data/textbook_module_payload.h"

#include "bench/support/bench_alternating.h"
#include "bench/support/bench_await.h"

#include "core/database/database_factory.h"
#include "core/storage/app_storage.h"
#include "platform/prefs/preferences_store.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <zlib.h>

#include <ctime>
#include <exception>
#include <optional>
#include <stdexcept>

namespace {

using namespace movra::features::reading;
using movra::platform::Json;

// Fixture writes the entry under this key and both reads look it up by it.
const QString kKey = QStringLiteral("READING_PANEL_CACHE_V2_module_0");

// Process CPU time includes the workers and thread CPU time only the caller; dividing one by the
// other gives the UI thread's share.
double cpuMs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Runs `task` to its end on this thread's event loop, which sleeps while
// the workers work.
template<typename T>
T run(QCoro::Task<T> task)
{
    std::optional<T> result;
    std::exception_ptr error;
    // Kept apart from result, because a task that throws ends without a result.
    bool done = false;
    QEventLoop loop;
    // The task is passed by value, so the coroutine's own frame holds it across the suspension.
    // The locals are captured by reference and stay alive until the loop has ended.
    auto drive = [&](QCoro::Task<T> running) -> QCoro::Task<void> {
        // An exception is held here and thrown again after the loop. If it left the coroutine,
        // quit() would not be reached and exec() would not return.
        try {
            result.emplace(co_await std::move(running));
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto driving = drive(std::move(task));
    // The task may finish during the call to drive(). Its quit() would then come before exec() and
    // be lost, so the loop is entered only when work remains.
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

// Four grade entries with ids 12 to 15, and 300 books that differ in id, cover, name, creation
// time, order and word count.
ReadingTabState stateOf300Books()
{
    ReadingTabState state;
    for (qint64 kind = 0; kind < 4; ++kind) {
        BookStageResultBean stage;
        stage.id = 12 + kind;
        stage.name = QStringLiteral("人教版");
        state.gradeBookList.push_back(stage);
    }
    std::vector<TextbookEnglishBean> books;
    for (qint64 i = 0; i < 300; ++i) {
        TextbookEnglishBean book;
        book.addTime = QStringLiteral("2025-03-02 18:20");
        book.autoId = 10000 + i;
        book.bookCover = QStringLiteral("https://static.movra.example/book/cover/%1.png").arg(10000 + i);
        book.bookDesc = QStringLiteral("三年级上册课文，配套单词与句子跟读。");
        book.bookName = QStringLiteral("三年级上册 第%1册").arg(i);
        book.bookType = 1;
        book.bookTypeName = QStringLiteral("教材");
        book.bookVersion = QStringLiteral("人教版");
        book.chapterNum = 8;
        book.createTime = 1740910800000 + i;
        book.grade = 3;
        book.readKindType = 1;
        book.showOrder = i;
        book.showStatus = 1;
        book.stageId = 1;
        book.stageType = 1;
        book.tags = QStringLiteral("同步");
        book.typeId = 12;
        book.typeName = QStringLiteral("人教版");
        book.unitStatus = 1;
        // Cycles through 120 to 159: book 0 has 120 words, book 39 has 159 and book 40 has 120
        // again.
        book.wordsNum = 120 + i % 40;
        books.push_back(std::move(book));
    }
    state.displayBookList = movra::platform::AsyncValue<std::vector<TextbookEnglishBean>>::data(std::move(books));
    return state;
}

// The hand-written read of a book: every key of the bean, absent as none.
struct BareBook
{
    // Entry i holds the value of key i in kBareTextKeys, and numbers follows kBareNumberKeys in
    // the same way. The sizes 10 and 14 must keep up with those lists, because bareBookOf() loops
    // over the keys and would write past the end.
    std::optional<std::string> texts[10];
    std::optional<qint64> numbers[14];
};

const char *const kBareTextKeys[] = {"addTime", "bookCover", "bookDesc", "bookName", "bookTypeName",
                                     "bookVersion", "tags", "typeName", "uploadDesc", "uploadUser"};
const char *const kBareNumberKeys[] = {"autoId", "bookType", "chapterNum", "createTime", "frequencyType",
                                       "grade", "readKindType", "showOrder", "showStatus", "stageId",
                                       "stageType", "typeId", "unitStatus", "wordsNum"};

BareBook bareBookOf(const nlohmann::json &item)
{
    BareBook book;
    for (std::size_t i = 0; i < std::size(kBareTextKeys); ++i) {
        const auto found = item.find(kBareTextKeys[i]);
        // A missing key, a null or a value of another type leaves the entry empty instead of
        // throwing.
        if (found != item.end() && found->is_string())
            book.texts[i] = found->get<std::string>();
    }
    for (std::size_t i = 0; i < std::size(kBareNumberKeys); ++i) {
        const auto found = item.find(kBareNumberKeys[i]);
        if (found != item.end() && found->is_number())
            book.numbers[i] = found->get<qint64>();
    }
    return book;
}

// Unpacks one gzip blob into a string in pieces of up to 64 KiB. Throws when the data is damaged
// or ends too early.
std::string gunzip(const void *data, int size)
{
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
    // format.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        throw std::runtime_error("inflateInit2");
    // next_in is not declared const in a default zlib build, but inflate() only reads from it.
    stream.next_in = static_cast<Bytef *>(const_cast<void *>(data));
    stream.avail_in = uInt(size);
    std::string out;
    char buffer[65536];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof buffer;
        rc = inflate(&stream, Z_NO_FLUSH);
        // Input that stops short is caught here too: with nothing left to read, inflate() returns
        // Z_BUF_ERROR, so the loop cannot spin forever.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&stream);
            throw std::runtime_error("inflate");
        }
        // Appends only what this round produced. An output of 150000 bytes arrives as 65536, 65536
        // and 18928.
        out.append(buffer, sizeof buffer - stream.avail_out);
    }
    inflateEnd(&stream);
    return out;
}

// Writes the entry through the product's own loader, then opens the same database file a second
// time for the bare side. The directory is declared first, so the store can use its path and the
// files go last.
struct Fixture
{
    QTemporaryDir dir;
    std::shared_ptr<SqliteReadingCacheStore> store =
        std::make_shared<SqliteReadingCacheStore>(std::make_shared<movra::core::DatabaseFactory>(dir.path()));
    ReadingTabLoader loader{store, [] { return true; }};
    sqlite3 *bare = nullptr;
    sqlite3_stmt *select = nullptr;

    Fixture()
    {
        movra::core::AppStorage::init(
            std::make_shared<movra::platform::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
        const Json payload = run(loader.buildTextbookModuleCachePayload(stateOf300Books()));
        // The entry has to be written before the read-only open below, which would not create a
        // missing file.
        movra::bench::awaitTask(loader.writeTimedCache(kKey, payload));
        const QString path = dir.path() + "/" + SqliteReadingCacheStore::kFileName;
        if (sqlite3_open_v2(path.toUtf8().constData(), &bare, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("open");
        // Prepared once, so a bare read pays for binding and stepping but not for compiling the
        // SQL.
        sqlite3_prepare_v2(bare, "SELECT value FROM reading_panel_cache WHERE key = ? AND timestamp > ? LIMIT 1", -1,
                           &select, nullptr);
    }

    // Two trips to the workers, one for the row and one for the beans, with run() waiting for
    // each. A miss is an error, since the fixture has written the entry.
    std::size_t productRead()
    {
        std::optional<Json> row = run(loader.readTimedCache(kKey));
        if (!row)
            throw std::runtime_error("a miss");
        return run(loader.parseTextbookModuleCache(std::move(*row))).displayBookList.size();
    }

    std::size_t bareRead()
    {
        const std::string key = kKey.toStdString();
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so this
        // must come before the binds.
        sqlite3_reset(select);
        // SQLITE_STATIC means SQLite keeps the pointer without copying, so key must live until the
        // step is done.
        sqlite3_bind_text(select, 1, key.data(), int(key.size()), SQLITE_STATIC);
        // With 0 as the limit, any row with a positive timestamp qualifies.
        sqlite3_bind_int64(select, 2, 0);
        if (sqlite3_step(select) != SQLITE_ROW)
            throw std::runtime_error("no row");
        // The blob belongs to SQLite and is valid only until the statement is stepped or reset.
        // gunzip() copies the text out before then.
        const std::string text = gunzip(sqlite3_column_blob(select, 0), sqlite3_column_bytes(select, 0));
        const nlohmann::json json = nlohmann::json::parse(text);
        std::vector<BareBook> books;
        for (const nlohmann::json &item : json.at("displayBookList"))
            books.push_back(bareBookOf(item));
        // The grade list is read as well, so the bare side covers both lists of the entry; only
        // the book count is returned.
        std::vector<std::pair<qint64, std::string>> kinds;
        for (const nlohmann::json &kind : json.at("gradeBookList"))
            kinds.emplace_back(kind.value("id", qint64(0)), kind.value("name", std::string()));
        return books.size();
    }
};

// Built on the first call and not at program start, because its constructor runs event loops that
// need the application object from main().
Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_ModuleEntryAgainstBare(benchmark::State &state)
{
    std::vector<double> product;
    std::vector<double> bare;
    double uiMs = 0;
    double productMs = 0;
    for (auto _ : state) {
        const double ui0 = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        const double p0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        benchmark::DoNotOptimize(fixture().productRead());
        // This one reading closes the product's interval and opens the bare side's.
        const double p1 = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        uiMs += cpuMs(CLOCK_THREAD_CPUTIME_ID) - ui0;
        productMs += p1 - p0;
        product.push_back(p1 - p0);
        benchmark::DoNotOptimize(fixture().bareRead());
        bare.push_back(cpuMs(CLOCK_PROCESS_CPUTIME_ID) - p1);
    }
    // The product samples are moved away here; the share below uses the running sum instead.
    movra::bench::reportAgainstBare(state, std::move(product), bare);
    state.counters["ui_thread_share"] = productMs > 0 ? uiMs / productMs : 0;
}

BENCHMARK(BM_ModuleEntryAgainstBare)->Iterations(300)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Has to exist before the benchmarks run, since run() waits in a QEventLoop.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
