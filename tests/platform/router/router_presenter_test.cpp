#include "platform/router/router_presenter.h"
#include "platform/router/router_qml.h"
#include "tests/support/test_support.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>

#include <gtest/gtest.h>

namespace movra::platform {
namespace {

// Shows a router in a window and checks what the stacks show.
class RouterPresenterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        page = writeQml("Page.qml", "import QtQuick\nRectangle { property string name; property int presses: 0;"
                                    " property int taps: 0; objectName: name;"
                                    " TapHandler { onTapped: parent.taps++ }"
                                    " MouseArea { anchors.fill: parent;"
                                    " onPressed: (mouse) => { parent.presses++; mouse.accepted = false } } }\n");
        registerRouterQml(engine);
        RouterConfig config;
        for (const char *path : {"/a", "/b", "/c"})
            config.routes.push_back({QString::fromLatin1(path), [this](const RouterState &state) {
                                         return PageDescriptor{page, {{"name", state.path}}, {}, {}};
                                     }});
        config.initialLocation = QStringLiteral("/a");
        router = std::make_shared<Router>(config);
        router->start();
        window.resize(400, 600);
        window.contentItem()->setSize(QSizeF(400, 600));
        presenter = new RouterPresenter(router, engine, window.contentItem());
    }

    void showView(bool animated)
    {
        view = presenter->createView(window.contentItem(), animated);
        ASSERT_NE(view, nullptr);
    }

    bool busy() const { return view->property("busy").toBool(); }
    bool arrived() const { return view->property("arrived").toBool(); }
    bool waitUntilAtRest() const
    {
        return test::runUntil([this] { return !busy() && arrived(); }, 10'000);
    }

    QUrl writeQml(const char *name, const char *text)
    {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return QUrl::fromLocalFile(file.fileName());
    }

    // The page item the stack shows on top.
    QQuickItem *topItem() const { return view->property("currentItem").value<QQuickItem *>(); }
    QString topName() const
    {
        QQuickItem *item = topItem();
        return item && !item->childItems().isEmpty() ? item->childItems().front()->objectName() : QString();
    }

    QTemporaryDir dir;
    QUrl page;
    QQmlEngine engine;
    QQuickWindow window;
    std::shared_ptr<Router> router;
    RouterPresenter *presenter = nullptr;
    QQuickItem *view = nullptr;
};

TEST_F(RouterPresenterTest, TheStackFollowsTheRouterAndMakesEachPageOnce)
{
    showView(false);
    EXPECT_EQ(topName(), "/a");
    QQuickItem *first = topItem();
    EXPECT_EQ(first->width(), 400);
    router->open("/b");
    router->open("/c");
    EXPECT_EQ(topName(), "/c");
    EXPECT_EQ(view->property("depth").toInt(), 3);
    router->pop();
    router->pop();
    EXPECT_EQ(topItem(), first);
    router->replace("/b");
    EXPECT_EQ(topName(), "/b");
    EXPECT_EQ(view->property("depth").toInt(), 1);
    // Items of pages that left the router are deleted once no stack holds them.
    QPointer<QQuickItem> gone = first;
    test::runUntil(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return gone.isNull();
        },
        2000);
    EXPECT_TRUE(gone.isNull());
}

TEST_F(RouterPresenterTest, PagesFindTheirRouteItemThroughTheirContext)
{
    showView(false);
    auto *item = qobject_cast<RoutePageItem *>(topItem());
    ASSERT_NE(item, nullptr);
    QObject *content = item->childItems().front();
    EXPECT_EQ(RoutePageItem::of(content), item);
    EXPECT_EQ(item->router(), router.get());
    EXPECT_EQ(item->routeName(), "/a");
}

