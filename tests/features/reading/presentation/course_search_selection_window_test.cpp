// The course search and the course selection in the application's router
// against the in-process stand-in: the search's skeleton, hits, empty and
// error views; the selection's failed first load and its retry, the
// catalogue levels, the outside-reading grid, the shelf and its delete
// dialog. Screenshots at the three window sizes go
// to the build folder's screenshots/ when the platform can draw.

#include "features/reading/data/repositories/reading_repository.h"

#include "tests/features/reading/presentation/reading_window_fixture.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace movra::features::reading {
namespace {

constexpr const char *kSearch = "read-book-info/findReadBook";
constexpr const char *kShelfList = "read-book-info/loadUserReadingList";
constexpr const char *kCatalogue = "read-book-info/getReadBookStageAll";

class CourseWindowTest : public reading_test::ReadingWindowFixture
{
protected:
    void SetUp() override
    {
        ReadingWindowFixture::SetUp();
        login();
    }
    std::size_t visibleCount(const QString &name)
    {
        std::size_t count = 0;
        for (QQuickItem *item : scene.findAll(name))
            count += item->isVisible() ? 1 : 0;
        return count;
    }
    bool visible(const QString &name) { return visibleCount(name) > 0; }
    std::vector<QString> visibleTexts(const QString &name)
    {
        std::vector<QString> texts;
        for (QQuickItem *item : scene.findAll(name)) {
            if (item->isVisible())
                texts.push_back(item->property("text").toString());
        }
        return texts;
    }
};

TEST_F(CourseWindowTest, TheSearchShowsItsSkeletonHitsEmptyViewAndErrorWithRetry)
{
    router().go(QStringLiteral("/reading"));
    router().open(QStringLiteral("/reading/search-course"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("searchCourseField")));
    // Before anything is typed: "暂无数据", and the field has the focus.
    ASSERT_TRUE(movra::test::runUntil([&] { return visible(QStringLiteral("searchCourseEmpty")); }));
    EXPECT_TRUE(scene.find(QStringLiteral("searchCourseField"))->hasActiveFocus());

    rule({{"path", kSearch}, {"hold", "search"}, {"times", 1}});
    scene.type(QStringLiteral("searchCourseField"), QStringLiteral("the"));
    ASSERT_TRUE(movra::test::runUntil([&] { return visible(QStringLiteral("searchCourseSkeleton")); }, 10'000));
    shoot(QStringLiteral("course-search-skeleton"));
    server->release("search");
    ASSERT_TRUE(movra::test::runUntil([&] { return visibleCount(QStringLiteral("courseBookItem")) > 0; }, 10'000));
    // One request for the three letters, with the text as typed.
    EXPECT_EQ(askedCount(kSearch), 1u);
    EXPECT_TRUE(visible(QStringLiteral("searchCategoryBar")));
    shoot(QStringLiteral("course-search-hits"));

    scene.type(QStringLiteral("searchCourseField"), QStringLiteral("zzz"));
    ASSERT_TRUE(movra::test::runUntil([&] { return visible(QStringLiteral("searchCourseEmpty")); }, 10'000));
    shoot(QStringLiteral("course-search-empty"));

    // A failure without results shows the error; its retry searches again.
    rule({{"path", kSearch}, {"status", 500}, {"times", 1}});
    scene.type(QStringLiteral("searchCourseField"), QStringLiteral("q"));
    ASSERT_TRUE(movra::test::runUntil([&] { return visible(QStringLiteral("searchCourseError")); }, 10'000));
    shoot(QStringLiteral("course-search-error"));
    const std::size_t before = askedCount(kSearch);
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("retryButton"), 0, [&] { return askedCount(kSearch) > before; }));
    ASSERT_TRUE(movra::test::runUntil([&] { return visible(QStringLiteral("searchCourseEmpty")); }, 10'000));
}

TEST_F(CourseWindowTest, TheSelectionShowsItsLevelsOutsideGridShelfAndDeleteDialog)
{
    auto &reading = *app.read(readingRepositoryProvider);
    movra::test::await(reading.addUserReadBookshelf(2, 2001));
    movra::test::await(reading.addUserReadBookshelf(2, 2004));

    // A failed first load: the error view, which stays through its retry.
    rule({{"path", kCatalogue}, {"status", 500}, {"times", 1}});
    router().go(QStringLiteral("/reading"));
    router().open(QStringLiteral("/reading/select-course?courseOrShelf=1"));
    ASSERT_TRUE(movra::test::runUntil([&] { return visible(QStringLiteral("appErrorState")); }, 15'000));
    rule({{"path", kCatalogue}, {"hold", "catalogue"}, {"times", 1}});
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("retryButton"), 0,
                               [&] { return server->waitingAtHolds()["catalogue"] == 1; }));
    EXPECT_TRUE(visible(QStringLiteral("appErrorState")));
    EXPECT_EQ(scene.textOf(QStringLiteral("retryLabel")), QStringLiteral("重试中…"));
    server->release("catalogue");
    ASSERT_TRUE(movra::test::runUntil([&] { return visibleCount(QStringLiteral("courseLeftName")) > 0; }, 15'000));
    ASSERT_TRUE(movra::test::runUntil([&] { return visibleCount(QStringLiteral("outsideBookItem")) > 0; }, 15'000));
    EXPECT_EQ(visibleTexts(QStringLiteral("courseLeftName")).front(), QStringLiteral("L1 启蒙"));
    EXPECT_TRUE(visible(QStringLiteral("selectCourseSearch")));
    shoot(QStringLiteral("course-select-levels"));

    // Another first-level entry shows its own outside-reading books.
    QQuickItem *second = nullptr;
    for (QQuickItem *name : scene.findAll(QStringLiteral("courseLeftName"))) {
        if (name->property("text").toString() == QStringLiteral("L2 进阶"))
            second = name;
    }
    ASSERT_NE(second, nullptr);
    const QPointF centre = second->mapToScene(QPointF(second->width() / 2, second->height() / 2));
    QTest::mouseClick(&scene.window, Qt::LeftButton, {}, centre.toPoint());
    ASSERT_TRUE(movra::test::runUntil([&] {
        const auto names = visibleTexts(QStringLiteral("courseBookName"));
        return !names.empty() && names.front() == QStringLiteral("The Brave Little Boat");
    }));
    shoot(QStringLiteral("course-select-outside"));

    // The shelf, from "书架"; the search action is gone there.
    const std::size_t shelfAsks = askedCount(kShelfList);
    QQuickItem *page = scene.find(QStringLiteral("selectCoursePage"));
    ASSERT_NE(page, nullptr);
    QMetaObject::invokeMethod(page->property("model").value<QObject *>(), "changeCourseOrShelf", Q_ARG(int, 2));
    ASSERT_TRUE(movra::test::runUntil([&] { return visibleCount(QStringLiteral("shelfBookItem")) == 2; }, 10'000));
    EXPECT_EQ(askedCount(kShelfList), shelfAsks + 1);
    EXPECT_FALSE(visible(QStringLiteral("selectCourseSearch")));
    shoot(QStringLiteral("course-select-shelf"));

    // Delete: dismissed keeps the entry, confirmed removes it on the server.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("shelfDelete"), 0,
                               [&] { return !scene.findAll(QStringLiteral("confirmPopupDialog")).empty(); }));
    EXPECT_EQ(scene.textOf(QStringLiteral("confirmPopupMessage")), QStringLiteral("确认要删除吗？"));
    shoot(QStringLiteral("course-select-dialog"));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("confirmPopupCancel"), 0,
                               [&] { return scene.findAll(QStringLiteral("confirmPopupDialog")).empty(); }));
    EXPECT_EQ(visibleCount(QStringLiteral("shelfBookItem")), 2u);
    EXPECT_EQ(askedCount("read-book-info/deleteUserBookshelf"), 0u);
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("shelfDelete"), 0,
                               [&] { return !scene.findAll(QStringLiteral("confirmPopupDialog")).empty(); }));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("confirmPopupConfirm"), 0,
                               [&] { return visibleCount(QStringLiteral("shelfBookItem")) == 1; }));
    EXPECT_EQ(askedCount("read-book-info/deleteUserBookshelf"), 1u);

    // A failed shelf load with an empty shelf shows its message and retry.
    rule({{"path", kShelfList}, {"status", 500}, {"times", 1}});
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("shelfDelete"), 0,
                               [&] { return !scene.findAll(QStringLiteral("confirmPopupDialog")).empty(); }));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("confirmPopupConfirm"), 0,
                               [&] { return visibleCount(QStringLiteral("shelfBookItem")) == 0; }));
    QMetaObject::invokeMethod(page->property("model").value<QObject *>(), "reload");
    ASSERT_TRUE(movra::test::runUntil([&] { return visible(QStringLiteral("selectCourseTabError")); }, 10'000));
}

} // namespace
} // namespace movra::features::reading
