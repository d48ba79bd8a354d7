/*
 * Loads the root view's QML and checks the toast colours, the log viewer's close button, the log
 * button and the viewer's route. registerRootViewQml() must run on an engine before a component
 * that uses these modules is created in it. The tests with mouse input then hang the item under
 * the window's content item, show the window and let frames pass before they read positions or
 * counts. The last test needs no window and works on the router alone.
 */
#include "app/app_qml.h"
#include "app/log_viewer_page.h"
#include "app/movra_app_controller.h"
#include "shared/widgets/loading_overlay.h"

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
#include <QSignalSpy>
#include <QTest>

namespace movra::app {
namespace {

// Registers the QML modules and then sets the skin on this engine's theme, so that bindings read
// the right colours from the start.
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
        // Each skin gets a scene and engine of its own, so nothing of the light theme can carry
        // over into the dark run.
        movra::test::QuickScene scene;
        registerRootViewQml(scene.engine, skin);
        platform::Container container;
        test::FakeFrames frames;
        MovraAppController app(container, frames, [] {}, QStringLiteral("Movra"));
        core::AppToastHost toasts;
        QQmlComponent component(&scene.engine, QUrl(QStringLiteral("qrc:/qt/qml/Movra/App/qml/MovraApp.qml")));
        // The view gets plain pointers to `app` and `toasts`. It is declared after both, so it is
        // destroyed first and its bindings cannot outlive them.
        std::unique_ptr<QObject> root(component.createWithInitialProperties(
            {{QStringLiteral("app"), QVariant::fromValue<QObject *>(&app)},
             {QStringLiteral("toastHost"), QVariant::fromValue<QObject *>(&toasts)},
             {QStringLiteral("loadingOverlay"), QVariant::fromValue<QObject *>(&shared::LoadingOverlay::instance())}}));
        ASSERT_TRUE(root) << component.errorString().toStdString();
        QObject *layer = root->findChild<QObject *>(QStringLiteral("toastLayer"));
        ASSERT_NE(layer, nullptr);
        // 0xB3000000 light, 0xE6000000 dark; errors 0xFFD94838 in both.
        const bool dark = skin == core::AppSkin::dark;
        // rgba() is laid out as 0xAARRGGBB, so both values are black with a different alpha: 0xE6
        // is 230 of 255, about 90 %, and 0xB3 is 179 of 255, about 70 %.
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
    // Turns null once the page is deleted, so a second pop is still counted but does not touch a
    // page that has gone.
    QPointer<QObject> page;
public slots:
    // A slot, so that QML can call it by name on the `router` context property.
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
    // The area fills the item, which is as large as the window, so a click that gets past the
    // viewer is counted wherever it lands.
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
    // The viewer's QML finds `router` through this context. The context is a child of the router
    // object and is deleted with it.
    auto *context = new QQmlContext(scene.engine.rootContext(), &router);
    context->setContextProperty(QStringLiteral("router"), &router);
    QQmlComponent viewer(&scene.engine, LogViewerPage::source());
    // Not held in a smart pointer, because pop() deletes the page through deleteLater() and a
    // second owner would delete it again.
    auto *page = qobject_cast<QQuickItem *>(viewer.createWithInitialProperties(
        {{QStringLiteral("collector"), QVariant::fromValue<QObject *>(&collector)}}, context));
    ASSERT_TRUE(page) << viewer.errorString().toStdString();
    router.page = page;
    // Added after `beneath`, so it lies above it: of siblings with the same z the later one is on
    // top and gets the mouse first.
    page->setParentItem(scene.window.contentItem());
    page->setSize({400, 800});
    movra::test::QuickScene::spinFrame();

    scene.tap(QStringLiteral("logViewerClose"));
    EXPECT_TRUE(movra::test::runUntil([&] { return router.pops == 1; }));
    // One more frame after the pop, so that a click falling through as the page goes would still
    // be counted.
    movra::test::QuickScene::spinFrame();
    EXPECT_EQ(router.pops, 1);
    EXPECT_EQ(beneath->property("taps").toInt(), 0);
}

// The log button alone in a window of `size`, as the root view holds it.
struct LogButtonScene
{
    movra::test::QuickScene scene;
    // Declared after the scene and so destroyed before it, while the engine and the window still
    // exist. Null if the component could not be created, which each test checks first.
    std::unique_ptr<QQuickItem> button;

    // A failure is recorded with ADD_FAILURE because the fatal ASSERT macros return from the
    // function and cannot be used in a constructor.
    explicit LogButtonScene(QSize size)
    {
        registerRootViewQml(scene.engine, core::AppSkin::light);
        scene.resize(size);
        scene.window.show();
        QQmlComponent component(&scene.engine, QUrl(QStringLiteral("qrc:/qt/qml/Movra/App/qml/LogButton.qml")));
        button.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!button)
            ADD_FAILURE() << component.errorString().toStdString();
        else
            button->setParentItem(scene.window.contentItem());
        scene.waitForFrame();
    }

