// The separate web-view windows of QtWebEngine on a real X window.

#include "core/web/qml_web_view_runtime.h"

#include "tests/support/test_support.h"
#include "tests/support/x_display.h"

#include <QJSEngine>
#include <QPointer>
#include <QQmlEngine>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

MOVRA_TEST_PROGRAM_ON_X_DISPLAY()
MOVRA_TEST_PROGRAM_WITH_WEB_ENGINE()

namespace movra::core {
namespace {

TEST(QmlWebViewRuntimeTest, AnOpenWindowOutlivesGarbageCollectionAndGoesWhenClosed)
{
    if (!test::onXDisplay())
        GTEST_SKIP() << "needs the X display of tools/run-tests-in-session.sh (MOVRA_TEST_DISPLAY)";
    QQmlEngine engine;
    QmlWebViewRuntime runtime(engine);
    if (!runtime.isAvailable())
        GTEST_SKIP() << "QtWebEngine is not installed";

    // The blank page loads without a network, so the test depends on the display and QtWebEngine
    // alone.
    ASSERT_TRUE(runtime.openWindow(QStringLiteral("用户服务协议"), QUrl(QStringLiteral("about:blank"))));
    ASSERT_TRUE(runtime.openWindow(QStringLiteral("隐私政策"), QUrl(QStringLiteral("about:blank"))));
    ASSERT_EQ(runtime.openWindows().size(), 2);
    // QPointer turns null when its window is destroyed, so the checks below can tell a deleted
    // window from a living one without reading freed memory.
    const QPointer<QWindow> first = runtime.openWindows().at(0);
    const QPointer<QWindow> second = runtime.openWindows().at(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first.data()));
    EXPECT_EQ(first->title(), QStringLiteral("用户服务协议"));
    EXPECT_EQ(first->size(), QSize(1280, 720));

    // Nothing in QML refers to the windows: a collection must not take them.
    for (int round = 0; round < 3; ++round) {
        // Events are processed after the collection because objects released by the engine may be
        // deleted through the event loop; checking straight away could miss a window that is about
        // to go.
        engine.collectGarbage();
        test::processPending();
    }
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());

    first->close();
    // The deletion may follow close() by some events, so the loop runs until the pointer clears.
    // The other window has to stay listed and visible.
    EXPECT_TRUE(test::runUntil([&] { return first.isNull(); }));
    EXPECT_EQ(runtime.openWindows(), QList<QWindow *>{second.data()});
    EXPECT_TRUE(second->isVisible());
}

} // namespace
} // namespace movra::core
