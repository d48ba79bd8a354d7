/*
 * Checks which QML sources PagePreload collects from page descriptors, and that it loads them into
 * the engine's cache without creating the pages. The first test needs no engine, as it compares
 * only the collected list; the second loads real files from a temporary folder.
 */
#include "platform/router/page_preload.h"
#include "platform/router/router_presenter.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::platform {
namespace {

TEST(PagePreloadTest, LoadsTheViewThenEachPagesHostComponentAndUrlPropertiesOnce)
{
    const QUrl shell(QStringLiteral("qrc:/Shell.qml"));
    const QUrl tab(QStringLiteral("qrc:/Tab.qml"));
    const QUrl accessory(QStringLiteral("qrc:/Home.qml"));
    const QUrl frame(QStringLiteral("qrc:/Frame.qml"));
    const QList<PageDescriptor> pages{
        {shell, {}, {}, {}},
        // A text that looks like an address is no component to load.
        {tab,
         {{"title", QStringLiteral("qrc:/Title.qml")}, {"accessory", accessory}, {"none", QUrl()}},
         frame,
         {{"inner", accessory}}},
        {shell, {}, {}, {}},
    };
    // The type decides, not the text: the title is a QString and is left out, as is the empty
    // QUrl. The accessory stands in two property maps and the shell on two pages, yet each is
    // listed once.
    EXPECT_EQ(PagePreload::sourcesOf(pages), (QList<QUrl>{RouterPresenter::viewSource(), shell, frame, accessory, tab}));
}

TEST(PagePreloadTest, PagesLoadWithoutBeingMadeAndAMissingFileEndsTheLoadToo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file is closed, and so flushed, when the lambda returns, before the engine reads it.
    const auto write = [&dir](const char *name, const char *text) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return QUrl::fromLocalFile(file.fileName());
    };
    write("Part.qml", "import QtQuick\nItem {}\n");
    const QUrl page = write("Page.qml", "import QtQuick\nItem { Part {} }\n");
    const QUrl missing = QUrl::fromLocalFile(dir.filePath(QStringLiteral("Missing.qml")));

    QQmlEngine engine;
    PagePreload preload(engine, {{page, {{"accessory", missing}}, {}, {}}});
    ASSERT_TRUE(test::runUntil([&preload] { return preload.isDone(); }));

    // An asynchronous component is normally still loading right after construction. Being ready
    // without a turn of the event loop shows that the page came from the cache.
    QQmlComponent made(&engine, page, QQmlComponent::Asynchronous);
    EXPECT_TRUE(made.isReady()) << made.errorString().toStdString();
    QQmlComponent failed(&engine, missing, QQmlComponent::Asynchronous);
    EXPECT_TRUE(failed.isError());
}

} // namespace
} // namespace movra::platform