// Pushed and popped pages slide; once a slide ends only the top page shows,
// in place, and a popped page leaves the stack (and is deleted).
TEST_F(RouterPresenterTest, AnAnimatedStackShowsOnlyTheTopPageOnceASlideEnds)
{
    // Slides run where the window draws.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    showView(true);
    ASSERT_TRUE(view->setProperty("slideDuration", 50));
    QQuickItem *first = topItem();
    EXPECT_FALSE(busy()); // the first page shows at once

    router->open("/b");
    QQuickItem *second = topItem();
    EXPECT_EQ(topName(), "/b");
    EXPECT_TRUE(busy());
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    // A press while it slides reaches no page; one at rest does.
    QObject *content = second->childItems().front();
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(200, 300));
    EXPECT_EQ(content->property("presses").toInt(), 0);
    ASSERT_TRUE(waitUntilAtRest());
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(200, 300));
    EXPECT_EQ(content->property("presses").toInt(), 1);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->parentItem(), view);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->x(), 0);

    // A change during a slide ends that slide first, also when the page it
    // moved is deleted meanwhile.
    router->open("/c");
    QPointer<QQuickItem> third = topItem();
    router->pop();
    EXPECT_TRUE(busy());
    EXPECT_EQ(topItem(), second);
    EXPECT_EQ(view->property("depth").toInt(), 2);
    EXPECT_TRUE(test::runUntil(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return third.isNull();
        },
        2000));
    ASSERT_TRUE(waitUntilAtRest());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->x(), 0);

    router->pop();
    EXPECT_TRUE(busy());
    EXPECT_TRUE(second->isVisible()); // on its way out
    ASSERT_TRUE(waitUntilAtRest());
    EXPECT_EQ(topItem(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->x(), 0);
    QPointer<QQuickItem> gone = second;
    EXPECT_TRUE(test::runUntil(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return gone.isNull();
        },
        2000));

    // The pages follow the stack's size.
    window.contentItem()->setSize(QSizeF(300, 500));
    EXPECT_EQ(first->width(), 300);
    EXPECT_EQ(first->height(), 500);
}

// Handles one turn of events at a time until `done`, at most 10 s: the turn
// in which a slide ends does not also bring the frame that shows its end.
bool untilOneTurnAtATime(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(10'000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents();
        QThread::usleep(200);
    }
    return true;
}

// A pushed or replaced page takes no press, nor a tap of its tap handlers,
// until it has arrived: not while it slides in, nor once the slide has ended
// before the window has shown it in place (a press that waited in the queue
// while the window was held up); then it takes the next one.
TEST_F(RouterPresenterTest, APageTakesNoPressUntilItHasArrived)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    showView(true);
    ASSERT_TRUE(view->setProperty("slideDuration", 50));
    // The first page shows without a slide.
    ASSERT_FALSE(busy());

    const struct
    {
        const char *name;
        std::function<void()> change;
        const char *shown;
    } cases[] = {
        {"pushed", [this] { router->open("/b"); }, "/b"},
        {"replaced", [this] { router->replace("/c"); }, "/c"},
    };
    const QPoint centre(200, 300);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        ASSERT_EQ(topName(), c.shown);
        QObject *content = topItem()->childItems().front();
        const auto reached = [content] {
            return content->property("presses").toInt() + content->property("taps").toInt();
        };
        EXPECT_FALSE(arrived());
        QTest::mouseClick(&window, Qt::LeftButton, {}, centre);
        EXPECT_EQ(reached(), 0) << "while it slides";

        ASSERT_TRUE(untilOneTurnAtATime([this] { return !busy(); }));
        EXPECT_FALSE(arrived());
        QTest::mouseClick(&window, Qt::LeftButton, {}, centre);
        EXPECT_EQ(reached(), 0) << "slid in, not yet shown in place";

        ASSERT_TRUE(test::runUntil([this] { return arrived(); }, 10'000));
        QTest::mouseClick(&window, Qt::LeftButton, {}, centre);
        EXPECT_EQ(content->property("presses").toInt(), 1);
        EXPECT_EQ(content->property("taps").toInt(), 1);
    }
}

} // namespace
} // namespace movra::platform
