// The reading lessons' views in a window: the settings sheet's taps and
// checked options, the chapter drawer at the end of a page (its width, the
// current row, the taps) and the top bar with the legend. Screenshots of
// each at the three window sizes go to build/screenshots.

#include "features/sentence/reading/presentation/outside_reading_chapter_drawer_model.h"
#include "features/sentence/reading/presentation/reading_lesson_qml.h"
#include "features/sentence/reading/presentation/reading_setting_sheet.h"

#include "tests/shared/widgets/sentences/sentence_views_fixture.h"
#include "tests/support/quick_scene.h"

#include "core/theme/qml_theme.h"
#include "platform/state/container.h"
#include "shared/widgets/shared_widgets_qml.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace movra::features::sentence::reading {
namespace {

using movra::test::runUntil;

// Hosts the views in a real window with the QML types registered. Sheet tests go through
// openSheet, checked and closeSheet, with the results gathered in handed, while the drawer and top
// bar tests load their own QML through place.
class ReadingViewsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both registrations have to come before any QML that imports these modules is loaded.
        shared::registerSharedWidgetsQml(scene.engine);
        registerReadingLessonQml(scene.engine, container);
        // Puts the theme into a known state, so the screenshots do not depend on a skin chosen
        // elsewhere.
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        scene.resize(movra::test::kSceneWindowSizes[0].size);
        scene.window.show();
        scene.attachDialogLayer();
        scene.waitForFrame();
    }

    static QString screenshots() { return QStringLiteral(MOVRA_READING_VIEWS_SCREENSHOT_DIR); }

    // Returns while the sheet is still open, since the task completes only when the sheet closes.
    // The caller keeps it and passes it to closeSheet. Values handed on are appended to handed in
    // tap order.
    movra::test::StartedTask<void> openSheet(const ReadingSettingData &settings, bool isCourse)
    {
        return movra::test::startTask(ReadingSettingSheet::show(
            scene.window.contentItem(), settings, isCourse,
            [this](const ReadingSettingData &data) { handed.push_back(data); }));
    }
    bool checked(const QString &name) const
    {
        // A name that is not found reads as unchecked, so the tests wait for the panel before
        // asking about its options.
        QQuickItem *option = scene.find(name);
        return option && option->property("checked").toBool();
    }
    void closeSheet(movra::test::StartedTask<void> &shown)
    {
        // Escape dismisses the sheet, which lets the pending show task complete. Only then is the
        // panel expected to disappear from the scene.
        QTest::keyClick(&scene.window, Qt::Key_Escape);
        shown.result();
        EXPECT_TRUE(scene.waitGone(QStringLiteral("readingSettingPanel")));
    }

    // `qml` filling the window, with `properties`.
    QQuickItem *place(const QByteArray &qml, const QVariantMap &properties = {})
    {
        // host owns the item and the returned pointer is merely borrowed. A further call to place
        // replaces the item and leaves earlier pointers dangling.
        host = scene.fillWith(qml, properties);
        // Lets a frame pass, so that callers measure items which have been laid out.
        scene.waitForFrame();
        return host.get();
    }

    // Members are destroyed in reverse order: the placed item goes before the scene with its
    // engine, and the engine goes before the container its types were registered with. Keep this
    // order.
    platform::Container container;
    movra::test::QuickScene scene;
    std::unique_ptr<QQuickItem> host;
    std::vector<ReadingSettingData> handed;
};

