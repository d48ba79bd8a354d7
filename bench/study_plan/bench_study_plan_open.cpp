// Opening "/plan" in the application's router until the first frame with
// the today card drawn, two sides in turns within one run:
// - the page against the in-process stand-in, signed in with a plan book,
//   the book and the four home requests answered at once;
// - the same page whose controller is overridden by the state the stand-in
//   side loaded, held in memory.
// Each side has its own container, engine, router and window (side by
// side on the screen). Each opening starts from "/wordbook" after the
// previous page and its controller are gone; the time runs from the
// opening to the swap of the first frame synchronised after the card is
// shown with its plan (FrameClock); against the stand-in that frame starts
// the card's fade in over the skeleton. median_ms and p95_ms are the
// stand-in side's, the bare_ counters the in-memory side's. Run under a
// display server on other cores than the benchmark (e.g. Xvfb :77 under
// taskset -c 4,5, this program under taskset -c 0,1).

#include "bench/shared_widgets/widget_bench_frames.h"
#include "bench/support/bench_await.h"
#include "bench/support/bench_spin.h"
#include "bench/support/frame_times.h"
#include "bench/support/window_bench_main.h"
#include "bench/support/stand_in_api_client.h"
#include "core/auth/auth_session.h"
#include "core/database/blob_stores.h"
#include "core/database/database_factory.h"
#include "core/database/sqlite_blob_store.h"
#include "core/network/api/api_providers.h"
#include "core/network/api_http_clients.h"
#include "core/storage/app_storage.h"
#include "core/storage/secure_token_store.h"
#include "core/theme/qml_theme.h"
#include "core/user/user_storage_credentials.h"
#include "features/plan/data/repositories/plan_repository.h"
#include "features/plan/study_plan/study_plan_controller.h"
#include "features/plan/study_plan/study_plan_qml.h"
#include "platform/prefs/preferences_store.h"
#include "platform/router/router.h"
#include "platform/secure_store/fake_secret_store.h"
#include "platform/state/container.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"
#include "tools/api_stand_in/stand_in_server.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace movra {
namespace {

using movra::bench::waitUntil;

using features::plan::study_plan::StudyPlanController;
using features::plan::study_plan::StudyPlanState;
using features::plan::study_plan::studyPlanControllerProvider;

constexpr qint64 kPlanBenchBook = 101;
constexpr QSize kPlanBenchSize(400, 800);

// The controller whose first state is the one held in memory.
class MemoryStudyPlanController final : public StudyPlanController
{
public:
    explicit MemoryStudyPlanController(const std::optional<StudyPlanState> &held) : held_(held) {}
    QCoro::Task<StudyPlanState> build() override { co_return held_.value_or(StudyPlanState{}); }

private:
    const std::optional<StudyPlanState> &held_;
};

// The stores, the stand-in and the signed-in pupil whose plan is on a book,
// shared by both sides.
struct PlanBench
{
    PlanBench()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath("preferences.json")));
        core::SecureTokenStore::setSecretStore(secrets);
        movra::bench::awaitTask(core::SecureTokenStore::init());
        core::BlobStores::setInstance(&blobs);
        // The covers come from the stand-in's plain loopback address.
        vanto_image::VantoImageCache::configureMemoryCache();
        vanto_image::VantoImageCache::setAllowLoopbackHttp(true);
        tools::StandInOptions options;
        options.dataDir = MOVRA_STAND_IN_DATA_DIR;
        options.imageDir = MOVRA_IMAGE_FIXTURES_DIR;
        server = std::make_unique<tools::StandInServer>(std::move(options));
        server->start();
        for (platform::Container *app : {&standIn, &inMemory}) {
            movra::bench::awaitTask(core::AuthSession::login(*app, core::UserInfo{.nickName = "Lily"},
                                                             QStringLiteral("sd-1001"),
                                                             QStringLiteral("plan-bench-token")));
        }
        movra::bench::awaitTask(
            standIn.read(features::plan::planRepositoryProvider)->addChoice({kPlanBenchBook, 1}));
    }
    // Kept to the end of the process: the stand-in's thread outlives main.
    static PlanBench &instance()
    {
        static auto *bench = new PlanBench;
        return *bench;
    }

    QTemporaryDir dir;
    std::shared_ptr<platform::FakeSecretStore> secrets = std::make_shared<platform::FakeSecretStore>();
    // The device's stores, as the application has them.
    core::SqliteBlobStore blobs{std::make_shared<core::DatabaseFactory>(dir.path())};
    std::unique_ptr<tools::StandInServer> server;
    platform::Container standIn{{.overrides = {core::apiHttpClientProvider.overrideWith(
        [this](platform::Ref &) { return movra::bench::standInApiClient(standIn, server->baseUrl()); })}}};
    // What the stand-in side showed, read after its first opening.
    std::optional<StudyPlanState> held;
    platform::Container inMemory{{.overrides = {
        core::apiHttpClientProvider.overrideWith(
            [this](platform::Ref &) { return movra::bench::standInApiClient(inMemory, server->baseUrl()); }),
        studyPlanControllerProvider.overrideWith(
            [this]() -> std::unique_ptr<StudyPlanController> {
                return std::make_unique<MemoryStudyPlanController>(held);
            })}}};
};

