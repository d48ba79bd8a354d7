// The reading tab in the application's router against the in-process
// stand-in: signed out its login view, and every tap that needs an account
// prompts for one; signed in the hero (its description's markup drawn
// without a fetch), the modules with their panels, and a textbook panel
// whose grade has no books keeping its toolbar. Screenshots at the three
// window sizes go to the build folder's screenshots/ when the platform can
// draw.

#include "features/reading/presentation/reading_tab_view_model.h"

#include "features/reading/data/stores/reading_storage.h"

#include "tests/features/reading/presentation/reading_window_fixture.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace movra::features::reading {
namespace {

using platform::Json;

constexpr const char *kHome = "read-book-info/getReadHomeInfo";
constexpr const char *kTextbooks = "read-book-info/loadBookGradeList";
constexpr const char *kUserHome = "read-book-info/loadUserHomeReading";

class ReadingTabWindowTest : public reading_test::ReadingWindowFixture
{
protected:
    bool askedAnyReading() const
    {
        for (const auto &call : server->calls()) {
            if (call.path.rfind("read-book-info/", 0) == 0)
                return true;
        }
        return false;
    }
    ReadingTabViewModel *model()
    {
        QQuickItem *page = scene.find(QStringLiteral("readingTabPage"));
        return page ? qobject_cast<ReadingTabViewModel *>(page->property("model").value<QObject *>()) : nullptr;
    }
    QVariantMap shownState()
    {
        ReadingTabViewModel *tab = model();
        return tab ? tab->state().value.toMap() : QVariantMap{};
    }
    // The items of that name outside the skeleton (which may still be fading out).
    std::vector<QQuickItem *> shownItems(const QString &name)
    {
        std::vector<QQuickItem *> items;
        for (QQuickItem *item : scene.findAll(name)) {
            bool inSkeleton = false;
            for (QQuickItem *up = item; up && !inSkeleton; up = up->parentItem())
                inSkeleton = up->objectName() == QLatin1String("readingSkeleton");
            if (!inSkeleton)
                items.push_back(item);
        }
        return items;
    }
    bool visible(const QString &name)
    {
        for (QQuickItem *item : shownItems(name)) {
            if (item->isVisible())
                return true;
        }
        return false;
    }
    std::size_t visibleCount(const QString &name)
    {
        std::size_t count = 0;
        for (QQuickItem *item : shownItems(name))
            count += item->isVisible() ? 1 : 0;
        return count;
    }
    // Opens the tab and waits for its books.
    void openWithBooks()
    {
        router().go(QStringLiteral("/reading"));
        ASSERT_TRUE(movra::test::runUntil([&] { return visibleCount(QStringLiteral("readingBookItem")) > 0; }, 15'000));
    }
    void dismissPrompt()
    {
        ASSERT_TRUE(scene.tapUntil(QStringLiteral("confirmPopupCancel"), 0,
                                   [&] { return scene.findAll(QStringLiteral("confirmPopupDialog")).empty(); }));
    }
    // The options of the sheet of that name (a closed one may linger until deleted).
    std::vector<QQuickItem *> optionsOf(const QString &sheet)
    {
        std::vector<QQuickItem *> options;
        for (QQuickItem *option : scene.findAll(QStringLiteral("readingGradeOption"))) {
            bool inSheet = false;
            for (QQuickItem *up = option; up && !inSheet; up = up->parentItem())
                inSheet = up->objectName() == sheet;
            if (inSheet)
                options.push_back(option);
        }
        return options;
    }
    std::vector<QString> highlightedOptions(const QString &sheet)
    {
        std::vector<QString> labels;
        for (QQuickItem *option : optionsOf(sheet)) {
            if (option->property("highlighted").toBool())
                labels.push_back(option->property("label").toString());
        }
        return labels;
    }
    void tapOption(const QString &sheet, std::size_t index, const QString &label)
    {
        const auto options = optionsOf(sheet);
        ASSERT_LT(index, options.size());
        const QPointF centre = options[index]->mapToScene(QPointF(options[index]->width() / 2, options[index]->height() / 2));
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, centre.toPoint());
        ASSERT_TRUE(movra::test::runUntil([&] { return highlightedOptions(sheet) == std::vector<QString>{label}; }));
    }
    bool sheetOpen(const QString &name) { return scene.find(name) != nullptr; }
    void openSheet(const QString &button, const QString &sheet)
    {
        ASSERT_TRUE(scene.tapUntil(button, 0, [&] { return sheetOpen(sheet); }));
        ASSERT_TRUE(movra::test::runUntil([&] { return !optionsOf(sheet).empty(); }));
    }
    // A tap on the barrier, above the sheet's panel.
    void tapBeside(const QString &sheet)
    {
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, QPoint(scene.window.width() / 2, 10));
        ASSERT_TRUE(movra::test::runUntil([&] { return !sheetOpen(sheet); }));
    }
    // Presses the sheet's panel near its top and drags it down by half the window.
    void dragDown(const QString &panelName)
    {
        QQuickItem *panel = scene.find(panelName);
        ASSERT_NE(panel, nullptr);
        const QPoint start = panel->mapToScene(QPointF(panel->width() / 2, 8)).toPoint();
        QTest::mousePress(&scene.window, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&scene.window, start + QPoint(0, step * scene.window.height() / 20));
        QTest::mouseRelease(&scene.window, Qt::LeftButton, {}, start + QPoint(0, scene.window.height() / 2));
    }
};

TEST_F(ReadingTabWindowTest, SignedOutTheTabAsksForALoginAndEveryTapPromptsOne)
{
    router().go(QStringLiteral("/reading"));
    ASSERT_TRUE(movra::test::runUntil([&] { return visible(QStringLiteral("readingSignedOut")); }));
    EXPECT_FALSE(visible(QStringLiteral("readingContent")));
    shoot(QStringLiteral("reading-signed-out"));

    for (const char *target : {"readingSearch", "readingShelfButton"}) {
        SCOPED_TRACE(target);
        ASSERT_TRUE(scene.tapUntil(QString::fromLatin1(target), 0,
                                   [&] { return !scene.findAll(QStringLiteral("confirmPopupDialog")).empty(); }));
        EXPECT_EQ(scene.textOf(QStringLiteral("confirmPopupTitle")), QStringLiteral("登录提示"));
        dismissPrompt();
        EXPECT_EQ(router().currentMatchedLocation(), QStringLiteral("/reading"));
    }
    // A hero tap prompts too (the view has no hero signed out; its model call does).
    QQuickItem *page = scene.find(QStringLiteral("readingTabPage"));
    ASSERT_NE(page, nullptr);
    QObject *actions = page->property("actions").value<QObject *>();
    ASSERT_NE(actions, nullptr);
    QMetaObject::invokeMethod(actions, "openHero", Q_ARG(int, 1));
    ASSERT_TRUE(movra::test::runUntil([&] { return !scene.findAll(QStringLiteral("confirmPopupDialog")).empty(); }));
    dismissPrompt();
    EXPECT_FALSE(askedAnyReading()) << "signed out nothing is sent";
}

TEST_F(ReadingTabWindowTest, SignedInTheHeroAndEachModuleShowTheirPanels)
{
    login();
    // The skeleton while the home is held.
    rule({{"path", kHome}, {"hold", "home"}, {"times", 1}});
    router().go(QStringLiteral("/reading"));
    ASSERT_TRUE(movra::test::runUntil([&] { return scene.find(QStringLiteral("readingSkeleton")); }, 10'000));
    shoot(QStringLiteral("reading-skeleton"));
    server->release("home");
    ASSERT_TRUE(movra::test::runUntil([&] { return visibleCount(QStringLiteral("readingBookItem")) > 0; }, 15'000));
    ASSERT_TRUE(movra::test::runUntil([&] { return scene.findAll(QStringLiteral("readingSkeleton")).empty(); }));

    // Hero types 1 and 3 become cards; the description keeps its bold text
    // but neither its picture, link nor script, and no picture is fetched for it.
    std::vector<QString> titles;
    for (QQuickItem *title : shownItems(QStringLiteral("readingHeroTitle")))
        titles.push_back(title->property("text").toString());
    EXPECT_EQ(titles, (std::vector<QString>{QStringLiteral("拍照读课本"), QStringLiteral("课程中心")}));
    const QString description = shownItems(QStringLiteral("readingHeroDescription")).front()->property("text").toString();
    EXPECT_TRUE(description.contains(QStringLiteral("跟读")));
    EXPECT_TRUE(description.contains(QStringLiteral("<b>")) || description.contains(QStringLiteral("font-weight")));
    for (const char *dropped : {"<img", "<script", "href", "cover_101"})
        EXPECT_FALSE(description.contains(QString::fromLatin1(dropped))) << dropped;
    EXPECT_EQ(askedCount("static/image/cover_101.png"), 0u);

    // Module 0: the toolbar with the default kind and grade.
    EXPECT_EQ(visibleCount(QStringLiteral("readingModuleCard")), 4u);
    EXPECT_TRUE(visible(QStringLiteral("readingTextbookToolbar")));
    EXPECT_FALSE(visible(QStringLiteral("readingFilterChips")));
    EXPECT_EQ(scene.textOf(QStringLiteral("readingGradeButton")), QStringLiteral("三年级 ▼"));
    shoot(QStringLiteral("reading-module-0"));

    // Each other module: its stages' chips when it has more than one, no toolbar.
    for (int index : {1, 2, 3}) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(scene.tapUntil(QStringLiteral("readingModuleCard"), static_cast<std::size_t>(index), [&] {
            return shownState().value(QStringLiteral("activeModuleIndex")).toInt() == index
                   && model()->books().hasValue;
        }, 15'000));
        ASSERT_TRUE(movra::test::runUntil([&] { return !visible(QStringLiteral("readingTextbookToolbar")); }));
        const int stages = shownState().value(QStringLiteral("stages")).toList().size();
        EXPECT_EQ(visible(QStringLiteral("readingFilterChips")), stages > 1);
        if (stages > 1) {
            ASSERT_TRUE(movra::test::runUntil([&] { return visibleCount(QStringLiteral("readingFilterChip")) > 1; }));
            ASSERT_TRUE(scene.tapUntil(QStringLiteral("readingFilterChip"), 1, [&] {
                return shownState().value(QStringLiteral("menuIndex")).toInt() == 1;
            }));
        }
        shoot(QStringLiteral("reading-module-%1").arg(index));
    }
}

TEST_F(ReadingTabWindowTest, ATextbookGradeWithoutBooksKeepsTheToolbarToChangeItBack)
{
    login();
    rule({{"path", kTextbooks}, {"times", 1}, {"data", {{"id", nullptr}, {"sefBookList", Json::array()}}}});
    rule({{"path", kUserHome},
          {"data", {{"kindList", Json::array()}, {"more", nullptr}, {"userReadList", Json::array()}}}});
    router().go(QStringLiteral("/reading"));
    ASSERT_TRUE(movra::test::runUntil([&] {
        ReadingTabViewModel *tab = model();
        return tab && tab->books().hasValue && visible(QStringLiteral("readingModuleCard"));
    }, 15'000));
    ASSERT_EQ(shownState().value(QStringLiteral("shelfCount")).toInt(), 0);
    EXPECT_EQ(visibleCount(QStringLiteral("readingBookItem")), 0u);
    EXPECT_TRUE(visible(QStringLiteral("readingTextbookToolbar")));
    EXPECT_TRUE(visible(QStringLiteral("readingGradeButton")));
    shoot(QStringLiteral("reading-module-0-empty"));
}

TEST_F(ReadingTabWindowTest, TheSheetsKeepADismissedCursorAndCommitOnlyAfterClosing)
{
    login();
    openWithBooks();
    ASSERT_TRUE(movra::test::runUntil([&] { return scene.findAll(QStringLiteral("readingSkeleton")).empty(); }));

    // The grade sheet: the defaults' third option of the first group only.
    openSheet(QStringLiteral("readingGradeButton"), QStringLiteral("gradeSelectSheet"));
    const QString grades = QStringLiteral("gradeSelectSheet");
    const QString kinds = QStringLiteral("gradeBookSheet");
    EXPECT_EQ(highlightedOptions(grades), std::vector<QString>{QStringLiteral("三年级")});
    shoot(QStringLiteral("reading-grade-sheet"));
    // A tap moves the cursor live; a dismissal keeps it and commits nothing.
    tapOption(grades, 4, QStringLiteral("五年级"));
    tapBeside(QStringLiteral("gradeSelectSheet"));
    movra::test::processPending();
    EXPECT_EQ(scene.textOf(QStringLiteral("readingGradeButton")), QStringLiteral("三年级 ▼"));
    EXPECT_NE(ReadingStorage::gradeText(), std::optional<QString>(QStringLiteral("5")));
    openSheet(QStringLiteral("readingGradeButton"), QStringLiteral("gradeSelectSheet"));
    EXPECT_EQ(highlightedOptions(grades), std::vector<QString>{QStringLiteral("五年级")});
    // A drag down dismisses it too, committing nothing.
    dragDown(QStringLiteral("readingGradeSheet"));
    ASSERT_TRUE(movra::test::runUntil([&] { return !sheetOpen(grades); }));
    EXPECT_EQ(scene.textOf(QStringLiteral("readingGradeButton")), QStringLiteral("三年级 ▼"));
    openSheet(QStringLiteral("readingGradeButton"), QStringLiteral("gradeSelectSheet"));
    EXPECT_EQ(highlightedOptions(grades), std::vector<QString>{QStringLiteral("五年级")});
    // "选择" closes the sheet, then the grade is stored and shown.
    const std::size_t textbooksBefore = askedCount("read-book-info/loadBookKindByGrade");
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("readingGradeConfirm"), 0,
                               [&] { return !sheetOpen(QStringLiteral("gradeSelectSheet")); }));
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return scene.textOf(QStringLiteral("readingGradeButton")) == QStringLiteral("五年级 ▼"); }, 10'000));
    EXPECT_EQ(ReadingStorage::gradeText(), std::optional<QString>(QStringLiteral("5")));
    EXPECT_GT(askedCount("read-book-info/loadBookKindByGrade"), textbooksBefore);

    // The textbook sheet: nothing highlighted at first; a chosen kind is committed.
    ASSERT_TRUE(movra::test::runUntil([&] { return model()->books().hasValue; }, 10'000));
    openSheet(QStringLiteral("readingGradeBookButton"), QStringLiteral("gradeBookSheet"));
    EXPECT_TRUE(highlightedOptions(kinds).empty());
    shoot(QStringLiteral("reading-grade-book-sheet"));
    const QString kind = optionsOf(kinds).at(1)->property("label").toString();
    tapOption(kinds, 1, kind);
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("readingGradeConfirm"), 0,
                               [&] { return !sheetOpen(QStringLiteral("gradeBookSheet")); }));
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return shownState().value(QStringLiteral("currentGradeBook")).toString() == kind; }, 10'000));
    EXPECT_TRUE(ReadingStorage::gradeBook().has_value());
}

} // namespace
} // namespace movra::features::reading
