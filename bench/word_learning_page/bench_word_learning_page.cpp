// Switching the word-learning page to the next word until the new word's
// first frame, side by side in one run:
// - the page of a study unit at "/wordbook/detail" in the application's
//   router, its tab strip and word details answered from memory (beans
//   fetched once from the in-process stand-in), its sounds on the fake
//   player; each switch goes one word forward or back, so the page builds
//   a new card of five steps for a word it has shown before (the current
//   step at once, the others after the card's first frame: between two
//   timed switches the bench waits, untimed, until all five are built);
// - a bare QML page showing the same texts (word, phonetic, meanings and
//   example sentences) swapped by one property change.
// Both time from the change to the swap of the first frame whose scene was
// synchronised after the change appeared, on the render thread's clock, so
// that work queued behind that frame is not counted.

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
#include "features/wordbook/data/models/book_unit_word_bean.h"
#include "features/wordbook/data/models/word_tab_beans.h"
#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/word_kit/presentation/widgets/guide/first_use_guide_controller.h"
#include "features/wordbook/word_kit/presentation/widgets/word_kit_qml.h"
#include "features/wordbook/word_learning/data/word_learning_params.h"
#include "features/wordbook/word_learning/presentation/pages/word_learning_page_model.h"
#include "features/wordbook/word_learning/presentation/pages/word_learning_page_qml.h"
#include "features/wordbook/word_learning/presentation/providers/word_learning_loader.h"
#include "platform/prefs/preferences_store.h"
#include "platform/router/router.h"
#include "platform/secure_store/fake_secret_store.h"
#include "platform/state/container.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"
#include "tests/vanto_audio/fake_player_runtime.h"
#include "tools/api_stand_in/stand_in_server.h"
#include "vanto_audio/src/scope/audio_scope_host.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <map>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace movra {
namespace {

using movra::bench::spinUntil;

using features::wordbook::BookWordDetailBean;
using features::wordbook::WordBookRepository;
using features::wordbook::WordLearningPageModel;
using features::wordbook::WordTabBean;
using features::wordbook::WordTabListBean;

constexpr qint64 kPageBenchBook = 102;
constexpr qint64 kPageBenchCourse = 1025;
constexpr QSize kPageBenchSize(400, 800);

// The unit's tab strip and word details from beans fetched once.
class MemoryWordDetailRepository final : public WordBookRepository
{
public:
    explicit MemoryWordDetailRepository(std::shared_ptr<platform::HttpClient> client)
        : WordBookRepository(std::move(client))
    {}

    template<typename T>
    static QCoro::Task<core::DataResponse<T>> answer(T bean)
    {
        co_return core::DataResponse<T>{{200, QStringLiteral("ok")}, std::move(bean)};
    }
    QCoro::Task<core::DataResponse<BookWordDetailBean>> getBookCourseWordsDetail(qint64, qint64 wordsBasicId, qint64,
                                                                                 qint64) override
    {
        return answer(details.at(wordsBasicId));
    }
    QCoro::Task<core::DataResponse<WordTabListBean>> getBookCourseWordsDetailTopListAndIndex(qint64, qint64, qint64,
                                                                                             qint64, qint64,
                                                                                             qint64) override
    {
        return answer(tabs);
    }