QQuickItem *planBenchFind(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = planBenchFind(child, name))
            return found;
    }
    return nullptr;
}

// A visible today card with its plan's columns (outside the skeleton,
// which has none).
bool planBenchCardShown(QQuickItem *item)
{
    if (!item || !item->isVisible())
        return false;
    if (item->objectName() == QLatin1String("planTodayCard")) {
        QQuickItem *columns = planBenchFind(item, QStringLiteral("planHavePlan"));
        return columns && columns->isVisible();
    }
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.begin(), children.end(), planBenchCardShown);
}

// One side: its container's router shown in a window of its own.
class PlanOpeningSide
{
public:
    PlanOpeningSide(platform::Container &app, QPoint at) : app_(app)
    {
        bench::prepareWidgetBench(engine_, kPlanBenchSize);
        features::plan::study_plan::registerStudyPlanQml(engine_, app);
        router::registerAppRouterQml(engine_);
        core::QmlTheme::of(engine_)->reset(core::AppSkin::light, false);
        window_.resize(kPlanBenchSize);
        window_.setPosition(at);
        window_.show();
        router_ = app.read(router::appRouterProvider);
        router::showRouter(engine_, router_, window_.contentItem(), false);
        clock_ = std::make_unique<bench::FrameClock>(window_);
        router_->go(QStringLiteral("/wordbook"));
        if (!waitUntil([&] { return router_->currentMatchedLocation() == QLatin1String("/wordbook"); }))
            error_ = "the home tab was not shown";
        else
            clock_->untilNextFrame();
    }

    const std::string &error() const { return error_; }
    const std::vector<double> &times() const { return times_; }

    // Opens "/plan" and goes back to "/wordbook" once its first frame with
    // the card is swapped; the time to that swap is kept when `timed`.
    // `whileShown` runs before the page goes.
    bool open(bool timed, const std::function<void()> &whileShown = {})
    {
        clock_->start();
        router_->open(QStringLiteral("/plan"));
        if (!waitUntil([&] { return planBenchCardShown(window_.contentItem()); })) {
            error_ = "the today card was not drawn";
            return false;
        }
        const double shown = clock_->untilNextFrame();
        if (timed)
            times_.push_back(shown);
        if (whileShown)
            whileShown();
        // The next opening builds the page and its controller anew, on a
        // window that has drawn the frame without the page.
        router_->go(QStringLiteral("/wordbook"));
        if (!waitUntil([&] {
                // The closed page goes by deleteLater, as in the
                // application's event loop.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return !app_.exists(studyPlanControllerProvider)
                       && !planBenchFind(window_.contentItem(), QStringLiteral("studyPlanPage"));
            })) {
            error_ = "the plan page stayed";
            return false;
        }
        clock_->untilNextFrame();
        return true;
    }

private:
    platform::Container &app_;
    QQmlEngine engine_;
    QQuickWindow window_;
    std::shared_ptr<platform::Router> router_;
    std::unique_ptr<bench::FrameClock> clock_;
    std::string error_;
    std::vector<double> times_;
};

void BM_OpenPlanAgainstTheStandInAndFromMemory(benchmark::State &state)
{
    PlanBench &bench = PlanBench::instance();
    PlanOpeningSide standIn(bench.standIn, QPoint(0, 0));
    PlanOpeningSide inMemory(bench.inMemory, QPoint(kPlanBenchSize.width() + 20, 0));
    // Once untimed each: the first opening loads the page's QML types and
    // the covers; the stand-in side's state is what memory holds.
    const auto hold = [&] {
        const platform::AsyncValue<StudyPlanState> shown = bench.standIn.read(studyPlanControllerProvider);
        if (shown.valueOrNull())
            bench.held = *shown.valueOrNull();
    };
    if (!standIn.error().empty() || !standIn.open(false, hold)) {
        state.SkipWithError(standIn.error().c_str());
        return;
    }
    if (!bench.held || !bench.held->planData) {
        state.SkipWithError("the stand-in side showed no plan");
        return;
    }
    if (!inMemory.error().empty() || !inMemory.open(false)) {
        state.SkipWithError(inMemory.error().c_str());
        return;
    }
    for (auto _ : state) {
        if (!standIn.open(true) || !inMemory.open(true)) {
            state.SkipWithError((standIn.error().empty() ? inMemory.error() : standIn.error()).c_str());
            return;
        }
    }
    bench::reportFramesAgainstBare(state, standIn.times(), inMemory.times());
}

BENCHMARK(BM_OpenPlanAgainstTheStandInAndFromMemory)->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace movra

int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}
