// Opening the textbook selection page with a 2 MB catalogue in the blob
// store, until the first frame that draws the first card of its tab, side
// by side in one run with what it cannot do without:
// - gunzip plus JSON parse of the same stored bytes;
// - a bare ListView of the same cards (cover box and three texts each) to
//   its first frame.
// The page's figure is reported with its ratio to the sum of the two.
// Each opening makes the page anew after the previous page and its
// controller are gone, so every opening reads the blob again.

#include "bench/support/bench_spin.h"
#include "bench/support/window_bench_main.h"
#include "core/database/blob_store.h"
#include "core/database/blob_stores.h"
#include "core/database/gzip.h"
#include "core/layout/window_layout.h"
#include "core/sizing/screen_size_adapter.h"
#include "core/storage/app_storage.h"
#include "core/theme/qml_theme.h"
#include "features/wordbook/data/stores/book_catalog_cache.h"
#include "features/wordbook/select_textbook/select_textbook_controller.h"
#include "features/wordbook/select_textbook/select_textbook_qml.h"
#include "platform/json/json.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"
#include "bench/shared_widgets/widget_bench_frames.h"
#include "shared/widgets/shared_widgets_qml.h"
#include "tools/api_stand_in/wordbook_sample_data.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace movra {
namespace {

using bench::spinUntil;

// Size asked of the sample catalogue. What its JSON came to is measured from the dump and reported
// as json_kb; the blob saved from it is counted apart, as stored_kb.
constexpr std::size_t kSelectBenchCatalogueBytes = 2 * 1024 * 1024;
constexpr const char *kSelectBenchPage =
    "qrc:/qt/qml/Movra/Features/Wordbook/SelectTextbook/qml/SelectTextbookPage.qml";
// The layout, the screen adapter, the window and each opened item all take this one size, so the
// page is laid out for exactly the area it is drawn in.
const QSize kSelectBenchWindow(400, 800);

// Runs a coroutine to its end from plain code: a wrapper awaits the task, notes how it ended, and
// spinUntil holds this function until then. A failure inside the task comes out of this call as
// the same exception; a wait that gives up throws its own.
void selectBenchAwait(QCoro::Task<void> task)
{
    bool done = false;
    std::exception_ptr error;
    // The wrapper is a named local because a coroutine lambda reaches its captures through the
    // closure object, which has to outlive every suspension. The task is taken by value, so it
    // lives in the coroutine's own frame.
    auto settle = [&](QCoro::Task<void> running) -> QCoro::Task<void> {
        try {
            co_await std::move(running);
        } catch (...) {
            error = std::current_exception();
        }
        // Reached after success and after a caught exception alike, so a failing task ends the
        // wait instead of running it to its limit.
        done = true;
    };
    // QCoro tasks start when called and run on without their handle, so the returned task can be
    // dropped; `done` is what tells of the end.
    settle(std::move(task));
    if (!spinUntil([&] { return done; }))
        throw std::runtime_error("a wait did not end");
    if (error)
        std::rethrow_exception(error);
}

// Blob store kept in memory, so no disk time enters the figures. None of its methods suspends:
// each has finished its work by the time the call returns. The map is public because SelectBench
// takes the saved bytes straight out of it.
class SelectBenchBlobs final : public core::BlobStore
{
public:
    QCoro::Task<std::optional<QByteArray>> read(QString key) override
    {
        // A key never written gives nullopt, which stays distinct from a blob that was stored
        // empty.
        const auto it = blobs.find(key);
        co_return it == blobs.end() ? std::nullopt : std::optional(it->second);
    }
    QCoro::Task<bool> write(QString key, QByteArray bytes) override
    {
        // A second write under the same key replaces the first.
        blobs[key] = bytes;
        co_return true;
    }
    QCoro::Task<void> remove(QString key) override
    {
        blobs.erase(key);
        co_return;
    }
    std::map<QString, QByteArray> blobs;
};

// The stored catalogue and the books of its first tab's first edition.
struct SelectBench
{
    // Sets up what the benchmarks share. Storage and blob store are installed first, because the
    // save further down goes through them.
    SelectBench()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath("preferences.json")));
        core::BlobStores::setInstance(&blobs);
        const platform::Json catalogue = tools::WordbookSampleData::largeCatalogue(kSelectBenchCatalogueBytes);
        jsonBytes = catalogue.dump().size();
        auto reply = features::wordbook::BookStageAllBean::fromJson(catalogue);
        const auto &stages = reply.bookStageResultList.value();
        // Counted before the save, since `stages` refers into `reply`, which is moved away there.
        // The sample must have at least one stage with one book type, as front() on an empty list
        // is undefined.
        firstTabCards = stages.front().bookTypeList->front().bookList->size();
        // Saving through the application's cache class gives the blob the very form that
        // readCatalog and the page read back.
        selectBenchAwait(features::wordbook::BookCatalogCache::save(std::move(reply), [] { return true; }));
        // at() throws when the save left nothing under the key, so a broken setup stops here and
        // not as a strange figure later.
        stored = blobs.blobs.at(QString::fromLatin1(features::wordbook::BookCatalogCache::kBlobKey));
    }
    // Made on the first call, which each benchmark makes ahead of its timed loop. It is never
    // deleted, so the blob store handed out by address stays valid until the process ends.
    static SelectBench &instance()
    {
        static auto *bench = new SelectBench;
        return *bench;
    }

    QTemporaryDir dir;
    SelectBenchBlobs blobs;
    QByteArray stored;
    std::size_t jsonBytes = 0;
    std::size_t firstTabCards = 0;
    // One container serves every window and opening, so a controller left in it would be met by
    // the next page; SelectBenchWindow::open waits until it is gone.
    platform::Container container;
    // This and bareListMs carry the baselines' medians over to BM_OpenSelectTextbookPage. They
    // stay 0 when their benchmark has not run, for example under a filter.
    double gunzipParseMs = 0;
    double bareListMs = 0;
};

