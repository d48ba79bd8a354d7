// Flinging a plan book history of 100 books with covers, side by side in
// one run: frame times (median and 95th percentile) of the page's
// PlanBookGrid (the shrink-wrapped AdaptiveGrid inside the list's
// Flickable, over the page model's rows) against a bare GridView of the
// same PlanBookListItem delegates over the same rows. The covers are the
// generated ones, served by the in-process stand-in. Run with the display
// server on other cores than the benchmark.

#include "bench/shared_widgets/widget_bench_frames.h"
#include "bench/support/bench_spin.h"
#include "bench/support/window_bench_main.h"
#include "core/network/api/api_providers.h"
#include "features/plan/plan_book_list/plan_book_list_page.h"
#include "features/plan/plan_book_list/plan_book_list_qml.h"
#include "platform/state/container.h"
#include "tests/support/stand_in_static_files.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>

#include <memory>

namespace {

using movra::platform::Json;

// One count feeds both answers and the row check in flingHistory, so changing it here keeps the
// loaded page and the wait in step.
constexpr int kBenchBooks = 100;

// Answers the history with one page of 100 books and their counts.
class HistoryBenchApi : public movra::platform::HttpInterceptor
{
public:
    // At least one cover is required, because onRequest takes the book index modulo the size of
    // this list.
    explicit HistoryBenchApi(std::vector<QString> covers) : covers_(std::move(covers)) {}

