#include "platform/router/router_presenter.h"
#include "platform/router/router_qml.h"
#include "tests/support/test_support.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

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
        page = writeQml("Page.qml", "import QtQuick\nRectangle { property string name; objectName: name }\n");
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
        view = presenter->createView(window.contentItem(), false);
        ASSERT_NE(view, nullptr);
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
    auto *item = qobject_cast<RoutePageItem *>(topItem());
    ASSERT_NE(item, nullptr);
    QObject *content = item->childItems().front();
    EXPECT_EQ(RoutePageItem::of(content), item);
    EXPECT_EQ(item->router(), router.get());
    EXPECT_EQ(item->routeName(), "/a");
}

} // namespace
} // namespace movra::platform