TEST_F(ReadingViewsWindowTest, TheSheetTakesEachTapAtOnce)
{
    // Opens at the upper bound of the interval, with a size that is not on offer, so both edge
    // cases can be seen before the first tap.
    auto shown = openSheet(ReadingSettingData{.wordSize = 22.0, .time = QStringLiteral("1"), .interval = 60}, true);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("readingSettingPanel")));
    EXPECT_TRUE(scene.find(QStringLiteral("readingSettingIntervalRow")));
    EXPECT_EQ(scene.textOf(QStringLiteral("readingSettingInterval")), QStringLiteral("60"));
    // A size of 22 is none of the options; "1h" is the third sleep option.
    for (const char *name : {"readingSettingSize0", "readingSettingSize1", "readingSettingSize2"})
        EXPECT_FALSE(checked(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(checked(QStringLiteral("readingSettingSleep2")));
    EXPECT_TRUE(scene.screenshotEverySize(screenshots(), QStringLiteral("reading-setting-sheet-course")));

    // Plus is off at 60.
    scene.tap(QStringLiteral("readingSettingIncrease"));
    // Gives a wrongly accepted tap the chance to arrive before the list is checked for being
    // empty.
    movra::test::processPending();
    EXPECT_TRUE(handed.empty());
    scene.tap(QStringLiteral("readingSettingDecrease"));
    // The view is updated through bindings after the tap, so the new text is waited for rather
    // than read at once.
    ASSERT_TRUE(runUntil([&] { return scene.textOf(QStringLiteral("readingSettingInterval")) == QStringLiteral("59"); }));

    // The checked hour clears the timer, a second tap sets it again.
    scene.tap(QStringLiteral("readingSettingSleep2"));
    ASSERT_TRUE(runUntil([&] { return !checked(QStringLiteral("readingSettingSleep2")); }));
    scene.tap(QStringLiteral("readingSettingSleep2"));
    ASSERT_TRUE(runUntil([&] { return checked(QStringLiteral("readingSettingSleep2")); }));
    scene.tap(QStringLiteral("readingSettingSize0"));
    ASSERT_TRUE(runUntil([&] { return checked(QStringLiteral("readingSettingSize0")); }));

    // Four entries for five taps: the decrease, the hour cleared, the hour set and the size. The
    // refused increase leaves none.
    ASSERT_EQ(handed.size(), 4u);
    EXPECT_EQ(handed[0], (ReadingSettingData{.wordSize = 22.0, .time = QStringLiteral("1"), .interval = 59}));
    EXPECT_EQ(handed[1].time, QString());
    EXPECT_EQ(handed[2].time, QStringLiteral("1"));
    // The interval of 59 from the first accepted tap is still there, so each tap builds on the
    // sheet's working values and not on the settings it was opened with.
    EXPECT_EQ(handed[3], (ReadingSettingData{.wordSize = 30.0, .time = QStringLiteral("1"), .interval = 59}));
    closeSheet(shown);
    EXPECT_EQ(handed.size(), 4u) << "closing hands on nothing more";
}

TEST_F(ReadingViewsWindowTest, ABooksSheetHasNoInterval)
{
    // The size is left at its default, 20, which is the third option.
    auto shown = openSheet(ReadingSettingData{.time = QStringLiteral("2.0"), .interval = 5}, false);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("readingSettingPanel")));
    // For a book the row is missing from the scene altogether, not just hidden.
    EXPECT_EQ(scene.find(QStringLiteral("readingSettingIntervalRow")), nullptr);
    EXPECT_TRUE(checked(QStringLiteral("readingSettingSize2")));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(checked(QStringLiteral("readingSettingSleep%1").arg(i))) << "2.0 is not 2";
    EXPECT_TRUE(scene.screenshotEverySize(screenshots(), QStringLiteral("reading-setting-sheet-book")));
    scene.tap(QStringLiteral("readingSettingSleep0"));
    ASSERT_TRUE(runUntil([&] { return checked(QStringLiteral("readingSettingSleep0")); }));
    ASSERT_EQ(handed.size(), 1u);
    // The interval of 5 is handed on unchanged even though this sheet does not show it, so saving
    // from a book keeps the value used for courses.
    EXPECT_EQ(handed[0], (ReadingSettingData{.time = QStringLiteral("2"), .interval = 5}));
    closeSheet(shown);
}

// The id is a plain number here, not an optional, because the drawer test's handler dereferences
// catalogueId.
BookCatalogueListBean windowChapter(qint64 id, const QString &name)
{
    BookCatalogueListBean chapter;
    chapter.catalogueId = id;
    chapter.catalogueName = name;
    return chapter;
}

