// Opening "/reading" from a warm panel cache until the swap of the first
// frame with its 30 textbook covers drawn, in turns within one run with a
// bare page of the same 30 covers:
// - the tab page, signed in, its home answers held in memory (read once
//   from the in-process stand-in), module 0's textbooks (30 books) read
//   from the panel cache that the first, untimed opening wrote; each
//   opening is a new start (a new application scope, so the kept-alive
//   controller is built anew from the cache);
// - a bare Flickable with a Grid of the same covers (AppImage at the tab's
//   cover size, a title each), fed the same list.
// Covers come from the stand-in's static host; both sides find them in
// the decoded-picture cache after the first opening.
//   build/bench/reading_tab/bench_reading_tab (under a display, e.g. Xvfb)

#include "bench/support/bench_await.h"
#include "bench/support/bench_spin.h"
#include "bench/support/frame_times.h"
#include "bench/support/stand_in_api_client.h"
#include "bench/support/window_bench_main.h"
#include "bench/shared_widgets/widget_bench_frames.h"
#include "core/auth/auth_session.h"
#include "core/database/database_factory.h"
#include "core/network/api_http_clients.h"
#include "core/storage/app_storage.h"
#include "core/storage/secure_token_store.h"
#include "core/theme/qml_theme.h"
#include "features/reading/data/repositories/reading_repository.h"
#include "features/reading/data/stores/sqlite_reading_cache_store.h"
#include "features/reading/presentation/reading_qml.h"
#include "features/reading/presentation/reading_tab_controller.h"
#include "platform/prefs/preferences_store.h"
#include "platform/secure_store/fake_secret_store.h"
#include "platform/state/container.h"
#include "tools/api_stand_in/stand_in_server.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace movra {
namespace {

using bench::waitUntil;
using features::reading::ReadingRepository;

constexpr int kCovers = 30;
constexpr const char *kTabPage = "qrc:/qt/qml/Movra/Features/Reading/qml/ReadingTabPage.qml";

template<typename T>
QCoro::Task<T> answer(T reply)
{
    co_return reply;
}

// The tab's calls answered from replies read once; the textbooks of every
// grade and kind are the 30 books.
class MemoryReadingRepository final : public ReadingRepository
{
public:
    MemoryReadingRepository() : ReadingRepository(nullptr) {}

    QCoro::Task<core::DataResponse<features::reading::ReadHomeResultBean>> getReadHomeInfo() override
    {
        return answer(home);
    }
    QCoro::Task<core::ListResponse<features::reading::ReadHomeKindBean>> getReadBookKindAll() override
    {
        return answer(kinds);
    }
    QCoro::Task<core::ListResponse<features::reading::HomeGradeBean>> getReadHomeGradeList() override
    {
        return answer(grades);
    }
    QCoro::Task<core::DataResponse<features::reading::UserReadHomeResultBean>> loadUserHomeReading() override
    {
        return answer(userHome);
    }
    QCoro::Task<core::DataResponse<features::reading::ReadBookStageResultBean>>
    loadBookKindByGrade(std::optional<qint64>) override
    {
        ++panelCalls;
        return answer(textbookKinds);
    }
    QCoro::Task<core::DataResponse<features::reading::BookStageResultBean>>
    loadBookGradeList(std::optional<qint64>, std::optional<qint64>) override
    {
        ++panelCalls;
        return answer(textbooks);
    }