    // Sets a response for each request and never returns nullopt. Only the end of the path is
    // looked at: "Progress" gets the counts, any other path the books. Paging parameters are not
    // read, so asking for a further page would return the same 100 books.
    QCoro::Task<std::optional<movra::platform::HttpResponse>> onRequest(movra::platform::HttpRequest &request) override
    {
        const bool progress = request.path.endsWith(QStringLiteral("Progress"));
        Json books = Json::array();
        for (int i = 0; i < kBenchBooks; ++i) {
            if (progress) {
                // The ids are the same i + 1 as in the book answer, so both describe the same
                // books. The mastered count never exceeds the studied one: i = 45 gives 15 and 45,
                // i = 75 gives 15 and 15. Both stay below the 120 words of a book.
                books.push_back(Json{{"bookId", i + 1}, {"masterNum", i % 30}, {"planStudyNum", i % 60}});
                continue;
            }
            // With eight covers, book index 8 is back at the first image, so the 100 rows share
            // eight addresses, each used 12 or 13 times.
            books.push_back(Json{{"autoId", 9000 + i},
                                 {"bookCover", covers_[static_cast<std::size_t>(i) % covers_.size()].toStdString()},
                                 {"bookId", i + 1},
                                 {"bookType", 1},
                                 {"desc", "新起点出版社"},
                                 {"name", "三年级上册 Book " + std::to_string(i + 1)},
                                 {"wordsNum", 120}});
        }
        movra::platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        // The rows lie under "list" for the counts but under a nested "data" for the books. Only
        // the chosen branch is evaluated, so the array is moved once.
        response.data = Json{{"code", 200},
                             {"msg", "ok"},
                             {"data", progress ? Json{{"list", std::move(books)}, {"total", kBenchBooks}}
                                               : Json{{"data", std::move(books)}, {"haveNextPage", 2}}}};
        co_return response;
    }

private:
    std::vector<QString> covers_;
};

struct HistoryBenchData
{
    HistoryBenchData()
    {
        movra::tools::StandInOptions options;
        options.dataDir = MOVRA_STAND_IN_DATA_DIR;
        options.imageDir = MOVRA_IMAGE_FIXTURES_DIR;
        // The server has to exist before the loop below can ask it for the cover addresses.
        standIn = std::make_unique<movra::test::StandInStaticFiles>(options, "static/image/");
        std::vector<QString> covers;
        for (const char *file : {"cover_101.png", "cover_102.png", "cover_103.png", "cover_104.png", "cover_105.png",
                                 "cover_106.png", "cover_107.png", "cover_108.png"})
            covers.push_back(standIn->url(file));
        auto api = std::make_shared<HistoryBenchApi>(std::move(covers));
        // The host is only a placeholder, as the interceptor added below makes up the answers
        // itself.
        client = std::make_shared<movra::platform::HttpClient>(
            movra::platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
        client->addInterceptor(api);
    }
    std::unique_ptr<movra::test::StandInStaticFiles> standIn;
    std::shared_ptr<movra::platform::HttpClient> client;
};

// Both variants look up "contents" by name and read its rows, so that context property must be set
// before the component is created.
QByteArray historyBenchQml(bool pageGrid)
{
    const QByteArray head = "import QtQuick\nimport Movra.Features.Plan.PlanBookList\n";
    if (pageGrid)
        return head + "Flickable { id: flick; clip: true; contentWidth: width; contentHeight: books.implicitHeight;"
                      " readonly property var rows: contents.rows;"
                      " PlanBookGrid { id: books; width: flick.width; count: flick.rows.length;"
                      " book: function(index) { return flick.rows[index] };"
                      " selectAction: function(index) {}; removeAction: function(index) {} } }";
    // A cell as wide as the view gives a single column. The hidden sizer supplies the row height,
    // so its listForm and separated must match those of the delegate.
    return head + "GridView { id: grid; clip: true; readonly property var rows: contents.rows;"
                  " model: rows.length; cellWidth: width; cellHeight: sizer.implicitHeight;"
                  " PlanBookListItem { id: sizer; visible: false; listForm: true; separated: true }"
                  " delegate: PlanBookListItem { required property int index; width: GridView.view.width;"
                  " readonly property var row: grid.rows[index]; name: row.name; desc: row.desc; cover: row.cover;"
                  " wordsNum: row.wordsNum; learned: row.learned; mastered: row.mastered; isCurrent: row.isCurrent;"
                  " listForm: true; separated: true; selectAction: function() {}; removeAction: function() {} } }";
}

void flingHistory(benchmark::State &state, bool pageGrid)
{
    // Built on the first call and kept until the process ends, so both benchmarks use the same
    // server and cover addresses. Being static, it is also usable in the captureless lambda below.
    static HistoryBenchData data;
    movra::vanto_image::VantoImageCache::setAllowLoopbackHttp(true);
    const QSize size(400, 800);
    QQmlEngine engine;
    movra::bench::prepareWidgetBench(engine, size);
    movra::platform::Container container{
        {.overrides = {movra::core::apiHttpClientProvider.overrideWith(
             [](movra::platform::Ref &) { return data.client; })}}};
    movra::features::plan::plan_book_list::registerPlanBookListQml(engine, container);
    // Declared before the window and the root item, so it is destroyed after them and the QML
    // bindings never outlive the object they read.
    movra::features::plan::plan_book_list::PlanBookListPage contents;
    contents.setContainer(&container);
    // The rows arrive asynchronously; waiting for all of them keeps the loading out of the
    // measured frames.
    if (!movra::bench::spinUntil([&] { return contents.rows().size() == kBenchBooks; })) {
        state.SkipWithError("the history did not load");
        return;
    }
    engine.rootContext()->setContextProperty(QStringLiteral("contents"), &contents);
    QQuickWindow window;
    window.resize(size);
    window.show();
    QQmlComponent component(&engine);
    component.setData(historyBenchQml(pageGrid), QUrl());
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
    if (!root) {
        state.SkipWithError(component.errorString().toStdString().c_str());
        return;
    }
    // This sets the visual parent only; the unique_ptr still owns the item and deletes it before
    // the window goes.
    root->setParentItem(window.contentItem());
    root->setSize(window.size());
    movra::bench::NextShownFrame nextFrame(window);
    // One frame is shown before measuring, so that the first layout and delegate creation do not
    // count as a fling frame.
    nextFrame();
    movra::bench::reportFlingFrameTimes(state, *root, nextFrame);
}

void BM_FlingBareGridView(benchmark::State &state) { flingHistory(state, false); }
void BM_FlingPlanBookGrid(benchmark::State &state) { flingHistory(state, true); }

// A fixed iteration count gives both sides the same number of steps and spares the trial runs that
// would rebuild engine, page and window.
BENCHMARK(BM_FlingBareGridView)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlingPlanBookGrid)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}