TEST_F(ReadingViewsWindowTest, TheDrawerListsItsRowsAtTheEndOfThePage)
{
    OutsideReadingChapterDrawerModel model;
    std::vector<qint64> tapped;
    std::vector<BookCatalogueListBean> chapters;
    // Ids run from 1 while rows count from 0, so chapter 3 is row 2. Its long name exercises a
    // title that is wider than the drawer.
    for (qint64 id = 1; id <= 12; ++id)
        chapters.push_back(windowChapter(id, id == 3 ? QStringLiteral("Chapter 3: The Very Long Way Home Through the Forest")
                                                     : QStringLiteral("Chapter %1").arg(id)));
    model.setContent({.chapters = chapters,
                      .currentChapterId = QStringLiteral("3"),
                      .onChapter = [&](const BookCatalogueListBean &chapter) { tapped.push_back(*chapter.catalogueId); }});
    // The page declares drawerModel as a property and binds the drawer to it. That is how the C++
    // model, passed in the properties map, reaches an item created inside endDrawer.
    QQuickItem *page = place(R"(
import QtQuick
import Movra.Shared.Widgets
import Movra.Features.Sentence.Reading
BackgroundScaffold {
    id: page
    property QtObject drawerModel
    endDrawer: OutsideReadingChapterDrawer { model: page.drawerModel }
}
)",
                             {{QStringLiteral("drawerModel"), QVariant::fromValue<QObject *>(&model)}});
    ASSERT_NE(page, nullptr);
    // Called by name because openEndDrawer is a QML function. The drawer then slides in, which is
    // why its position is polled below.
    QMetaObject::invokeMethod(page, "openEndDrawer");
    // Looked up again on each call of opened, so the width checks below use the item that is
    // currently in the scene.
    QQuickItem *drawer = nullptr;
    // Open once its left edge is the window's right edge less its width.
    const auto opened = [&] {
        drawer = scene.find(QStringLiteral("outsideReadingChapterDrawer"));
        // Mapping the point (width, 0) gives the drawer's right edge in window coordinates. It
        // equals the window's width only when the slide is over. qFuzzyCompare works relative to
        // the size of its operands, so 1.0 is added to both sides to keep them away from zero.
        return drawer && qFuzzyCompare(drawer->mapToScene(QPointF(drawer->width(), 0)).x() + 1.0,
                                       scene.window.width() + 1.0);
    };
    ASSERT_TRUE(runUntil(opened));

    // These follow from window widths of 400, 800 and 1280: 0.7 of 400 is 280, 0.7 of 800 is 560,
    // and 0.4 of 1280 is 512.
    const std::vector<qreal> widths{280, 560, 512}; // 70 %, 70 %, 40 % in tablet landscape
    for (std::size_t i = 0; i < widths.size(); ++i) {
        scene.resize(movra::test::kSceneWindowSizes[i].size);
        // opened() has to stand first, because it refreshes drawer and rules out null before the
        // width is read.
        EXPECT_TRUE(runUntil([&] { return opened() && drawer->width() == widths[i]; }))
            << movra::test::kSceneWindowSizes[i].name << " " << (drawer ? drawer->width() : -1);
    }
    // Back to the first size, so the row checks and taps below run in the same layout as the start
    // of the test.
    scene.resize(movra::test::kSceneWindowSizes[0].size);
    ASSERT_TRUE(runUntil(opened));

    // The mark is a direct child of the row, and its visibility tells whether the row is current.
    // A row that is not found has no children to go through and gives false.
    const auto current = [&](int row) {
        QQuickItem *bar = scene.find(QStringLiteral("chapterDrawerRow%1").arg(row));
        for (QQuickItem *child : bar ? bar->childItems() : QList<QQuickItem *>())
            if (child->objectName() == QStringLiteral("chapterItemBar"))
                return child->isVisible();
        return false;
    };
    EXPECT_TRUE(current(2));
    EXPECT_FALSE(current(0));
    EXPECT_TRUE(scene.screenshotEverySize(screenshots(), QStringLiteral("reading-chapter-drawer")));

    scene.tap(QStringLiteral("chapterDrawerRow4"));
    ASSERT_TRUE(runUntil([&] { return !tapped.empty(); }));
    // Row 4 is the fifth chapter, so the id handed on is 5 and not the row's index.
    EXPECT_EQ(tapped, (std::vector<qint64>{5}));

    // A course text lists its units, never the chapters.
    std::vector<shared::UnitInfoBean> units(2);
    units[0].unitId = 40;
    units[0].unitName = QStringLiteral("Unit 1 Hello");
    units[1].unitId = 41;
    units[1].unitName = QStringLiteral("Unit 2 My family");
    // The chapters are passed again along with a matching chapter id, to show that the units
    // displace them. Unit 41 is the second one, so row 1 becomes current.
    model.setContent({.chapters = chapters, .currentChapterId = QStringLiteral("3"), .units = units,
                      .currentUnitId = QStringLiteral("41")});
    // Waits until exactly two titles are left. Checked any earlier, the rows could still be those
    // of the chapters.
    ASSERT_TRUE(runUntil([&] { return scene.findAll(QStringLiteral("chapterItemTitle")).size() == 2; }));
    EXPECT_TRUE(current(1));
    EXPECT_FALSE(current(0));
    EXPECT_TRUE(scene.screenshotEverySize(screenshots(), QStringLiteral("reading-chapter-drawer-units")));
}