    core::DataResponse<features::reading::ReadHomeResultBean> home;
    core::ListResponse<features::reading::ReadHomeKindBean> kinds;
    core::ListResponse<features::reading::HomeGradeBean> grades;
    core::DataResponse<features::reading::UserReadHomeResultBean> userHome;
    core::DataResponse<features::reading::ReadBookStageResultBean> textbookKinds;
    core::DataResponse<features::reading::BookStageResultBean> textbooks;
    int panelCalls = 0;
};

struct ReadingTabBench
{
    ReadingTabBench()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath("preferences.json")));
        core::SecureTokenStore::setSecretStore(secrets);
        bench::awaitTask(core::SecureTokenStore::init());
        vanto_image::VantoImageCache::setAllowLoopbackHttp(true);
        vanto_image::VantoImageCache::configureMemoryCache();
        tools::StandInOptions options;
        options.dataDir = MOVRA_STAND_IN_DATA_DIR;
        options.imageDir = MOVRA_IMAGE_FIXTURES_DIR;
        server = std::make_unique<tools::StandInServer>(std::move(options));
        server->start();
        bench::awaitTask(core::AuthSession::login(*container, core::UserInfo{.nickName = "Lily"},
                                                  QStringLiteral("sd-1001"), QStringLiteral("reading-bench-token")));

        ReadingRepository standIn(apiClient());
        memory->home = bench::awaitTask(standIn.getReadHomeInfo());
        memory->kinds = bench::awaitTask(standIn.getReadBookKindAll());
        memory->grades = bench::awaitTask(standIn.getReadHomeGradeList());
        memory->userHome = bench::awaitTask(standIn.loadUserHomeReading());
        memory->textbookKinds = bench::awaitTask(standIn.loadBookKindByGrade(3));
        memory->textbooks = bench::awaitTask(standIn.loadBookGradeList(3, std::nullopt));
        // 30 books over the stand-in's four, each with its own id and one of
        // eight covers.
        const auto four = memory->textbooks.data.sefBookList.value_or(std::vector<features::reading::TextbookEnglishBean>{});
        std::vector<features::reading::TextbookEnglishBean> books;
        const QString coverBase = QString::fromStdString(server->baseUrl()) + QStringLiteral("static/image/cover_%1.png");
        for (int i = 0; i < kCovers && !four.empty(); ++i) {
            auto book = four[std::size_t(i) % four.size()];
            book.autoId = 50'000 + i;
            book.bookCover = coverBase.arg(101 + i % 8);
            book.bookName = QStringLiteral("课本 %1").arg(i + 1);
            books.push_back(book);
            QVariantMap row;
            row.insert(QStringLiteral("bookCover"), *book.bookCover);
            row.insert(QStringLiteral("bookName"), *book.bookName);
            bareBooks.append(row);
        }
        memory->textbooks.data.sefBookList = books;
    }
    static ReadingTabBench &instance()
    {
        // Kept to the end of the process: the stand-in's thread outlives main.
        static auto *bench = new ReadingTabBench;
        return *bench;
    }

    QTemporaryDir dir;
    std::shared_ptr<platform::FakeSecretStore> secrets = std::make_shared<platform::FakeSecretStore>();
    std::unique_ptr<tools::StandInServer> server;
    std::shared_ptr<MemoryReadingRepository> memory = std::make_shared<MemoryReadingRepository>();
    // The application's scope as a start makes it: signed in by the stored
    // token, the repository in memory, the panel cache on this device.
    std::unique_ptr<platform::Container> makeContainer()
    {
        auto made = std::make_unique<platform::Container>(platform::ContainerOptions{.overrides = {
            core::apiHttpClientProvider.overrideWith([this](platform::Ref &) { return apiClient(); }),
            features::reading::readingRepositoryProvider.overrideWith(
                [this](platform::Ref &) -> std::shared_ptr<ReadingRepository> { return memory; }),
            features::reading::readingCacheStoreProvider.overrideWith(
                [this](platform::Ref &) { return cacheStore; })}});
        return made;
    }
    std::shared_ptr<platform::HttpClient> apiClient() { return bench::standInApiClient(*container, server->baseUrl()); }

    std::shared_ptr<features::reading::ReadingCacheStore> cacheStore =
        std::make_shared<features::reading::SqliteReadingCacheStore>(std::make_shared<core::DatabaseFactory>(dir.path()));
    std::unique_ptr<platform::Container> container = makeContainer();
    QVariantList bareBooks;
};

bool insideSkeleton(QQuickItem *item)
{
    for (QQuickItem *up = item; up; up = up->parentItem()) {
        if (up->objectName() == QLatin1String("readingSkeleton"))
            return true;
    }
    return false;
}

void collectCovers(QQuickItem *item, const QString &name, std::vector<QQuickItem *> &covers)
{
    if (!item || !item->isVisible())
        return;
    if (item->objectName() == name)
        covers.push_back(item);
    for (QQuickItem *child : item->childItems())
        collectCovers(child, name, covers);
}

// The visible covers of that name outside a skeleton whose picture is ready.
int readyCovers(QQuickItem *root, const QString &name)
{
    std::vector<QQuickItem *> covers;
    collectCovers(root, name, covers);
    int ready = 0;
    for (QQuickItem *cover : covers) {
        auto *image = cover->property("image").value<QObject *>();
        if (!insideSkeleton(cover) && image && image->property("status").toInt() == 1)
            ++ready;
    }
    return ready;
}