    WordTabListBean tabs;
    std::map<qint64, BookWordDetailBean> details;
};

class PassThroughPageBenchCache final : public vanto_audio::AudioCache
{
public:
    QCoro::Task<std::optional<QString>> get(QString, bool) override { co_return std::nullopt; }
    void warm(const QString &) override {}
    void evict(const QString &) override {}
};

// The stores, the stand-in, the signed-in pupil and the unit's words.
struct PageBench
{
    PageBench()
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
                                                QStringLiteral("sd-1001"), QStringLiteral("page-bench-token")));
        // The first-use guide would cover the page.
        features::wordbook::FirstUseGuideController::resetForTests([](features::wordbook::FirstUseGuideKind) {
            return features::wordbook::FirstUseGuideController::FlagStore{[] { return true; }, [] { return true; }};
        });

        auto repository = standIn.read(features::wordbook::wordBookRepositoryProvider);
        memory = std::make_shared<MemoryWordDetailRepository>(movra::bench::standInApiClient(inMemory, server->baseUrl()));
        memory->tabs = movra::bench::awaitTask(repository->getBookCourseWordsDetailTopListAndIndex(
                                          2, kPageBenchBook, 0, 0, kPageBenchCourse, 0))
                           .data;
        for (const WordTabBean &tab : memory->tabs.topList.value_or(std::vector<WordTabBean>{})) {
            const qint64 id = tab.wordsBasicId.value_or(0);
            memory->details[id] =
                movra::bench::awaitTask(repository->getBookCourseWordsDetail(kPageBenchBook, id, 0, kPageBenchCourse)).data;
            words.push_back(id);
        }
    }
    // Kept to the end of the process: the stand-in's thread outlives main.
    static PageBench &instance()
    {
        static auto *bench = new PageBench;
        return *bench;
    }

    QTemporaryDir dir;
    std::shared_ptr<platform::FakeSecretStore> secrets = std::make_shared<platform::FakeSecretStore>();
    core::SqliteBlobStore blobs{std::make_shared<core::DatabaseFactory>(dir.path())};
    std::unique_ptr<tools::StandInServer> server;
    platform::Container standIn{{.overrides = {core::apiHttpClientProvider.overrideWith(
        [this](platform::Ref &) { return movra::bench::standInApiClient(standIn, server->baseUrl()); })}}};
    std::shared_ptr<MemoryWordDetailRepository> memory;
    platform::Container inMemory{{.overrides = {
        core::apiHttpClientProvider.overrideWith(
            [this](platform::Ref &) { return movra::bench::standInApiClient(inMemory, server->baseUrl()); }),
        features::wordbook::wordBookRepositoryProvider.overrideWith(
            [this](platform::Ref &) -> std::shared_ptr<WordBookRepository> { return memory; })}}};
    std::vector<qint64> words;
};

QQuickItem *pageBenchFind(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = pageBenchFind(child, name))
            return found;
    }
    return nullptr;
}

// The word card for the model's session.
QQuickItem *pageBenchCard(QQuickItem *root, const WordLearningPageModel &model)
{
    QQuickItem *host = pageBenchFind(root, QStringLiteral("wordLearningStepsHost"));
    if (!host)
        return nullptr;
    const QList<QQuickItem *> cards = host->childItems();
    for (QQuickItem *card : cards) {
        if (card->property("sessionId").toString() == model.sessionId())
            return card;
    }
    return nullptr;
}

// Whether the learn step of the card for the model's session shows `name`.
bool pageBenchShows(QQuickItem *root, const WordLearningPageModel &model, const QString &name)
{
    QQuickItem *card = pageBenchCard(root, model);
    QQuickItem *learn = card ? pageBenchFind(card, QStringLiteral("wordLearningLearnStep")) : nullptr;
    return learn && learn->property("word").toMap().value(QStringLiteral("wordName")).toString() == name;
}

// Whether the card for the model's session has built all five steps.
bool pageBenchSettled(QQuickItem *root, const WordLearningPageModel &model)
{
    QQuickItem *card = pageBenchCard(root, model);
    return card && card->property("allStepsBuilt").toBool();
}

