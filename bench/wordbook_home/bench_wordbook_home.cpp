// Opening "/wordbook" to the first frame with the book card drawn, side by
// side in one run:
// - the page against the in-process stand-in, logged in, the book stored
//   and the catalogue fetched today (so it comes from the device), every
//   section served at once;
// - the same page whose repository provider is overridden with the same
//   answers held in memory.
// Each opening makes the page anew after the previous page and its
// providers are gone.

#include "bench/support/bench_await.h"
#include "bench/support/bench_spin.h"
#include "bench/support/window_bench_main.h"
#include "bench/support/stand_in_api_client.h"
#include "bench/shared_widgets/widget_bench_frames.h"
#include "core/auth/auth_session.h"
#include "core/database/blob_stores.h"
#include "core/database/database_factory.h"
#include "core/database/sqlite_blob_store.h"
#include "core/network/api_http_clients.h"
#include "core/storage/app_storage.h"
#include "core/storage/secure_token_store.h"
#include "core/theme/qml_theme.h"
#include "core/user/user_storage_credentials.h"
#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/book_catalog_cache.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"
#include "features/wordbook/home/wordbook_home_qml.h"
#include "features/wordbook/word_kit/presentation/providers/wordbook_home_controller.h"
#include "platform/prefs/preferences_store.h"
#include "platform/secure_store/fake_secret_store.h"
#include "platform/state/container.h"
#include "tools/api_stand_in/stand_in_server.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace movra {
namespace {

using movra::bench::waitUntil;

using features::wordbook::WordBookRepository;

constexpr qint64 kHomeBenchBook = 101;
constexpr const char *kHomeBenchPage =
    "qrc:/qt/qml/Movra/Features/Wordbook/Home/qml/WordbookTabPage.qml";

// The home's reading calls answered from beans fetched once from the stand-in.
class MemoryWordBookRepository final : public WordBookRepository
{
public:
    explicit MemoryWordBookRepository(std::shared_ptr<platform::HttpClient> unused)
        : WordBookRepository(std::move(unused))
    {}

    template<typename T>
    static QCoro::Task<core::DataResponse<T>> answer(T bean)
    {
        co_return core::DataResponse<T>{{200, QStringLiteral("ok")}, std::move(bean)};
    }
    QCoro::Task<core::DataResponse<features::account::LoginResultBean>> getUserDetail() override
    {
        return answer(userDetail);
    }
    QCoro::Task<core::DataResponse<features::wordbook::BookStageAllBean>> getBookStageDataList() override
    {
        return answer(catalogue);
    }
    QCoro::Task<core::DataResponse<features::wordbook::HomeBookInfoBean>> getHomeBookInfo(qint64, qint64) override
    {
        return answer(bookInfo);
    }
    QCoro::Task<core::DataResponse<features::wordbook::TodayHomeReviewBean>> getTodayHomeReview(qint64) override
    {
        return answer(review);
    }
    QCoro::Task<core::DataResponse<features::wordbook::BookStageAllBean>> getBookPlanStageDataList() override
    {
        return answer(planCatalogue);
    }
    QCoro::Task<core::DataResponse<features::wordbook::PlanHomeBookInfoBean>> homeTodayBookInfo(qint64,
                                                                                               qint64) override
    {
        return answer(planInfo);
    }
    QCoro::Task<core::DataResponse<features::wordbook::PlanHomeReviewBean>> getTodayBookPlanReview(qint64,
                                                                                                  qint64) override
    {
        return answer(planReview);
    }
    QCoro::Task<core::DataResponse<features::wordbook::BookHaveUnitBean>> getBookHaveUnit(qint64) override
    {
        return answer(haveUnit);
    }
    QCoro::Task<core::DataResponse<features::wordbook::ShowSelfBookBean>> getSelfTextBookBookHaveUnit() override
    {
        return answer(selfBook);
    }