// Takes a copy, so the caller's order is kept. With an even count it gives the upper of the two
// middle values: 30 times give index 15, the 16th smallest. The list must not be empty.
double selectBenchMedian(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The window of the phone layout with an engine that knows the page.
struct SelectBenchWindow
{
    SelectBenchWindow()
    {
        core::syncWindowLayout(kSelectBenchWindow);
        // Has to follow syncWindowLayout, because the design size is looked up from the layout
        // current at this moment.
        core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()),
                                                      kSelectBenchWindow);
        shared::registerSharedWidgetsQml(engine);
        features::wordbook::registerSelectTextbookQml(engine, SelectBench::instance().container);
        core::QmlTheme::of(engine)->reset(core::AppSkin::light, false);
        window.resize(kSelectBenchWindow);
        // Shown once here, so creating the window is not part of any opening.
        window.show();
    }
    // Shows `component` until the frame after `ready` holds; the item is
    // removed untimed.
    // `state` null: untimed (the warm-up that compiles the views).
    bool open(benchmark::State *state, QQmlComponent &component, const std::function<bool(QQuickItem *)> &ready)
    {
        // The caller owns what create() returns. Null means that creation failed or that the root
        // is no QQuickItem.
        std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem *>(component.create()));
        if (!page)
            return false;
        // Sets the visual parent only, which puts the item in the scene; ownership stays with the
        // unique_ptr.
        page->setParentItem(window.contentItem());
        page->setSize(kSelectBenchWindow);
        // `ready` is asked again and again while waiting, so it must be cheap and bear repetition.
        if (!spinUntil([&] { return ready(page.get()); }))
            return false;
        frameClock.untilNextFrame();
        if (state)
            state->PauseTiming();
        page.reset();
        // A controller still alive would hand its loaded catalogue to the next opening, which
        // would then skip the blob. For the bare list no such controller exists and the condition
        // holds at once.
        spinUntil([] {
            return !SelectBench::instance().container.exists(
                features::wordbook::selectTextbookControllerProvider(QString()));
        });
        // Both failing returns come before the pause, so no path leaves the benchmark paused.
        if (state)
            state->ResumeTiming();
        return true;
    }

    // The order matters: the frame clock is built from the window and so comes after it, and
    // destruction runs the other way, with the engine going last.
    QQmlEngine engine;
    QQuickWindow window;
    bench::FrameClock frameClock{window};
};

// Depth-first search for a visible item with this object name. A hidden item ends the search of
// its whole subtree, so a card under a hidden parent does not count; null is taken as not shown.
bool selectBenchCardShown(QQuickItem *item, const QString &name)
{
    if (!item || !item->isVisible())
        return false;
    if (item->objectName() == name)
        return true;
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&](QQuickItem *child) { return selectBenchCardShown(child, name); });
}

void BM_GunzipAndParseCatalogue(benchmark::State &state)
{
    SelectBench &bench = SelectBench::instance();
    std::vector<double> times;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        const QByteArray text = core::Gzip::decompress(bench.stored);
        auto parsed = nlohmann::ordered_json::parse(text.constBegin(), text.constEnd());
        // Keeps the compiler from dropping a parse whose result nothing else uses.
        benchmark::DoNotOptimize(parsed);
        // Read before `parsed` and `text` are destroyed at the end of the turn, so freeing them is
        // not in the median. Nanoseconds become milliseconds: 5,000,000 gives 5.0.
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    bench.gunzipParseMs = selectBenchMedian(times);
    state.counters["median_ms"] = bench.gunzipParseMs;
    state.counters["stored_kb"] = bench.stored.size() / 1024.0;
    state.counters["json_kb"] = bench.jsonBytes / 1024.0;
}

