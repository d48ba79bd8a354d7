// The word tab and the PDF export tab in the scene book page against the
// in-process stand-in, logged in: the cards with the tapped one selected and
// playing (on fake players), a card without splits, "去学习" reaching word
// learning, an empty book; the preview, the export under the overlay with a
// second tap ignored, the address dialog and its copy; and the catalogue
// mode's pages with the navigator. Pictures go to the build folder's
// screenshots/.

#include "features/sentence/reading/ai_speaking_detail/presentation/ai_speaking_detail_qml.h"
#include "features/sentence/reading/ai_speaking_detail/presentation/pdf/pdf_export_tab_model.h"
#include "features/sentence/reading/ai_speaking_detail/presentation/words/word_tab_model.h"

#include "tests/features/sentence/reading/ai_speaking_detail/presentation/providers/scene_scripted_api.h"
#include "tests/support/await_task.h"
#include "tests/support/quick_scene.h"
#include "tests/support/test_support.h"
#include "tests/tools/api_stand_in/stand_in_fixture.h"
#include "tests/vanto_audio/fake_player_runtime.h"

#include "shared/widgets/dialogs/pdf_url_modal.h"
#include "shared/widgets/loading_overlay.h"

#include "core/auth/auth_session.h"
#include "core/network/api/api_providers.h"
#include "core/network/api_http_clients.h"
#include "core/theme/qml_theme.h"
#include "core/toast/app_toast.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/audio_session.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace movra::features::sentence::ai_speaking_detail {
namespace {

// The bookName value is percent-encoded UTF-8, as it stands in a query. The autoId 9101 is the id
// that the tab models and the exported picture's name are checked against below.
const QString kSceneBook =
    QStringLiteral("/sentence/ai-speaking-detail?autoId=9101&sceneId=201&bookName=%E6%9C%BA%E5%9C%BA%E9%97%AE%E8%B7%AF");
constexpr const char *kWordsPath = "sceneBook/loadSceneBookWordList";
constexpr const char *kCreatePdf = "exportWordPdf/createSceneBookPagePdfUrl";
constexpr const char *kCataloguePages = "exportWordPdf/getBookPdfPreviewImgList";

tools::StandInOptions wordsPdfStandInOptions()
{
    tools::StandInOptions options;
    options.imageDir = MOVRA_IMAGE_FIXTURES_DIR;
    return options;
}

// Each lookup is a miss and nothing is stored, so no test depends on a sound left over from
// another one.
class WordsPdfPassThroughCache final : public vanto_audio::AudioCache
{
public:
    QCoro::Task<std::optional<QString>> get(QString, bool) override { co_return std::nullopt; }
    void warm(const QString &) override {}
    void evict(const QString &) override {}
};

class WordsPdfWindowTest : public movra::test::StandInTest
{
protected:
    WordsPdfWindowTest() : StandInTest(wordsPdfStandInOptions()) {}