    features::account::LoginResultBean userDetail;
    features::wordbook::BookStageAllBean catalogue;
    features::wordbook::HomeBookInfoBean bookInfo;
    features::wordbook::TodayHomeReviewBean review;
    features::wordbook::BookStageAllBean planCatalogue;
    features::wordbook::PlanHomeBookInfoBean planInfo;
    features::wordbook::PlanHomeReviewBean planReview;
    features::wordbook::BookHaveUnitBean haveUnit;
    features::wordbook::ShowSelfBookBean selfBook;
};

// The stores, the stand-in and the signed-in pupil with a book, shared by
// both sides; the in-memory answers are read from the stand-in once.
struct HomeBench
{
    HomeBench()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath("preferences.json")));
        core::SecureTokenStore::setSecretStore(secrets);
        movra::bench::awaitTask(core::SecureTokenStore::init());
        core::BlobStores::setInstance(&blobs);
        tools::StandInOptions options;
        options.dataDir = MOVRA_STAND_IN_DATA_DIR;
        server = std::make_unique<tools::StandInServer>(std::move(options));
        server->start();

        movra::bench::awaitTask(core::AuthSession::login(standIn, core::UserInfo{.nickName = "Lily"},
                                                QStringLiteral("sd-1001"), QStringLiteral("home-bench-token")));
        auto &repository = *standIn.read(features::wordbook::wordBookRepositoryProvider);
        movra::bench::awaitTask(repository.userBookAddChoice(kHomeBenchBook));
        // The guide would cover the card.
        features::wordbook::WordbookStudyStorage::markHomeGuideCompleted();

        memory = std::make_shared<MemoryWordBookRepository>(movra::bench::standInApiClient(standIn, server->baseUrl()));
        memory->userDetail = movra::bench::awaitTask(repository.getUserDetail()).data;
        memory->catalogue = movra::bench::awaitTask(repository.getBookStageDataList()).data;
        memory->bookInfo = movra::bench::awaitTask(repository.getHomeBookInfo(kHomeBenchBook, 1)).data;
        memory->review = movra::bench::awaitTask(repository.getTodayHomeReview(kHomeBenchBook)).data;
        memory->planCatalogue = movra::bench::awaitTask(repository.getBookPlanStageDataList()).data;
        memory->planInfo = movra::bench::awaitTask(repository.homeTodayBookInfo(kHomeBenchBook, 1)).data;
        memory->planReview = movra::bench::awaitTask(repository.getTodayBookPlanReview(kHomeBenchBook, 1)).data;
        memory->haveUnit = movra::bench::awaitTask(repository.getBookHaveUnit(kHomeBenchBook)).data;
        memory->selfBook = movra::bench::awaitTask(repository.getSelfTextBookBookHaveUnit()).data;
    }
    // Kept to the end of the process: the stand-in's thread outlives main.
    static HomeBench &instance()
    {
        static auto *bench = new HomeBench;
        return *bench;
    }

    QTemporaryDir dir;
    std::shared_ptr<platform::FakeSecretStore> secrets = std::make_shared<platform::FakeSecretStore>();
    // The device's stores, as the application has them.
    core::SqliteBlobStore blobs{std::make_shared<core::DatabaseFactory>(dir.path())};
    std::unique_ptr<tools::StandInServer> server;
    platform::Container standIn{{.overrides = {core::apiHttpClientProvider.overrideWith(
        [this](platform::Ref &) { return movra::bench::standInApiClient(standIn, server->baseUrl()); })}}};
    std::shared_ptr<MemoryWordBookRepository> memory;
    platform::Container inMemory{{.overrides = {
        core::apiHttpClientProvider.overrideWith(
            [this](platform::Ref &) { return movra::bench::standInApiClient(inMemory, server->baseUrl()); }),
        features::wordbook::wordBookRepositoryProvider.overrideWith(
            [this](platform::Ref &) -> std::shared_ptr<WordBookRepository> { return memory; })}}};
};

// A visible book card painter outside the skeletons.
bool homeBenchCardShown(QQuickItem *item)
{
    if (!item || !item->isVisible())
        return false;
    if (item->objectName() == QLatin1String("wordbookCardPainter"))
        return true;
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.begin(), children.end(), homeBenchCardShown);
}

void openWordbookHome(benchmark::State &state, platform::Container &container)
{
    const QSize size(400, 800);
    QQmlEngine engine;
    bench::prepareWidgetBench(engine, size);
    features::wordbook::registerWordbookHomeQml(engine, container);
    core::QmlTheme::of(engine)->reset(core::AppSkin::light, false);
    QQuickWindow window;
    window.resize(size);
    window.show();
    bench::FrameClock frameClock(window);
    QQmlComponent component(&engine, QUrl(QString::fromLatin1(kHomeBenchPage)));

    // Opens the page and waits for the swap of the first frame synchronised
    // after the book card is shown; the time to that swap goes to `times`,
    // not the teardown after it.
    std::vector<double> times;
    auto open = [&](bool timed) -> bool {
        frameClock.start();
        std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem *>(component.create()));
        if (!page)
            return false;
        page->setParentItem(window.contentItem());
        page->setSize(size);
        if (!waitUntil([&] { return homeBenchCardShown(page.get()); }))
            return false;
        const double shown = frameClock.untilNextFrame();
        if (timed) {
            times.push_back(shown);
            state.PauseTiming();
        }
        page.reset();
        // The next opening builds the home anew, on a window that has drawn
        // the frame without the page.
        waitUntil([&] { return !container.exists(features::wordbook::wordbookHomeControllerProvider); });
        frameClock.untilNextFrame();
        if (timed)
            state.ResumeTiming();
        return true;
    };
    if (!component.isReady()) {
        state.SkipWithError(component.errorString().toStdString().c_str());
        return;
    }
    // Once untimed: the first build fetches and stores the catalogue.
    if (!open(false)) {
        state.SkipWithError("the book card was not drawn");
        return;
    }
    if (!features::wordbook::BookCatalogCache::isFetchedToday()) {
        state.SkipWithError("the catalogue is not stored");
        return;
    }
    for (auto _ : state) {
        if (!open(true)) {
            state.SkipWithError("the book card was not drawn");
            return;
        }
    }
    bench::reportFrameTimes(state, std::move(times));
}

void BM_OpenHomeAgainstTheStandIn(benchmark::State &state)
{
    openWordbookHome(state, HomeBench::instance().standIn);
}
void BM_OpenHomeFromMemory(benchmark::State &state)
{
    openWordbookHome(state, HomeBench::instance().inMemory);
}

BENCHMARK(BM_OpenHomeAgainstTheStandIn)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenHomeFromMemory)->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace movra

int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}