void BM_SwitchToTheNextWordOnThePage(benchmark::State &state)
{
    PageBench &bench = PageBench::instance();
    platform::Container &app = bench.inMemory;
    QQmlEngine engine;
    bench::prepareWidgetBench(engine, kPageBenchSize);
    features::wordbook::registerWordKitQml(engine);
    features::wordbook::registerWordLearningPageQml(engine, app);
    router::registerAppRouterQml(engine);
    core::QmlTheme::of(engine)->reset(core::AppSkin::light, false);
    QQuickWindow window;
    window.resize(kPageBenchSize);
    window.show();
    auto log = std::make_shared<vanto_audio::test::FakeMediaPlayer::Log>();
    std::vector<vanto_audio::test::FakeMediaPlayer *> players;
    auto runtime =
        vanto_audio::test::makeFakePlayerRuntime(std::make_shared<PassThroughPageBenchCache>(), log, players);
    auto *audioRoot = new vanto_audio::AudioScopeHost(window.contentItem());
    audioRoot->setRuntime(runtime);
    audioRoot->setSize(kPageBenchSize);
    auto appRouter = app.read(router::appRouterProvider);
    router::showRouter(engine, appRouter, audioRoot, false);
    bench::NextShownFrame nextFrame(window);
    bench::FrameClock frameClock(window);

    const auto names = [&] {
        std::map<qint64, QString> byId;
        for (const WordTabBean &tab : bench.memory->tabs.topList.value_or(std::vector<WordTabBean>{}))
            byId[tab.wordsBasicId.value_or(0)] = tab.wordName.value_or(QString());
        return byId;
    }();
    if (bench.words.size() < 2) {
        state.SkipWithError("the unit has fewer than two words");
        return;
    }
    const auto params = features::wordbook::WordLearningParamsFactory::unit(
        kPageBenchBook, kPageBenchCourse, QStringLiteral("Unit 5 Let's Eat"), bench.words[0], 0);
    appRouter->go(params.toLocation());
    WordLearningPageModel *model = nullptr;
    const bool opened = spinUntil([&] {
        QQuickItem *page = pageBenchFind(window.contentItem(), QStringLiteral("wordLearningPage"));
        model = page ? qobject_cast<WordLearningPageModel *>(page->property("model").value<QObject *>()) : nullptr;
        return model && model->status() == QLatin1String("data") && !model->isSwitchingWord()
               && pageBenchShows(window.contentItem(), *model, names.at(bench.words[0]));
    });
    if (!opened) {
        state.SkipWithError("the page did not show its first word");
        return;
    }
    nextFrame();

    // One word forward, then back, and so on; `ms` is the time to the new
    // word's first frame.
    auto switchOnce = [&](bool forward, double &ms) -> bool {
        const qint64 target = bench.words[forward ? 1 : 0];
        frameClock.start();
        if (forward)
            model->nextWord();
        else
            model->previousWord();
        if (!spinUntil([&] {
                return model->wordId() == target && !model->isSwitchingWord()
                       && pageBenchShows(window.contentItem(), *model, names.at(target));
            }))
            return false;
        ms = frameClock.untilNextFrame();
        // Untimed: the card builds its other steps after that frame.
        return spinUntil([&] { return pageBenchSettled(window.contentItem(), *model); });
    };
    bool forward = true;
    double ms = 0;
    // Twice untimed: both words' cards have been built once.
    for (int i = 0; i < 2; ++i, forward = !forward) {
        if (!switchOnce(forward, ms)) {
            state.SkipWithError("the word did not switch");
            return;
        }
    }
    std::vector<double> times;
    for (auto _ : state) {
        if (!switchOnce(forward, ms)) {
            state.SkipWithError("the word did not switch");
            return;
        }
        times.push_back(ms);
        forward = !forward;
    }
    bench::reportFrameTimes(state, std::move(times));
    appRouter->go(QStringLiteral("/wordbook"));
    spinUntil([&] { return !pageBenchFind(window.contentItem(), QStringLiteral("wordLearningPage")); });
}

// The same texts on a bare page; one property change swaps the word.
constexpr const char *kBareWordPage = R"(
import QtQuick
Item {
    property var word: ({})
    Column {
        width: parent.width
        spacing: 12
        Text { text: word.wordName || ""; font.pixelSize: 40; font.bold: true }
        Text { text: "/" + (word.wordSymbolEn || "") + "/"; font.pixelSize: 20 }
        Repeater {
            model: word.wordBookTranslateList || []
            Text { text: modelData; font.pixelSize: 16 }
        }
        Repeater {
            model: word.bookWordsSentencesDataList || []
            Column {
                Text { text: modelData.text || ""; font.pixelSize: 16 }
                Text { text: modelData.textCh || ""; font.pixelSize: 14 }
            }
        }
    }
}
)";

void BM_SwapTheWordOnABarePage(benchmark::State &state)
{
    PageBench &bench = PageBench::instance();
    QQmlEngine engine;
    bench::prepareWidgetBench(engine, kPageBenchSize);
    QQuickWindow window;
    window.resize(kPageBenchSize);
    window.show();
    bench::NextShownFrame nextFrame(window);
    bench::FrameClock frameClock(window);
    QQmlComponent component(&engine);
    component.setData(kBareWordPage, QUrl(QStringLiteral("qrc:/bench/BareWordPage.qml")));
    std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem *>(component.create()));
    if (!page) {
        state.SkipWithError(component.errorString().toStdString().c_str());
        return;
    }
    page->setParentItem(window.contentItem());
    page->setSize(kPageBenchSize);
    QVariantMap words[2];
    for (int i = 0; i < 2; ++i) {
        const BookWordDetailBean &detail = bench.memory->details.at(bench.words[i]);
        const auto &list = detail.data.value_or(std::vector<features::wordbook::BookUnitWordBean>{});
        const auto at = static_cast<std::size_t>(detail.wordIndex.value_or(0));
        if (at >= list.size()) {
            state.SkipWithError("a detail page without its word");
            return;
        }
        words[i] = list[at].toVariantMap();
    }
    page->setProperty("word", words[0]);
    nextFrame();
    std::vector<double> times;
    int next = 1;
    for (auto _ : state) {
        frameClock.start();
        page->setProperty("word", words[next]);
        times.push_back(frameClock.untilNextFrame());
        next = 1 - next;
    }
    bench::reportFrameTimes(state, std::move(times));
}

BENCHMARK(BM_SwitchToTheNextWordOnThePage)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwapTheWordOnABarePage)->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace movra

int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}