    void SetUp() override
    {
        loopbackBefore = vanto_image::VantoImageCache::allowLoopbackHttp();
        vanto_image::VantoImageCache::setAllowLoopbackHttp(true);
        // Forced off so that the dialog looks the same on each platform; the export test expects
        // the share button to be hidden.
        shared::PdfUrlModal::setShareSupportedForTests(false);
        fake::knowScenePackage();
        core::AppToast::resetForTests();
        registerAiSpeakingDetailQml(scene.engine, app);
        router::registerAppRouterQml(scene.engine);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        // Awaited before the router is shown, so the pages are built for a logged-in user.
        movra::test::await(core::AuthSession::login(app, core::UserInfo{.nickName = QStringLiteral("Lily")},
                                                    QStringLiteral("sd-1001"), QStringLiteral("token-scene")));
        scene.resize(movra::test::kSceneWindowSizes[0].size);
        scene.window.show();
        router::showRouter(scene.engine, app.read(router::appRouterProvider), scene.window.contentItem(), false);
        scene.attachDialogLayer();
        scene.spinFrame();
        // Starts from the wordbook page, so the scene book is later opened on top of an existing
        // page.
        router().go(QStringLiteral("/wordbook"));
    }
    void TearDown() override
    {
        // The item comes from QQmlComponent::create() and gets only a visual parent, which does
        // not own it. It has to be deleted here, before the scene and its engine go. In the other
        // tests it is null and the delete does nothing.
        delete made;
        // There is a runtime only in tests that called useFakePlayers().
        if (runtime)
            runtime->disposeSession(&owner);
        shared::PdfUrlModal::setShareSupportedForTests(std::nullopt);
        shared::LoadingOverlay::instance().dismiss();
        vanto_image::VantoImageCache::setAllowLoopbackHttp(loopbackBefore);
        core::AppPackageInfoService::setLoader({});
        core::AppToast::resetForTests();
    }
    platform::Router &router() { return *app.read(router::appRouterProvider); }
    // Opens the scene book on the tab at `position` (the strip scrolls on a
    // phone: the page's own tab switch) and waits for `shown` at rest.
    void openTab(int position, const QString &shown)
    {
        // Kept so that showTab() knows which tab to switch to.
        shownTab = position;
        router().open(kSceneBook);
        // The page opens on its reading tab, and its appearance shows that the page is ready to
        // take a tab switch.
        ASSERT_TRUE(scene.waitFor(QStringLiteral("sceneReadingTab"), 10'000));
        QQuickItem *page = scene.find(QStringLiteral("aiSpeakingDetailPage"));
        ASSERT_NE(page, nullptr);
        showTab();
        ASSERT_TRUE(scene.waitFor(shown, 10'000));
        // The awaited item can exist while the loading view is still up, so the helper also waits
        // for that view to go.
        ASSERT_TRUE(scene.waitGone(QStringLiteral("pageLoading"), 10'000));
    }
    // The page's own tab switch to the opened tab.
    void showTab()
    {
        // -1 means that no tab was opened through openTab(), as in the catalogue test, which shows
        // its tab without the page.
        if (shownTab < 0)
            return;
        // tapTab is a function written in QML, whose untyped parameters are passed as QVariant.
        // The argument type has to match or invokeMethod does not find the function.
        if (QQuickItem *page = scene.find(QStringLiteral("aiSpeakingDetailPage")))
            QMetaObject::invokeMethod(page, "tapTab", Q_ARG(QVariant, QVariant(shownTab)));
        movra::test::processPending();
    }
    // Null until the tab's item exists, so callers poll or check before using the result. The
    // model is read from the item's tabModel property on each call and not cached.
    WordTabModel *words() const
    {
        QQuickItem *tab = scene.find(QStringLiteral("sceneWordTab"));
        return tab ? qobject_cast<WordTabModel *>(tab->property("tabModel").value<QObject *>()) : nullptr;
    }
    PdfExportTabModel *pdf() const
    {
        QQuickItem *tab = scene.find(QStringLiteral("pdfExportTab"));
        return tab ? qobject_cast<PdfExportTabModel *>(tab->property("tabModel").value<QObject *>()) : nullptr;
    }
    // Can only be called once the word tab is open, because it dereferences words(), and it has to
    // come before the first tap that should play on fake players.
    void useFakePlayers()
    {
        runtime =
            vanto_audio::test::makeFakePlayerRuntime(std::make_shared<WordsPdfPassThroughCache>(), log, players, true);
        session = runtime->session(&owner);
        words()->setAudioSession(session);
    }
    // The parts have the same object name in each card, so a plain find could return another
    // card's. Each candidate is followed up through its parents until the wanted card is met. If
    // the card does not exist the result is null as well, since the walk stops before it compares
    // a null parent.
    QQuickItem *cardPart(int card, const QString &part) const
    {
        QQuickItem *item = scene.find(QStringLiteral("sceneWordCard") + QString::number(card));
        for (QQuickItem *candidate : scene.findAll(part))
            for (QQuickItem *up = candidate; up; up = up->parentItem())
                if (up == item)
                    return candidate;
        return nullptr;
    }
    // For items already found by pointer, where a tap by name could hit the same part of another
    // card. It waits for a frame first, so that the centre is taken from the final layout.
    void tapItem(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        scene.waitForFrame();
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, at);
        movra::test::processPending();
    }
    // The image item exists before its picture has arrived, so its loaded property is asked as
    // well.
    bool previewLoaded() const
    {
        QQuickItem *preview = scene.find(QStringLiteral("pdfPreviewImage"));
        return preview && preview->property("loaded").toBool();
    }
    bool visible(const QString &name) const
    {
        QQuickItem *item = scene.find(name);
        return item && item->isVisible();
    }
    QStringList toasts() const
    {
        QStringList out;
        for (const auto &request : core::AppToast::pending())
            out << request.message;
        return out;
    }
    std::size_t callsTo(const std::string &path) const
    {
        std::size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto &call : server->calls())
            n += call.path == path;
        return n;
    }
    // After each resize the preview, when there is one, has loaded again.
    void shoot(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_SCENE_SCREENSHOT_DIR), name, [this] {
            movra::test::processPending();
            if (scene.find(QStringLiteral("pdfPreviewImage")))
                movra::test::runUntil([this] { return previewLoaded(); }, 10'000);
        });
    }

    bool loopbackBefore = false;
    int shownTab = -1;
    platform::Container app{{.overrides = {core::apiHttpClientProvider.overrideWith([this](platform::Ref &) {
        return makeClient(QString::fromStdString(server->baseUrl()));
    })}}};
    movra::test::QuickScene scene;
    std::shared_ptr<vanto_audio::test::FakeMediaPlayer::Log> log =
        std::make_shared<vanto_audio::test::FakeMediaPlayer::Log>();
    std::vector<vanto_audio::test::FakeMediaPlayer *> players;
    vanto_audio::AudioRuntime::Ptr runtime;
    int owner = 0;
    vanto_audio::AudioSession::Ptr session;
    QQuickItem *made = nullptr;
};

TEST_F(WordsPdfWindowTest, ATappedCardIsSelectedAndPlaysItsWord)
{
    openTab(2, QStringLiteral("sceneWordCard0"));
    // The model may not exist yet on the first polls, hence the null check before its words are
    // read.
    ASSERT_TRUE(movra::test::runUntil([&] { return words() && words()->words().size() == 4; }, 10'000));
    ASSERT_NE(words(), nullptr);
    EXPECT_EQ(words()->bookId(), 9101);
    EXPECT_TRUE(scene.find(QStringLiteral("sceneWordCard0"))->property("selected").toBool());
    EXPECT_EQ(cardPart(0, QStringLiteral("wordTabCollect")), nullptr) << "no collect action, no star";
    // The players are replaced after the tab has opened and before the first tap, so no real
    // player is ever asked to play.
    useFakePlayers();

    // Card 0 ("help") has letter splits; card 1 ("need") has none.
    EXPECT_TRUE(cardPart(0, QStringLiteral("wordTabPhonetic"))->isVisible());
    // Without letter splits the whole phonetic comes as one segment, so the card can draw both
    // kinds of word from the same list.
    const QVariantList need = scene.find(QStringLiteral("sceneWordCard1"))->property("segments").toList();
    ASSERT_EQ(need.size(), 1);
    EXPECT_EQ(need.front().toMap().value(QStringLiteral("text")).toString(), QStringLiteral("niːd"));

    // "need" has no voice: selected, nothing played.
    scene.tap(QStringLiteral("sceneWordCard1"));
    ASSERT_TRUE(movra::test::runUntil([&] { return words()->selectedIndex() == 1; }, 10'000));
    // Gives a wrongly started sound the chance to reach the log before the log is checked for
    // being empty.
    movra::test::processPending();
    EXPECT_TRUE(log->calls.filter(QStringLiteral("load ")).isEmpty());
    EXPECT_EQ(words()->playingIndex(), -1);

    // Card 2 tapped: selected and playing until its sound ends. The
    // pictures come last: a resize moves the page's pager off the tab.
    scene.tap(QStringLiteral("sceneWordCard2"));
    ASSERT_TRUE(movra::test::runUntil([&] { return words()->playingIndex() == 2; }, 10'000));
    EXPECT_TRUE(scene.find(QStringLiteral("sceneWordCard2"))->property("selected").toBool());
    EXPECT_TRUE(scene.find(QStringLiteral("sceneWordCard2"))->property("playing").toBool());
    EXPECT_FALSE(scene.find(QStringLiteral("sceneWordCard1"))->property("selected").toBool());
    // Taken before finish() is called on the player, so the card is still playing while the window
    // goes through its sizes.
    shoot(QStringLiteral("scene-words-playing"));
    players.back()->finish();
    ASSERT_TRUE(movra::test::runUntil([&] { return words()->playingIndex() == -1; }, 10'000));
    shoot(QStringLiteral("scene-words-selected"));
}

TEST_F(WordsPdfWindowTest, StudyOpensWordLearningWithTheWord)
{
    openTab(2, QStringLiteral("sceneWordCard0"));
    QQuickItem *study = nullptr;
    // The card's button can appear later than the card itself. The lambda stores what it finds, so
    // study is set once the wait succeeds.
    ASSERT_TRUE(movra::test::runUntil([&] { return (study = cardPart(0, QStringLiteral("wordTabStudy"))) != nullptr; }));
    tapItem(study);
    // A pushed page shows in the matched location, not in the return of the tap. On failure the
    // message adds the pending toasts, since a refused word would toast and not navigate.
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return router().currentMatchedLocation() == QStringLiteral("/wordbook/detail"); }, 10'000))
        << router().currentMatchedLocation().toStdString() << " " << toasts().join(' ').toStdString();
}

TEST_F(WordsPdfWindowTest, ABookWithoutWordsShowsTheEmptyView)
{
    // The reply is a success with an empty array, for one request only.
    rule({{"path", kWordsPath}, {"data", {{"sceneBookWordBeans", platform::Json::array()}}}, {"times", 1}});
    openTab(2, QStringLiteral("sceneWordEmpty"));
    // The list must not be created at all, which is stronger than being hidden.
    EXPECT_EQ(scene.find(QStringLiteral("sceneWordList")), nullptr);
    shoot(QStringLiteral("scene-words-empty"));
}

TEST_F(WordsPdfWindowTest, TheExportRunsOnceUnderTheOverlayAndItsDialogCopiesTheAddress)
{
    openTab(3, QStringLiteral("pdfPreviewImage"));
    ASSERT_NE(pdf(), nullptr);
    ASSERT_TRUE(movra::test::runUntil([&] { return pdf()->images().size() == 1; }, 10'000));
    // The address is made absolute with the server's own base, which differs from run to run, so
    // only its end is compared.
    EXPECT_TRUE(pdf()->images().front().endsWith(QStringLiteral("scene_pdf_9101.png")));
    EXPECT_FALSE(visible(QStringLiteral("pdfPageNavigator"))) << "one page, no navigator";
    ASSERT_TRUE(movra::test::runUntil([&] { return previewLoaded(); }, 10'000));

    // The reply is held under the name "pdf" until release("pdf") below. This keeps the export in
    // its running state long enough to check the overlay and to tap again.
    rule({{"path", kCreatePdf}, {"hold", "pdf"}, {"times", 1}});
    scene.tap(QStringLiteral("pdfExportButton"));
    ASSERT_TRUE(movra::test::runUntil([&] { return pdf()->generating(); }, 10'000));
    EXPECT_TRUE(shared::LoadingOverlay::instance().isVisible());
    EXPECT_EQ(shared::LoadingOverlay::instance().status(), QStringLiteral("文件准备中"));
    // Tapped while the first request is still held. A second request would be counted by callsTo()
    // below, which expects exactly one.
    scene.tap(QStringLiteral("pdfExportButton"));
    server->release("pdf");
    // The dialog can only come after the release, and by then the overlay has to be gone, or it
    // would cover the dialog.
    ASSERT_TRUE(scene.waitFor(QStringLiteral("pdfUrlModal"), 10'000));
    EXPECT_FALSE(shared::LoadingOverlay::instance().isVisible());
    EXPECT_EQ(callsTo(kCreatePdf), 1u);
    const QString address = scene.textOf(QStringLiteral("pdfAddress"));
    EXPECT_TRUE(address.endsWith(QStringLiteral("static/pdf/word-list.pdf"))) << address.toStdString();
    EXPECT_FALSE(visible(QStringLiteral("pdfShare")));
    shoot(QStringLiteral("scene-pdf-dialog"));
    // Copying also closes the dialog, so the address was read into a variable beforehand.
    scene.tap(QStringLiteral("pdfCopy"));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("pdfUrlModal"), 10'000));
    // The clipboard is checked only where the platform offers one. The copied text is compared
    // with the trimmed address, as the label may carry white space around it.
    if (QGuiApplication::clipboard()) {
        EXPECT_EQ(QGuiApplication::clipboard()->text(), address.trimmed());
    }
}

TEST_F(WordsPdfWindowTest, ACataloguesPagesComeWithTheNavigatorAndItsToasts)
{
    const std::string base = server->baseUrl();
    // Two pictures are needed for the navigator to show; the export test above has one and expects
    // none. The base address already ends with a slash, so the paths are added without one.
    rule({{"path", kCataloguePages},
          {"data", platform::Json::array({base + "static/image/scene_pdf_9102.png", base + "static/image/scene_pdf_9103.png"})}});
    // The tab is created directly, with a catalogueId, because the scene book page opens it for a
    // whole book. The URL given to setData() only serves as the component's base address; nothing
    // is read from it.
    QQmlComponent component(&scene.engine);
    component.setData(R"(
import QtQuick
import Movra.Features.Sentence.AiSpeakingDetail
PdfExportTab { anchors.fill: parent; bookId: 88; catalogueId: 5; title: "Unit 1" }
)",
                      QUrl(QStringLiteral("qrc:/pdf_export_tab_test.qml")));
    made = qobject_cast<QQuickItem *>(component.create());
    ASSERT_NE(made, nullptr) << component.errorString().toStdString();
    // Alone in the window: the router's pages hidden.
    for (QQuickItem *child : scene.window.contentItem()->childItems())
        child->setVisible(false);
    // Attached after the loop above, which would otherwise hide this item along with the router's
    // pages. Its anchors take their size from the window only once it has this parent.
    made->setParentItem(scene.window.contentItem());
    ASSERT_TRUE(scene.waitFor(QStringLiteral("pdfPageNavigator"), 10'000));
    // waitFor() is followed by a check of visibility, because the navigator item may exist before
    // the pages are known and it is shown.
    ASSERT_TRUE(movra::test::runUntil([&] { return visible(QStringLiteral("pdfPageNavigator")); }, 10'000));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("pageLoading"), 10'000));
    EXPECT_EQ(scene.textOf(QStringLiteral("pdfPageNumber")), QStringLiteral("1 / 2"));
    ASSERT_TRUE(movra::test::runUntil([&] { return previewLoaded(); }, 10'000));
    shoot(QStringLiteral("scene-pdf-navigator"));

    // On "1 / 2" there is no earlier page, so the tap only brings a toast.
    scene.tap(QStringLiteral("pdfPagePrevious"));
    EXPECT_TRUE(toasts().contains(QStringLiteral("没有上一页了")));
    scene.tap(QStringLiteral("pdfPageNext"));
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return scene.textOf(QStringLiteral("pdfPageNumber")) == QStringLiteral("2 / 2"); }, 10'000));
    // Now on "2 / 2", so the same button that has just turned the page gives the last-page toast
    // instead.
    scene.tap(QStringLiteral("pdfPageNext"));
    EXPECT_TRUE(toasts().contains(QStringLiteral("已经是最后一页了")));
}

} // namespace
} // namespace movra::features::sentence::ai_speaking_detail
