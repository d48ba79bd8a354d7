// Scrolling an outside-reading catalogue of 300 chapters with pictures,
// side by side in one run: frame times (median and 95th percentile) of the
// page's CatalogueView (tabs, pager, load-more list over the page model's
// chapters) against a bare ListView of the same CatalogueItem rows over the
// same model. The pictures are the generated covers, served by the
// in-process stand-in.

#include "bench/shared_widgets/widget_bench_frames.h"
#include "bench/support/bench_spin.h"
#include "bench/support/window_bench_main.h"
#include "core/network/api/api_providers.h"
#include "features/wordbook/book_contents/book_contents_page.h"
#include "features/wordbook/book_contents/book_contents_qml.h"
#include "platform/state/container.h"
#include "tests/support/stand_in_static_files.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>

#include <memory>

namespace {

using movra::platform::Json;

// scrollCatalogue() waits for exactly this many rows, so the answer and the wait have to use the
// same number.
constexpr int kBenchChapters = 300;

// Answers every request with one catalogue page of 300 chapters.
class CatalogueBenchApi : public movra::platform::HttpInterceptor
{
public:
    // The list must not be empty, because onRequest() takes an index modulo its size.
    explicit CatalogueBenchApi(std::vector<QString> pictures) : pictures_(std::move(pictures)) {}