const QByteArray kBarePage = R"(
import QtQuick
import Movra.VantoImage
Flickable {
    property var books: []
    property real coverWidth: 100
    property real coverHeight: 140
    contentWidth: width
    contentHeight: grid.height
    Grid {
        id: grid
        x: 12
        y: 12
        columns: 3
        spacing: 12
        Repeater {
            model: books
            delegate: Item {
                required property var modelData
                width: coverWidth
                height: coverHeight
                AppImage {
                    objectName: "bareCover"
                    anchors.fill: parent
                    url: modelData.bookCover
                    imageWidth: width
                    imageHeight: height
                    fit: "cover"
                }
                Text {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: modelData.bookName
                    color: "white"
                }
            }
        }
    }
})";

void BM_OpenReadingTabAgainstBare(benchmark::State &state)
{
    ReadingTabBench &bench = ReadingTabBench::instance();
    const QSize size(400, 800);
    QQmlEngine engine;
    bench::prepareWidgetBench(engine, size);
    features::reading::registerReadingQml(engine, *bench.container);
    core::QmlTheme::of(engine)->reset(core::AppSkin::light, false);
    QQuickWindow window;
    window.resize(size);
    window.show();
    bench::FrameClock frameClock(window);
    QQmlComponent tab(&engine, QUrl(QString::fromLatin1(kTabPage)));
    QQmlComponent bare(&engine);
    bare.setData(kBarePage, QUrl());
    if (!tab.isReady() || !bare.isReady()) {
        state.SkipWithError((tab.errorString() + bare.errorString()).toStdString().c_str());
        return;
    }
    QSizeF coverSize;

    // Opens one side and waits for the swap of the first frame synchronised
    // after its 30 covers are drawn; the time to that swap, or a negative
    // value when they never show. The side is gone before the next opening.
    auto open = [&](QQmlComponent &component, const QString &coverName, const QVariantMap &properties,
                    bool freshStart, bool timed) -> double {
        frameClock.start();
        std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));
        if (!page)
            return -1;
        page->setParentItem(window.contentItem());
        page->setSize(size);
        if (!waitUntil([&] { return readyCovers(page.get(), coverName) >= kCovers; }))
            return -1;
        const double shown = frameClock.untilNextFrame();
        if (coverSize.isEmpty()) {
            std::vector<QQuickItem *> covers;
            collectCovers(page.get(), coverName, covers);
            coverSize = QSizeF(covers.back()->width(), covers.back()->height());
        }
        if (timed)
            state.PauseTiming();
        page.reset();
        if (freshStart) {
            // The next opening is a new start of the application.
            bench.container = bench.makeContainer();
            features::reading::registerReadingQml(engine, *bench.container);
        }
        frameClock.untilNextFrame();
        if (timed)
            state.ResumeTiming();
        return shown;
    };
    auto bareProperties = [&] {
        return QVariantMap{{QStringLiteral("books"), bench.bareBooks},
                           {QStringLiteral("coverWidth"), coverSize.width()},
                           {QStringLiteral("coverHeight"), coverSize.height()}};
    };
    const QString tabCover = QStringLiteral("readingBookCover");
    const QString bareCover = QStringLiteral("bareCover");
    // Once each untimed: the tab writes its panel to the cache, both sides
    // fill the picture caches.
    if (open(tab, tabCover, {}, true, false) < 0 || open(bare, bareCover, bareProperties(), false, false) < 0) {
        state.SkipWithError("the covers were not drawn");
        return;
    }
    const int panelCallsBefore = bench.memory->panelCalls;
    std::vector<double> tabFrames;
    std::vector<double> bareFrames;
    for (auto _ : state) {
        const double tabShown = open(tab, tabCover, {}, true, true);
        const double bareShown = open(bare, bareCover, bareProperties(), false, true);
        if (tabShown < 0 || bareShown < 0) {
            state.SkipWithError("the covers were not drawn");
            return;
        }
        tabFrames.push_back(tabShown);
        bareFrames.push_back(bareShown);
    }
    if (bench.memory->panelCalls != panelCallsBefore) {
        state.SkipWithError("a timed opening asked for its panel instead of the cache");
        return;
    }
    bench::reportFramesAgainstBare(state, tabFrames, bareFrames);
}

BENCHMARK(BM_OpenReadingTabAgainstBare)->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace movra

int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}