// What the controller's load adds to gunzip and parse: the catalogue read
// from the blob into its beans (on a worker), as the page's load does.
void BM_ReadCatalogueIntoBeans(benchmark::State &state)
{
    // Called for its effect: it installs the blob store and saves the catalogue, so this benchmark
    // also works when run alone.
    SelectBench::instance();
    std::vector<double> times;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        auto reading = [&]() -> QCoro::Task<void> {
            auto stages = co_await features::wordbook::BookCatalogCache::readCatalog();
            benchmark::DoNotOptimize(stages);
        };
        selectBenchAwait(reading());
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    state.counters["median_ms"] = selectBenchMedian(times);
}

// The list's floor cost. A card and its gap take 95 + 12 = 107 pixels, so 800 pixels hold seven
// whole cards and part of an eighth; ListView makes delegates only around the view, not for the
// whole model.
void BM_BareListViewOfTheCards(benchmark::State &state)
{
    SelectBench &bench = SelectBench::instance();
    SelectBenchWindow shown;
    QQmlComponent component(&shown.engine);
    component.setData(QByteArrayLiteral(R"(
import QtQuick
ListView {
    property int cards: 0
    model: cards
    spacing: 12
    delegate: Rectangle {
        objectName: index === 0 ? "bareCard0" : ""
        width: ListView.view.width - 30; x: 15; height: 95; radius: 8; border.width: 1; border.color: "#FFD2A8"
        Rectangle { x: 10; y: 10; width: 56; height: 75; radius: 6; color: "#EEEEEE" }
        Column {
            x: 80; y: 10; spacing: 8
            Text { text: "三年级上册"; font.bold: true; font.pixelSize: 15 }
            Text { text: "新起点出版社英语三年级上册"; font.pixelSize: 14 }
            Text { text: "单词数量：" + (40 + index); font.pixelSize: 13; color: "#999999" }
        }
    }
})"),
                      QUrl());
    if (!component.isReady()) {
        state.SkipWithError(component.errorString().toStdString().c_str());
        return;
    }
    // The first poll raises the model from 0 to the tab's card count, once the list has its parent
    // and size. Later polls set the same value, which changes nothing.
    const auto cardsShown = [&](QQuickItem *list) {
        list->setProperty("cards", int(bench.firstTabCards));
        return selectBenchCardShown(list, QStringLiteral("bareCard0"));
    };
    // The result is not looked at, since a list that fails to draw is reported by the first timed
    // turn.
    shown.open(nullptr, component, cardsShown);
    std::vector<double> times;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        const bool drawn = shown.open(&state, component, cardsShown);
        if (!drawn) {
            state.SkipWithError("the cards were not drawn");
            return;
        }
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    bench.bareListMs = selectBenchMedian(times);
    state.counters["median_ms"] = bench.bareListMs;
    state.counters["cards"] = double(bench.firstTabCards);
}

void BM_OpenSelectTextbookPage(benchmark::State &state)
{
    SelectBench &bench = SelectBench::instance();
    SelectBenchWindow shown;
    QQmlComponent component(&shown.engine, QUrl(QString::fromLatin1(kSelectBenchPage)));
    if (!component.isReady()) {
        state.SkipWithError(component.errorString().toStdString().c_str());
        return;
    }
    // The item tree is walked only once the page has its data, so that
    // waiting costs the page little.
    const auto firstCard = [](QQuickItem *page) {
        // A page without the property, or with null in it, yields a null pointer here and counts
        // as not ready.
        const auto *model = page->property("pageModel").value<QObject *>();
        return model && model->property("hasData").toBool() &&
               selectBenchCardShown(page, QStringLiteral("bookCard_0_0"));
    };
    if (!shown.open(nullptr, component, firstCard)) {
        state.SkipWithError("the tab's first card was not drawn");
        return;
    }
    std::vector<double> times;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        if (!shown.open(&state, component, firstCard)) {
            state.SkipWithError("the tab's first card was not drawn");
            return;
        }
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double median = selectBenchMedian(times);
    state.counters["median_ms"] = median;
    // Sorts `times` in place, after the median was taken from a copy. With 30 times the index is
    // 30 * 95 / 100 = 28, the second largest.
    state.counters["p95_ms"] = [&] {
        std::sort(times.begin(), times.end());
        return times[std::min(times.size() - 1, times.size() * 95 / 100)];
    }();
    // A median of 90 ms over baselines of 30 and 15 ms gives a ratio of 2. When neither baseline
    // has run the sum is 0 and the counter is left out.
    const double baseline = bench.gunzipParseMs + bench.bareListMs;
    if (baseline > 0)
        state.counters["ratio_to_gunzip_parse_and_bare_list"] = median / baseline;
}

// The baselines first, so the page's ratio is of this run's figures.
BENCHMARK(BM_GunzipAndParseCatalogue)->Iterations(30)->Unit(benchmark::kMillisecond);
// Reported for comparison only; its median does not enter the page's ratio.
BENCHMARK(BM_ReadCatalogueIntoBeans)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareListViewOfTheCards)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSelectTextbookPage)->Iterations(30)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace movra

// The BENCHMARK lines register themselves during static initialisation, so the list is complete
// before main starts.
int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}
