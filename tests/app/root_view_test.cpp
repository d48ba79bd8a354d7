#include "app/app_qml.h"
#include "app/log_viewer_page.h"
#include "app/movra_app_controller.h"
#include "app/loading_overlay.h"

#include "core/logger/app_log_collector.h"
#include "core/theme/app_skin.h"
#include "core/theme/qml_theme.h"
#include "core/toast/app_toast_host.h"
#include "features/common/common_qml.h"
#include "platform/router/router.h"
#include "platform/state/provider.h"
#include "router/app_router.h"
#include "router/feature_pages.h"
#include "router/router_qml.h"
#include "shared/widgets/shared_widgets_qml.h"
#include "tests/app/fake_frames.h"
#include "tests/support/quick_scene.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>

namespace movra::app {
namespace {

void registerRootViewQml(QQmlEngine &engine, core::AppSkin skin)
{
    features::common::registerCommonQml(engine);
    shared::registerSharedWidgetsQml(engine);
    router::registerAppRouterQml(engine);
    registerAppQml(engine);
    core::QmlTheme::of(engine)->reset(skin, false);
}

TEST(RootViewTest, TheToastLayerGetsTheThemesToastColours)
{
    for (const core::AppSkin skin : {core::AppSkin::light, core::AppSkin::dark}) {
        SCOPED_TRACE(core::appSkinName(skin).toStdString());
        movra::test::QuickScene scene;
        registerRootViewQml(scene.engine, skin);
        platform::Container container;
        test::FakeFrames frames;
        MovraAppController app(container, frames, [] {}, QStringLiteral("Movra"));
        core::AppToastHost toasts;
        QQmlComponent component(&scene.engine, QUrl(QStringLiteral("qrc:/qt/qml/Movra/App/qml/MovraApp.qml")));
        std::unique_ptr<QObject> root(component.createWithInitialProperties(
            {{QStringLiteral("app"), QVariant::fromValue<QObject *>(&app)},
             {QStringLiteral("toastHost"), QVariant::fromValue<QObject *>(&toasts)},
             {QStringLiteral("loadingOverlay"), QVariant::fromValue<QObject *>(&LoadingOverlay::instance())}}));
        ASSERT_TRUE(root) << component.errorString().toStdString();
        QObject *layer = root->findChild<QObject *>(QStringLiteral("toastLayer"));
        ASSERT_NE(layer, nullptr);
        // 0xB3000000 light, 0xE6000000 dark; errors 0xFFD94838 in both.
        const bool dark = skin == core::AppSkin::dark;
        EXPECT_EQ(layer->property("toastColor").value<QColor>().rgba(), dark ? 0xE6000000u : 0xB3000000u);
        EXPECT_EQ(layer->property("errorToastColor").value<QColor>().rgba(), 0xFFD94838u);
        EXPECT_EQ(layer->property("textColor").value<QColor>().rgba(), 0xFFFFFFFFu);
    }
}

// Records what the viewer asks of the router.
class PoppingRouter : public QObject
{
    Q_OBJECT
public:
    int pops = 0;
    QPointer<QObject> page;
public slots:
    void pop()
    {
        ++pops;
        // As the router's stack does: the page goes after the tap.
        if (page)
            page->deleteLater();
    }
};

TEST(RootViewTest, ClosingTheLogViewerDoesNotTapWhatLiesBeneath)
{
    movra::test::QuickScene scene;
    registerRootViewQml(scene.engine, core::AppSkin::light);
    scene.resize({400, 800});
    scene.window.show();

    // The page below: a control right under the "关闭" button, as the
    // account dropdown of the home tab is.
    QQmlComponent below(&scene.engine);
    below.setData("import QtQuick\nItem { property int taps: 0\n"
                  "  MouseArea { anchors.fill: parent; onClicked: parent.taps++ } }",
                  {});
    std::unique_ptr<QQuickItem> beneath(qobject_cast<QQuickItem *>(below.create()));
    ASSERT_TRUE(beneath) << below.errorString().toStdString();
    beneath->setParentItem(scene.window.contentItem());
    beneath->setSize({400, 800});

    core::AppLogCollector collector;
    collector.add(QtInfoMsg, QStringLiteral("movra"), QStringLiteral("hello"));
    PoppingRouter router;
    auto *context = new QQmlContext(scene.engine.rootContext(), &router);
    context->setContextProperty(QStringLiteral("router"), &router);
    QQmlComponent viewer(&scene.engine, LogViewerPage::source());
    auto *page = qobject_cast<QQuickItem *>(viewer.createWithInitialProperties(
        {{QStringLiteral("collector"), QVariant::fromValue<QObject *>(&collector)}}, context));
    ASSERT_TRUE(page) << viewer.errorString().toStdString();
    router.page = page;
    page->setParentItem(scene.window.contentItem());
    page->setSize({400, 800});
    movra::test::QuickScene::spinFrame();

    scene.tap(QStringLiteral("logViewerClose"));
    EXPECT_TRUE(movra::test::runUntil([&] { return router.pops == 1; }));
    movra::test::QuickScene::spinFrame();
    EXPECT_EQ(router.pops, 1);
    EXPECT_EQ(beneath->property("taps").toInt(), 0);
}

TEST(RootViewTest, TheLogViewerIsAPageOfTheRootNavigatorInDevelopBuildsOnly)
{
    const QString path = QString::fromLatin1(router::kLogViewerLocation);
    core::AppLogCollector collector;
    LogViewerPage::registerFor(&collector);
    auto router = router::createAppRouter({.logViewer = true});
    ASSERT_EQ(router->rootPageKeys().size(), 1); // the shell
    LogViewerPage::open(*router);
    LogViewerPage::open(*router); // on top already
    EXPECT_EQ(router->rootPageKeys().size(), 2);
    EXPECT_EQ(router->currentMatchedLocation(), path);
    EXPECT_EQ(router->currentPage()->page.source, LogViewerPage::source());
    EXPECT_EQ(router->currentPage()->page.properties.value(QStringLiteral("collector")).value<QObject *>(),
              &collector);
    router->pop();
    EXPECT_EQ(router->currentMatchedLocation(), QStringLiteral("/wordbook"));

    // Product builds: no collector, no page, no route.
    LogViewerPage::registerFor(nullptr);
    EXPECT_FALSE(router::FeaturePages::find(path));
    auto product = router::createAppRouter({});
    LogViewerPage::open(*product);
    EXPECT_EQ(product->rootPageKeys().size(), 1);
}

} // namespace
} // namespace movra::app

#include "root_view_test.moc"