    // Looks at neither the address nor the page asked for, so a request for a second page would
    // get the same chapters again.
    QCoro::Task<std::optional<movra::platform::HttpResponse>> onRequest(movra::platform::HttpRequest &request) override
    {
        Json chapters = Json::array();
        for (int i = 0; i < kBenchChapters; ++i) {
            // With eight pictures, chapters 1 and 9 (i = 0 and 8) share the first cover. The word
            // counts run from 90 to 389.
            chapters.push_back(Json{{"catalogueId", i + 1},
                                    {"catalogueName", "Chapter " + std::to_string(i + 1) + " The Fox and the Little Star"},
                                    {"durationStr", "03:20"},
                                    {"mediaImage", pictures_[static_cast<std::size_t>(i) % pictures_.size()].toStdString()},
                                    {"wordNum", 90 + i}});
        }
        movra::platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        response.data = Json{{"code", 200},
                             {"msg", "ok"},
                             {"data", Json{{"bookName", "The Fox"}, {"chapterNum", kBenchChapters},
                                           {"catalogueDtoList", std::move(chapters)}, {"haveNextPage", 0}}}};
        co_return response;
    }

private:
    std::vector<QString> pictures_;
};

// What both benchmarks share: the server of the pictures and the client whose interceptor supplies
// the catalogue. The server is kept as a member because the chapters hold addresses that point to
// it.
struct CatalogueBenchData
{
    CatalogueBenchData()
    {
        movra::tools::StandInOptions options;
        options.dataDir = MOVRA_STAND_IN_DATA_DIR;
        options.imageDir = MOVRA_IMAGE_FIXTURES_DIR;
        // Has to exist before the list of pictures is built, since url() gives each file's address
        // on this server.
        standIn = std::make_unique<movra::test::StandInStaticFiles>(options, "static/image/");
        std::vector<QString> pictures;
        for (const char *file : {"cover_101.png", "cover_102.png", "cover_103.png", "cover_104.png", "cover_105.png",
                                 "cover_106.png", "cover_107.png", "cover_108.png"})
            pictures.push_back(standIn->url(file));
        auto api = std::make_shared<CatalogueBenchApi>(std::move(pictures));
        client = std::make_shared<movra::platform::HttpClient>(
            movra::platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
        client->addInterceptor(api);
    }
    std::unique_ptr<movra::test::StandInStaticFiles> standIn;
    std::shared_ptr<movra::platform::HttpClient> client;
};

// Gives the QML text of one variant. Both read the context property "contents", so it must be set
// before the component is created. The bare list binds the model's roles to the row itself, as
// there is no CatalogueView to do it.
QByteArray catalogueBenchQml(bool catalogueView)
{
    const QByteArray head = "import QtQuick\nimport Movra.Features.Wordbook.BookContents\n";
    if (catalogueView)
        return head + "CatalogueView { pageModel: contents; name: \"The Fox\"; hasMore: false }";
    return head + "ListView { model: contents.chapters; clip: true; cacheBuffer: 100;"
                  " delegate: CatalogueItem { width: ListView.view.width; catalogueName: model.catalogueName;"
                  " mediaImage: model.mediaImage; durationStr: model.durationStr; wordNum: model.wordNum;"
                  " tapAction: function() {} } }";
}

// Loads the catalogue through the page model, builds one of the two views in a shown window, and
// has reportFlingFrameTimes() measure its list. A failure on the way skips the benchmark with an
// error, so no times are reported for a view that is missing or has no rows.
void scrollCatalogue(benchmark::State &state, bool catalogueView)
{
    // Built on first use and kept for later runs, so the picture server is not started again for
    // each benchmark. Being static, it is also usable in the lambda below without a capture.
    static CatalogueBenchData data;
    movra::vanto_image::VantoImageCache::setAllowLoopbackHttp(true);
    const QSize size(400, 800);
    // The order of these locals matters, as they are destroyed in reverse: the item tree and the
    // window go before contents, the container and the engine, so no binding outlives the model it
    // reads.
    QQmlEngine engine;
    movra::bench::prepareWidgetBench(engine, size);
    movra::platform::Container container{
        {.overrides = {movra::core::apiHttpClientProvider.overrideWith(
             [](movra::platform::Ref &) { return data.client; })}}};
    movra::features::wordbook::book_contents::registerBookContentsQml(engine, container);
    movra::features::wordbook::book_contents::BookContentsPage contents;
    contents.setContainer(&container);
    contents.setBookId(1);
    contents.setDataType(2);
    // No QML creates this page object, so the call the engine would make after setting the
    // properties is made by hand. Container, book id and data type must be set by then.
    contents.componentComplete();
    // The load is asynchronous and needs the event loop to run. It ends before a view exists,
    // which keeps it out of the measured frames.
    if (!movra::bench::spinUntil([&] { return contents.chapters()->count() == kBenchChapters; })) {
        state.SkipWithError("the catalogue did not load");
        return;
    }
    engine.rootContext()->setContextProperty(QStringLiteral("contents"), &contents);
    QQuickWindow window;
    window.resize(size);
    window.show();
    QQmlComponent component(&engine);
    component.setData(catalogueBenchQml(catalogueView), QUrl());
    // A failed creation and a root object that is not an item both leave this empty.
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
    if (!root) {
        state.SkipWithError(component.errorString().toStdString().c_str());
        return;
    }
    // Makes the item part of the window's scene without handing over ownership, which stays with
    // the unique_ptr.
    root->setParentItem(window.contentItem());
    root->setSize(window.size());
    movra::bench::NextShownFrame nextFrame(window);
    // Lets one frame pass before the measurement, so the first showing of the view is not counted.
    nextFrame();
    QQuickItem *list = root.get();
    if (catalogueView) {
        // The inner list may appear later than the view itself. The result of the wait is ignored
        // because the null check below catches a timeout.
        movra::bench::spinUntil([&] { return root->property("chapterList").value<QQuickItem *>() != nullptr; });
        list = root->property("chapterList").value<QQuickItem *>();
    }
    if (!list) {
        state.SkipWithError("no chapter list");
        return;
    }
    movra::bench::reportFlingFrameTimes(state, *list, nextFrame);
}

void BM_ScrollBareListView(benchmark::State &state) { scrollCatalogue(state, false); }
void BM_ScrollCatalogueView(benchmark::State &state) { scrollCatalogue(state, true); }

// A fixed count gives both variants the same 600 iterations, where the library would otherwise
// choose a number from the measured time.
BENCHMARK(BM_ScrollBareListView)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollCatalogueView)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}
