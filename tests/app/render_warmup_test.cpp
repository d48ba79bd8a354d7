/*
 * Tests the warm-up that draws sample items before the start goes on. prepare() adds one hidden
 * item to the window's content; run() shows it for a frame, removes it and calls the continuation,
 * or goes on at once where no frame is drawn. The tests find the samples as the last child of the
 * content item, so that lookup has to come before another item is added. The last test compares
 * the sample fonts with the fonts of real views built from QML snippets, once for each window
 * size.
 */
#include "app/render_warmup.h"

#include "platform/async/clock.h"
#include "shared/widgets/shared_widgets_qml.h"
#include "tests/support/quick_scene.h"
#include "tests/support/test_support.h"

#include <QFont>
#include <QJSValue>
#include <QQmlComponent>
#include <QQuickItem>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace movra::app {
namespace {

// Counts direct children only, so a whole tree of samples adds just one.
qsizetype itemsIn(const QQuickWindow &window) { return window.contentItem()->childItems().size(); }

TEST(RenderWarmupTest, AViewThatDrawsNoFramesGoesOnAtOnceAndDropsItsPreparedSamples)
{
    // This test does not show the window, so run() must call the continuation before it returns.
    // The prepared case also checks that the count falls from before + 1 back to before.
    for (const bool prepared : {false, true}) {
        SCOPED_TRACE(prepared ? "prepared" : "not prepared");
        test::QuickScene scene;
        const qsizetype before = itemsIn(scene.window);
        RenderWarmup warmup(scene.engine, scene.window);
        if (prepared) {
            warmup.prepare();
            ASSERT_EQ(itemsIn(scene.window), before + 1);
            EXPECT_FALSE(scene.window.contentItem()->childItems().last()->isVisible());
        }
        int ran = 0;
        warmup.run([&] { ++ran; });
        EXPECT_EQ(ran, 1);
        EXPECT_EQ(itemsIn(scene.window), before);
    }
}

TEST(RenderWarmupTest, TheSamplesMadeBeforeTheFirstFrameShowOutsideTheWindowForOneFrameAndTheStartGoesOnOnce)
{
    test::QuickScene scene;
    scene.resize({1280, 720});
    const qsizetype before = itemsIn(scene.window);
    RenderWarmup warmup(scene.engine, scene.window);
    warmup.prepare();
    ASSERT_EQ(itemsIn(scene.window), before + 1);
    // The pointer is good only until the samples are dropped, so it is not used after the wait for
    // `ran` below.
    QQuickItem *samples = scene.window.contentItem()->childItems().last();
    EXPECT_FALSE(samples->isVisible());
    scene.window.show();
    ASSERT_TRUE(scene.waitForFrame());
    int ran = 0;
    warmup.run([&] { ++ran; });

    ASSERT_EQ(itemsIn(scene.window), before + 1);
    EXPECT_TRUE(samples->isVisible());
    EXPECT_GT(samples->childItems().size(), 1);
    // childrenRect() is in the samples' own coordinates and is mapped to the scene first. A right
    // edge at or below 0 means that all of it lies left of the window, although the item is
    // visible.
    EXPECT_LE(samples->mapRectToScene(samples->childrenRect()).right(), 0);
    EXPECT_EQ(ran, 0);

    ASSERT_TRUE(test::runUntil([&] { return ran > 0; }));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(itemsIn(scene.window), before);
    // A second start does not draw them again.
    warmup.run([&] { ++ran; });
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(itemsIn(scene.window), before);
}

TEST(RenderWarmupTest, AFrameThatNeverComesHoldsTheStartNoLongerThanTheLongestWait)
{
    test::QuickScene scene;
    scene.window.show();
    ASSERT_TRUE(scene.waitForFrame());
    platform::FakeClock clock;
    // Set before the warm-up is made, so its wait is measured on the fake clock. Locals go in
    // reverse order, so the warm-up also ends before the clock does.
    platform::ScopedClock useClock{clock};
    RenderWarmup warmup(scene.engine, scene.window);
    int ran = 0;
    // No event is handled, so the frame cannot come.
    warmup.run([&] { ++ran; });
    // One millisecond short of the limit nothing may run; the next one reaches kLongestWait
    // exactly, and that is enough.
    clock.advance(RenderWarmup::kLongestWait - platform::Millis(1));
    EXPECT_EQ(ran, 0);
    clock.advance(platform::Millis(1));
    EXPECT_EQ(ran, 1);
    ASSERT_TRUE(scene.waitForFrame()); // the frame it gave up on comes late
    EXPECT_EQ(ran, 1);
}

// The samples item holds its fonts in a QML property as a JavaScript array, so the value is
// unpacked from QJSValue to a variant list. A missing property gives an empty list, and then no
// shown text finds its match.
std::vector<QFont> warmupFonts(const QQuickItem &samples)
{
    std::vector<QFont> fonts;
    for (const QVariant &font : samples.property("fonts").value<QJSValue>().toVariant().toList())
        fonts.push_back(font.value<QFont>());
    return fonts;
}

// The fonts of the shown texts in the item tree (a repeater's rows are
// children of items, not of objects).
void collectTextFonts(const QQuickItem &item, std::vector<QFont> &fonts)
{
    for (QQuickItem *child : item.childItems()) {
        // The class is asked for by name because QQuickText is private to Qt Quick. isVisible() is
        // also false for a text inside a hidden parent, so such texts are left out too.
        if (child->inherits("QQuickText") && child->isVisible() && !child->property("text").toString().isEmpty())
            fonts.push_back(child->property("font").value<QFont>());
        collectTextFonts(*child, fonts);
    }
}

// The fonts of the shown texts of the views the first screen may show.
std::vector<QFont> firstScreenFonts(test::QuickScene &scene, std::vector<std::unique_ptr<QObject>> &views)
{
    const QString probes[] = {
        QStringLiteral("import Movra.Router\nAppTabBar { width: 400; currentIndex: 0 }"),
        QStringLiteral("import Movra.Shared.Widgets\nPageLoading { message: \"加载中\" }"),
        QStringLiteral("import Movra.Shared.Widgets\nAppEmptyState { message: \"暂无内容\"; actionText: \"去看看\";"
                       " action: function() {} }"),
        QStringLiteral("import Movra.Shared.Widgets\nAppErrorState { message: \"加载失败\"; retryAction: function() {} }"),
    };
    std::vector<QFont> fonts;
    for (const QString &qml : probes) {
        QQmlComponent component(&scene.engine);
        component.setData(("import QtQuick\n" + qml).toUtf8(), QUrl(QStringLiteral("qrc:/first_screen_probe.qml")));
        auto *view = qobject_cast<QQuickItem *>(component.create());
        EXPECT_TRUE(view) << component.errorString().toStdString();
        if (!view)
            continue;
        // The caller's vector owns the view, as setParentItem() sets only the visual parent. The
        // caller declares that vector after the scene, so the views go before the engine and
        // window.
        views.emplace_back(view);
        view->setParentItem(scene.window.contentItem());
        collectTextFonts(*view, fonts);
    }
    return fonts;
}

TEST(RenderWarmupTest, TheSamplesLoadTheFontOfEveryTextOfTheTabBarAndTheLoadingEmptyAndErrorViews)
{
    for (const test::SceneWindowSize &size : test::kSceneWindowSizes) {
        SCOPED_TRACE(size.name);
        test::QuickScene scene;
        shared::registerSharedWidgetsQml(scene.engine);
        scene.resize(size.size);
        RenderWarmup warmup(scene.engine, scene.window);
        warmup.prepare();
        // Read before firstScreenFonts() adds its views, as one of those would then be the last
        // child.
        const std::vector<QFont> loaded = warmupFonts(*scene.window.contentItem()->childItems().last());
        std::vector<std::unique_ptr<QObject>> views;
        const std::vector<QFont> shown = firstScreenFonts(scene, views);
        ASSERT_GE(shown.size(), 9u); // four tab labels, the message and button of each view
        for (const QFont &font : shown) {
            // Only family, pixel size and weight have to agree; other differences between the two
            // fonts are let through.
            const bool found = std::any_of(loaded.begin(), loaded.end(), [&](const QFont &sample) {
                return sample.family() == font.family() && sample.pixelSize() == font.pixelSize()
                       && sample.weight() == font.weight();
            });
            EXPECT_TRUE(found) << font.family().toStdString() << " " << font.pixelSize() << "px weight "
                               << font.weight();
        }
    }
}

} // namespace
} // namespace movra::app