    // In scene coordinates, which the mouse events and the checks against the window size need.
    QRectF rect() const { return button->mapRectToScene(QRectF(0, 0, button->width(), button->height())); }

    // Presses the button's centre, moves to `to` in steps and lets go. The
    // drag starts past the threshold (a first step of 8 px down), so the
    // button follows all but those 8 px.
    void drag(QPoint to)
    {
        const QPoint from = rect().center().toPoint();
        // For a drag by (-150, 308) this leaves (-150, 300) to go, so each of the ten moves is 15
        // px left and 30 px down. The step is multiplied before the division, so the tenth move
        // lands exactly on `to`.
        const QPoint started = from + QPoint(0, 8);
        QTest::mousePress(&scene.window, Qt::LeftButton, {}, from);
        QTest::mouseMove(&scene.window, started);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&scene.window, started + (to - started) * step / 10);
        QTest::mouseRelease(&scene.window, Qt::LeftButton, {}, to);
        movra::test::QuickScene::spinFrame();
    }
};

TEST(RootViewTest, TheLogButtonIsANarrowTabOnTheRightEdgeThatATapOpens)
{
    for (const auto &size : movra::test::kSceneWindowSizes) {
        SCOPED_TRACE(size.name);
        LogButtonScene s(size.size);
        ASSERT_TRUE(s.button);
        // The signal belongs to the QML type and QQuickItem has no such member, so it is looked up
        // by name.
        QSignalSpy tapped(s.button.get(), SIGNAL(tapped()));
        const QRectF rect = s.rect();
        // Inside the side margin of the pages (the write step's switches
        // end 23 px from the edge at 400 px), flush with the edge.
        EXPECT_EQ(rect.right(), size.size.width());
        // With a margin of 23 px at a width of 400, a tab of 12 px still leaves 11 px free beside
        // the switches.
        EXPECT_LE(rect.width(), 12);
        EXPECT_GE(rect.top(), 0);
        EXPECT_LE(rect.bottom(), size.size.height());
        s.scene.tap(QStringLiteral("logButton"));
        EXPECT_EQ(tapped.count(), 1);
    }
}

TEST(RootViewTest, TheLogButtonDragsAlongTheEdgeOnlyAndKeepsItsPlaceOnResize)
{
    LogButtonScene s({400, 800});
    ASSERT_TRUE(s.button);
    QSignalSpy tapped(s.button.get(), SIGNAL(tapped()));
    const QRectF before = s.rect();

    // Of the 308 px down, 8 only start the drag, so the top should move by 300. The 150 px to the
    // left must have no effect.
    s.drag(before.center().toPoint() + QPoint(-150, 308));
    const QRectF moved = s.rect();
    EXPECT_EQ(moved.right(), 400) << "stays on the edge";
    EXPECT_NEAR(moved.top() - before.top(), 300, 2);
    EXPECT_EQ(tapped.count(), 0) << "a drag is no tap";

    // Same share of the room along the edge after a resize.
    const double share = moved.top() / (800 - moved.height());
    s.scene.resize({800, 1280});
    s.scene.waitForFrame();
    const QRectF resized = s.rect();
    EXPECT_EQ(resized.right(), 800);
    EXPECT_NEAR(resized.top() / (1280 - resized.height()), share, 0.01);

    // Dragged to the window's last row, it stops at the bottom instead of
    // following the pointer half out of the window.
    s.drag({int(resized.center().x()), 1279});
    // The last pixel row is 1279, but bottom() of a QRectF is top plus height, so a button flush
    // with the edge ends at 1280.
    EXPECT_EQ(s.rect().bottom(), 1280);
    s.scene.tap(QStringLiteral("logButton"));
    // The spy has counted since the start of the test, so 1 also means that neither drag was taken
    // for a tap.
    EXPECT_EQ(tapped.count(), 1);
}

TEST(RootViewTest, TheLogViewerIsAPageOfTheRootNavigatorInDevelopBuildsOnly)
{
    const QString path = QString::fromLatin1(router::kLogViewerLocation);
    core::AppLogCollector collector;
    // The registration is static and keeps pointing at this local collector, so it has to be
    // cleared, as done below, before the test ends.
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
    // Popping the viewer uncovers the shell at the location where the router started.
    EXPECT_EQ(router->currentMatchedLocation(), QStringLiteral("/wordbook"));

    // Product builds: no collector, no page, no route.
    LogViewerPage::registerFor(nullptr);
    EXPECT_FALSE(router::FeaturePages::find(path));
    auto product = router::createAppRouter({});
    // With no page registered and no route in the table, open() has to leave the stack as it is:
    // the shell alone.
    LogViewerPage::open(*product);
    EXPECT_EQ(product->rootPageKeys().size(), 1);
}

} // namespace
} // namespace movra::app

#include "root_view_test.moc"