TEST_F(ReadingViewsWindowTest, TheTopBarsToggleAndMenu)
{
    // Three bars cover the combinations: barOff has both buttons and a cover item of its own,
    // barOn has grammar switched on and a cover mode, and barPlain sets only a title. The taps are
    // counted in properties of the root, which the test can read from C++.
    QQuickItem *bars = place(R"(
import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets
import Movra.Features.Sentence.Reading
Rectangle {
    id: root
    property int grammarTaps: 0
    property int menuTaps: 0
    color: Theme.colors.pageBackground
    Column {
        x: 12
        y: 12
        width: root.width - 24
        spacing: 16
        ReadingTopBar {
            objectName: "barOff"
            width: parent.width
            title: "The Little Prince and the Long Journey Across the Stars"
            showsGrammarButton: true
            showsChapterMenu: true
            coverButton: Rectangle { objectName: "coverStandIn"; implicitWidth: 30; implicitHeight: 30; color: "grey" }
            onGrammarTapped: root.grammarTaps += 1
            onMenuTapped: root.menuTaps += 1
        }
        ReadingTopBar {
            objectName: "barOn"
            width: parent.width
            title: "Unit 1"
            showsGrammarButton: true
            grammarOn: true
            coverIndex: 2
        }
        ReadingTopBar {
            objectName: "barPlain"
            width: parent.width
            title: "Unit 2"
        }
        GrammarLegend { width: parent.width }
    }
}
)");
    ASSERT_NE(bars, nullptr);
    // The bars contain items with the same object names, so a search of the whole scene could
    // return the wrong one. This finds the bar first and then walks its children level by level,
    // which returns the match nearest to the bar. A missing bar or item gives null.
    const auto within = [&](const char *bar, const char *name) -> QQuickItem * {
        QQuickItem *top = scene.find(QString::fromLatin1(bar));
        if (!top)
            return nullptr;
        QList<QQuickItem *> pending{top};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            if (item->objectName() == QString::fromLatin1(name))
                return item;
            pending.append(item->childItems());
        }
        return nullptr;
    };
    ASSERT_NE(within("barOff", "readingGrammarButton"), nullptr);
    // Opacity is the visible sign of the toggle: 0.6 while grammar is off and 1.0 while it is on.
    EXPECT_DOUBLE_EQ(within("barOff", "readingGrammarButton")->opacity(), 0.6);
    EXPECT_DOUBLE_EQ(within("barOn", "readingGrammarButton")->opacity(), 1.0);
    // In the plain bar both buttons exist but are hidden, so it is their visibility that is
    // checked and not their absence.
    EXPECT_FALSE(within("barPlain", "readingGrammarButton")->isVisible());
    EXPECT_FALSE(within("barPlain", "readingChapterMenu")->isVisible());
    // The long title has to be cut short, which shows that it gives way to the buttons instead of
    // pushing them out of the bar.
    EXPECT_TRUE(within("barOff", "readingTopBarTitle")->property("truncated").toBool());
    // The cover choice sits between the grammar toggle and the menu.
    const auto left = [](QQuickItem *item) { return item ? item->mapToScene(QPointF()).x() : -1.0; };
    QQuickItem *cover = within("barOff", "coverStandIn");
    ASSERT_NE(cover, nullptr);
    // The supplied item must end up inside the bar's own cover host, which is what fixes its place
    // among the buttons.
    EXPECT_EQ(cover->parentItem(), within("barOff", "readingCoverHost"));
    EXPECT_GT(left(cover), left(within("barOff", "readingGrammarButton")));
    EXPECT_LT(left(cover), left(within("barOff", "readingChapterMenu")));
    // Without an item of the tab's own, the bar's cover dropdown shows the bar's mode.
    QQuickItem *dropdown = within("barOn", "coverDropdownButton");
    ASSERT_NE(dropdown, nullptr);
    EXPECT_TRUE(dropdown->isVisible());
    EXPECT_EQ(dropdown->parentItem(), within("barOn", "readingCoverHost"));
    // The coverIndex of 2 set on the bar arrives as the selected entry of the dropdown.
    EXPECT_EQ(dropdown->property("selectedIndex").toInt(), 2);
    // barOff brings its own cover item, so its built-in dropdown is still created but stays
    // hidden.
    EXPECT_FALSE(within("barOff", "coverDropdownButton")->isVisible());
    EXPECT_EQ(scene.findAll(QStringLiteral("grammarLegendSwatch")).size(), 4u);
    EXPECT_TRUE(scene.screenshotEverySize(screenshots(), QStringLiteral("reading-top-bar")));

    // The first bar's, in tree order.
    EXPECT_TRUE(scene.tapUntil(QStringLiteral("readingGrammarButton"), 0,
                               [&] { return bars->property("grammarTaps").toInt() == 1; }));
    // Only barOff connects its signals to the counters, so a tap that landed on another bar's menu
    // would leave menuTaps at 0.
    EXPECT_TRUE(scene.tapUntil(QStringLiteral("readingChapterMenu"), 0,
                               [&] { return bars->property("menuTaps").toInt() == 1; }));
}

} // namespace
} // namespace movra::features::sentence::reading
