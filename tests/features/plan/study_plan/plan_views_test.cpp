// The plan views: their painters drawn into images, and in a window the
// setting dialog (preselection, no options, the order box, a double save,
// the reset link) and the report (rows, timeline, cells per layout, the
// ring), with screenshots of each at the three window sizes.

#include "features/plan/study_plan/plan_report_model.h"
#include "features/plan/study_plan/plan_report_painters.h"
#include "features/plan/study_plan/plan_setting_modal.h"
#include "features/plan/study_plan/study_plan_qml.h"

#include "tests/platform/state/deferred.h"
#include "tests/shared/widgets/sentences/sentence_views_fixture.h"
#include "tests/support/quick_scene.h"

#include "core/theme/qml_theme.h"
#include "core/toast/app_toast.h"
#include "shared/widgets/accessibility_hints.h"
#include "shared/widgets/app_dialogs.h"
#include "shared/widgets/shared_widgets_qml.h"

#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace movra::features::plan::study_plan {
namespace {

using movra::test::runUntil;

QQuickItem *descendant(QQuickItem *item, const QString &name)
{
    // Searches depth first, starting with the item itself, and returns the first match. It follows
    // the visual children, so passing one report row limits the search to that row, which matters
    // because the rows repeat the same object names.
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = descendant(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem *descendant(QQuickItem *item, const char *name)
{
    return descendant(item, QString::fromUtf8(name));
}

// --- painters -------------------------------------------------------------

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents. Clearing it to transparent lets the tests read alpha 0
    // as a pixel nothing was drawn on.
    image.fill(Qt::transparent);
    return image;
}

TEST(PlanPaintersTest, VerticalDashesStartAtTheTopEverySixUnits)
{
    // A dash starts at each multiple of 6 below the height: 24 is included for a height of 25 but
    // not for a height of 24.
    EXPECT_EQ(verticalDashStarts(25), (std::vector<qreal>{0, 6, 12, 18, 24}));
    EXPECT_EQ(verticalDashStarts(24), (std::vector<qreal>{0, 6, 12, 18}));
    EXPECT_TRUE(verticalDashStarts(0).empty());

    QImage image = blank(5, 25);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        paintVerticalDashes(painter, image.size(), Qt::red);
    }
    // Three pixels on, three off: 0 to 2 are drawn and 3 to 5 are clear. The dash starting at 24
    // is cut off by the image edge after one pixel.
    for (const int y : {0, 1, 2, 6, 8, 24})
        EXPECT_EQ(image.pixelColor(2, y), QColor(Qt::red)) << y;
    for (const int y : {3, 4, 5, 9, 23})
        EXPECT_EQ(image.pixelColor(2, y).alpha(), 0) << y;
    // Column 2 is drawn at this height and column 0 is not, so the line does not fill the width of
    // the image.
    EXPECT_EQ(image.pixelColor(0, 1).alpha(), 0);
}

TEST(PlanPaintersTest, HorizontalDashesOfEqualDashAndGap)
{
    QImage image = blank(40, 1);
    {
        QPainter painter(&image);
        paintHorizontalDashes(painter, image.size(), Qt::blue, 4);
    }
    // With a dash of 4 the pattern repeats every 8 pixels: 32 to 35 are drawn and 36 to 39 form
    // the last gap.
    for (const int x : {0, 3, 8, 11, 32, 35})
        EXPECT_EQ(image.pixelColor(x, 0), QColor(Qt::blue)) << x;
    for (const int x : {4, 7, 12, 39})
        EXPECT_EQ(image.pixelColor(x, 0).alpha(), 0) << x;
}

TEST(PlanPaintersTest, TheRingAndItsText)
{
    struct Case
    {
        double percent;
        qreal fraction;
        const char *text;
    };
    // The fraction is held between 0 and 1 while the text keeps the real value, so 150 gives a
    // full ring that reads 150%. Halves round away from zero: 49.5 becomes 50 and -0.5 becomes -1.
    const std::vector<Case> cases{
        {0, 0, "0%"}, {49.5, 0.495, "50%"}, {12.4, 0.124, "12%"}, {100, 1, "100%"}, {150, 1, "150%"},
        {-0.5, 0, "-1%"}, {-20, 0, "-20%"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_DOUBLE_EQ(circleProgressFraction(c.percent), c.fraction);
        EXPECT_EQ(circleProgressText(c.percent), QString::fromLatin1(c.text));
    }

    const QColor track(0xEB, 0xEB, 0xEB);
    const QColor value(0xFF, 0x70, 0x00);
    // An empty and an overfull ring are drawn, so each has one colour all the way round and the
    // sample points do not depend on where the arc begins.
    for (const auto &[percent, bottomIsValue] : {std::pair{0.0, false}, std::pair{150.0, true}}) {
        SCOPED_TRACE(percent);
        QImage image = blank(100, 100);
        {
            QPainter painter(&image);
            paintCircleProgress(painter, image.size(), circleProgressFraction(percent), track, value, 10);
        }
        // With a stroke of 10 in a 100 pixel image, 95 lies in the middle of the stroke. The clear
        // centre shows that a ring is drawn and not a disc.
        EXPECT_EQ(image.pixelColor(50, 95), bottomIsValue ? value : track);
        EXPECT_EQ(image.pixelColor(95, 50), bottomIsValue ? value : track);
        EXPECT_EQ(image.pixelColor(50, 50).alpha(), 0);
    }
}

// --- the views in a window ------------------------------------------------

QString screenshotDir()
{
    return QStringLiteral(MOVRA_STUDY_PLAN_SCREENSHOT_DIR);
}

PlanSettingInfoBean settingInfo(std::optional<qint64> defaultIndex, std::optional<qint64> frequency,
                                std::optional<qint64> order, std::vector<std::vector<qint64>> options = {
                                                                 {5, 60}, {10, 30}, {20, 15}})
{
    PlanSettingInfoBean info;
    // An absent value stays absent in the bean, so the dialog's own fallbacks can be tested. The
    // default options fill three wheel rows, 0 to 2, and an empty list stands for a finished book.
    info.defaultNumIndex = defaultIndex;
    info.haveFrequencyType = frequency;
    info.planOrder = order;
    info.setUpList = std::move(options);
    return info;
}

struct SaveCall
{
    qint64 index;
    qint64 order;
};

class PlanViewsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The QML modules have to be registered before makeReport() compiles its source, which
        // imports them.
        shared::registerSharedWidgetsQml(scene.engine);
        registerStudyPlanQml(scene.engine);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        // Pending toasts are global, so they are cleared before and after each test; otherwise a
        // message from one test could appear in the next.
        core::AppToast::resetForTests();
        scene.resize(movra::test::kSceneWindowSizes[0].size);
        scene.window.show();
        // The dialogs opened by show() need this layer in the window.
        scene.attachDialogLayer();
        scene.waitForFrame();
    }
    void TearDown() override
    {
        // The report item is deleted here, while the window it is parented to still exists.
        host.reset();
        core::AppToast::resetForTests();
        // The hint is a global instance as well. Left on, it would switch off the animations in
        // later tests.
        shared::AccessibilityHints::instance().setReduceMotion(false);
    }

    QStringList toasts() const
    {
        QStringList messages;
        for (const auto &request : core::AppToast::pending())
            messages.append(request.message);
        return messages;
    }

    movra::test::StartedTask<std::optional<bool>> show(PlanSettingInfoBean info, std::function<void()> reset = {})
    {
        // Starts the dialog and returns without waiting for it, so the test can tap while it is
        // open. The task ends with true after a successful save and with nullopt when the dialog
        // is closed or the reset link is used.
        return movra::test::startTask(PlanSettingModal::show(
            scene.window.contentItem(), QStringLiteral("三年级上册"), std::move(reset),
            [this](qint64 index, qint64 order) -> QCoro::Task<void> {
                // Recorded before the wait, so a second save would show up in saves even while the
                // first is still held.
                saves.push_back({index, order});
                if (hold)
                    co_await hold->wait();
                if (saveFailure)
                    std::rethrow_exception(saveFailure);
            },
            std::move(info)));
    }
    void click(QQuickItem *target)
    {
        // A failed assertion only leaves this helper; the calling test goes on after it.
        ASSERT_NE(target, nullptr);
        // The target may sit deep inside other items, so its centre is converted to scene
        // coordinates before the mouse event goes to the window.
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, centre.toPoint());
        movra::test::processPending();
    }
    bool dialogOpen() const { return !shared::AppDialogs::openItems().isEmpty(); }
    bool visible(const char *name) const
    {
        QQuickItem *item = scene.find(QString::fromLatin1(name));
        // A missing item and a hidden one both count as not visible, so a negative check does not
        // prove that the item exists.
        return item && item->isVisible();
    }
    QQuickItem *item(const char *name) const { return scene.find(QString::fromLatin1(name)); }

    QQuickItem *makeReport(PlanReportModel *model)
    {
        QQmlComponent component(&scene.engine);
        component.setData(R"(
import QtQuick
import Movra.Core.Theme
import Movra.Features.Plan.StudyPlan
Rectangle {
    id: root
    property var model
    property var tappedDay: null
    color: Theme.colors.pageBackground
    Flickable {
        objectName: "planReportHost"
        anchors.fill: parent
        contentHeight: report.height + 24
        PlanReport {
            id: report
            x: 12
            y: 12
            width: root.width - 24
            height: implicitHeight
            model: root.model
            onDayTapped: (day) => root.tappedDay = day
        }
    }
}
)",
                          QUrl());
        // The model is set during creation, before the component completes, so the report does not
        // start out without one.
        auto *made = qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{QStringLiteral("model"), QVariant::fromValue<QObject *>(model)}}));
        // Null when the QML does not compile or its root is not an item. The failure is added by
        // hand because the ASSERT macros cannot be used in a function that returns a value.
        if (!made) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        // Only the visual parent, which does not own the item; host takes ownership below.
        made->setParentItem(scene.window.contentItem());
        made->setSize(scene.window.contentItem()->size());
        // The root has no anchors, so it follows the window by hand when scene.resize() is called.
        // With the item as context object, the connection ends when the item is deleted.
        QObject::connect(scene.window.contentItem(), &QQuickItem::widthChanged, made,
                         [this, made] { made->setSize(scene.window.contentItem()->size()); });
        QObject::connect(scene.window.contentItem(), &QQuickItem::heightChanged, made,
                         [this, made] { made->setSize(scene.window.contentItem()->size()); });
        host.reset(made);
        scene.waitForFrame();
        return made;
    }

    movra::test::QuickScene scene;
    // Declared after scene, so it is also destroyed before it.
    std::unique_ptr<QQuickItem> host;
    std::vector<SaveCall> saves;
    // Belongs to the test and is not owned here; it has to outlive the save that waits on it. Null
    // lets a save run straight through.
    movra::test::Deferred<bool> *hold = nullptr;
    // When set, each save fails with this exception after it has been recorded.
    std::exception_ptr saveFailure;
};

TEST_F(PlanViewsTest, ThePickerStartsAtTheClampedDefault)
{
    struct Case
    {
        const char *name;
        std::optional<qint64> defaultIndex;
        int row;
    };
    // With three options the last row is 2, so 7 is pulled back to 2. A negative or absent default
    // starts at row 0.
    const std::vector<Case> cases{{"7 of three", 7, 2}, {"negative", -1, 0}, {"absent", std::nullopt, 0}, {"1", 1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto shown = show(settingInfo(c.defaultIndex, 1, 2));
        ASSERT_TRUE(scene.waitFor(QStringLiteral("planSettingWheel")));
        EXPECT_EQ(item("planSettingWheel")->property("currentIndex").toInt(), c.row);
        EXPECT_EQ(scene.textOf(QStringLiteral("planSettingBookName")), QStringLiteral("三年级上册"));
        scene.tap(QStringLiteral("planSettingClose"));
        // Closing gives no value at all, which callers can tell apart from a finished save.
        EXPECT_EQ(shown.result(), std::nullopt);
        EXPECT_TRUE(saves.empty());
    }
}

TEST_F(PlanViewsTest, TheOrderBoxAndWhatTheSaveSends)
{
    struct Case
    {
        const char *name;
        std::optional<qint64> frequency;
        std::optional<qint64> order;
        const char *tapTile; // nullptr: none
        bool box;
        qint64 sent;
    };
    // The box appears for frequency 1 and not for 0 or an absent value. Without the box the stored
    // order is sent, or 1 when there is none.
    const std::vector<Case> cases{
        {"no frequency: planOrder", std::nullopt, 2, nullptr, false, 2},
        {"frequency 0, no planOrder: 1", 0, std::nullopt, nullptr, false, 1},
        {"with the box: the tapped tile", 1, 1, "planSettingOrder3", true, 3},
        {"with the box untouched", 1, 2, nullptr, true, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the saves of the previous case have to go for the count
        // of 1 below to hold.
        saves.clear();
        auto shown = show(settingInfo(1, c.frequency, c.order));
        ASSERT_TRUE(scene.waitFor(QStringLiteral("planSettingSave")));
        EXPECT_EQ(visible("planSettingSortBox"), c.box);
        if (c.tapTile)
            scene.tap(QString::fromLatin1(c.tapTile));
        scene.tap(QStringLiteral("planSettingSave"));
        EXPECT_EQ(shown.result(), std::optional<bool>(true));
        ASSERT_EQ(saves.size(), 1u);
        // The wheel was not moved, so the default row 1 is what gets sent.
        EXPECT_EQ(saves[0].index, 1);
        EXPECT_EQ(saves[0].order, c.sent);
        EXPECT_FALSE(dialogOpen());
    }
}

TEST_F(PlanViewsTest, AFinishedBookShowsItsNoteAndItsSaveIsRefused)
{
    // The callback refuses the save. Its text must not reach the user: the toast expected below is
    // a general message.
    saveFailure = std::make_exception_ptr(std::logic_error("计划设置选项无效"));
    auto shown = show(settingInfo(3, 1, 1, {}));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("planSettingFinishedTitle")));
    EXPECT_EQ(scene.textOf(QStringLiteral("planSettingFinishedTitle")), QStringLiteral("该词书已学完"));
    EXPECT_EQ(scene.textOf(QStringLiteral("planSettingFinishedHint")), QStringLiteral("你可以清空学习记录，再次学习。"));
    EXPECT_FALSE(visible("planSettingWheel"));
    scene.tap(QStringLiteral("planSettingSave"));
    ASSERT_TRUE(runUntil([&] { return !toasts().isEmpty(); }));
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("加载失败")});
    ASSERT_EQ(saves.size(), 1u);
    // The default of 3 has no row in an empty list, and 0 is sent in its place.
    EXPECT_EQ(saves[0].index, 0);
    // A failed save keeps the dialog open and brings the button's label back. The task stays
    // unfinished until the dialog is closed.
    EXPECT_TRUE(dialogOpen());
    EXPECT_FALSE(shown.done());
    EXPECT_TRUE(visible("submitLabel"));
    scene.tap(QStringLiteral("planSettingClose"));
    EXPECT_EQ(shown.result(), std::nullopt);
}

TEST_F(PlanViewsTest, ASecondTapWhileSavingIsIgnored)
{
    movra::test::Deferred<bool> gate;
    hold = &gate;
    auto shown = show(settingInfo(0, 1, 1));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("planSettingSave")));
    scene.tap(QStringLiteral("planSettingSave"));
    // The spinner shows that the first save is under way. Tapping again before that would not
    // prove that a save in progress blocks the second one.
    ASSERT_TRUE(runUntil([&] { return visible("submitSpinner"); }));
    scene.tap(QStringLiteral("planSettingSave"));
    movra::test::processPending();
    EXPECT_EQ(saves.size(), 1u);
    EXPECT_FALSE(visible("submitLabel"));
    // Lets the held save finish. The dialog then closes with true, and the count below shows that
    // the ignored tap was not carried out late.
    gate.resolve(true);
    EXPECT_EQ(shown.result(), std::optional<bool>(true));
    EXPECT_EQ(saves.size(), 1u);
}

TEST_F(PlanViewsTest, TheResetLinkClosesFirstThenRunsTheReset)
{
    std::vector<bool> openAtReset;
    // Notes whether a dialog is open at the moment the reset runs. The single false expected below
    // shows both that it ran once and that the dialog had closed by then.
    auto shown = show(settingInfo(0, 1, 1), [&] { openAtReset.push_back(dialogOpen()); });
    ASSERT_TRUE(scene.waitFor(QStringLiteral("planSettingReset")));
    scene.tap(QStringLiteral("planSettingReset"));
    EXPECT_EQ(shown.result(), std::nullopt);
    EXPECT_EQ(openAtReset, std::vector<bool>{false});
    EXPECT_TRUE(saves.empty());
}

TEST_F(PlanViewsTest, DialogScreenshots)
{
    struct Case
    {
        const char *name;
        PlanSettingInfoBean info;
    };
    // One case for each look of the dialog: with the order box, without it, and with no options
    // left.
    const std::vector<Case> cases{
        {"plan-setting-order", settingInfo(1, 1, 2)},
        {"plan-setting-plain", settingInfo(1, 0, 1)},
        {"plan-setting-finished", settingInfo(0, 1, 1, {})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto shown = show(c.info);
        ASSERT_TRUE(scene.waitFor(QStringLiteral("planSettingSave")));
        EXPECT_TRUE(scene.screenshotEverySize(screenshotDir(), QString::fromLatin1(c.name)));
        // Closed before the next case opens its own dialog, so the object names stay unique.
        scene.tap(QStringLiteral("planSettingClose"));
        EXPECT_EQ(shown.result(), std::nullopt);
    }
}

// Row 0 has all its figures and can be opened. Row 1 is marked as having data but brings no
// figures, and row 2 is a note. Row 3 has few figures and no canClick, and row 4 has neither
// figures nor a note text.
const char *kReportEntries = R"([
  {"havaData": true, "canClick": true, "bookPlanStudyTimeHaveData": {"dataTitle": "1", "dataTimeDay": "3月1日",
   "dataWeek": "周五", "studyPercent": 150, "studyWordsNum": 5, "studyTotalWordsNum": 20, "reviewWordsNum": 3,
   "reviewTotalWordsNum": 4, "studyTotalTime": "8", "studyTimeUnit": "分钟"}},
  {"havaData": true},
  {"bookPlanStudyTimeNoData": {"dataTitle": "3月2日", "dataInfo": "今天休息了一天，明天继续加油吧"}},
  {"havaData": true, "bookPlanStudyTimeHaveData": {"dataTitle": "3", "dataTimeDay": "3月3日", "dataWeek": "周日",
   "studyPercent": 0}},
  {"havaData": false}
])";

TEST_F(PlanViewsTest, ReportRowsTimelineAndCells)
{
    PlanReportModel model;
    ASSERT_TRUE(model.setEntriesJson(QString::fromUtf8(kReportEntries)));
    QQuickItem *root = makeReport(&model);
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("planReportRow0")));
    EXPECT_EQ(scene.textOf(QStringLiteral("planReportTitle")), QStringLiteral("学情报告"));
    EXPECT_FALSE(visible("planReportEmpty"));

    // The data entry without figures takes no space; notes show with empty texts when absent.
    const auto rows = [&](int index) { return descendant(root, QStringLiteral("planReportRow") + QString::number(index)); };
    // Checked first because part() and the lines below use the rows without a null test of their
    // own.
    ASSERT_NE(rows(4), nullptr);
    // The row still exists with height 0, so row numbers keep matching the positions in the JSON.
    EXPECT_EQ(rows(1)->height(), 0);
    EXPECT_FALSE(rows(1)->isVisible());
    const auto part = [&](int row, const char *name) {
        return descendant(rows(row), QString::fromLatin1(name));
    };
    EXPECT_TRUE(part(2, "planReportNoteRow")->isVisible());
    EXPECT_FALSE(part(2, "planReportDataRow")->isVisible());
    EXPECT_EQ(part(2, "planReportNoteInfo")->property("text").toString(), QStringLiteral("今天休息了一天，明天继续加油吧"));
    EXPECT_EQ(part(4, "planReportNoteTitle")->property("text").toString(), QString());

    // The timeline: nothing above the first day; the note row has none of its own.
    EXPECT_EQ(part(0, "planTimelineUpper")->property("color").value<QColor>().alpha(), 0);
    EXPECT_GT(part(0, "planTimelineLower")->property("color").value<QColor>().alpha(), 0);
    // Row 3 comes after other days, so its upper line is drawn, unlike that of row 0.
    EXPECT_GT(part(3, "planTimelineUpper")->property("color").value<QColor>().alpha(), 0);
    EXPECT_FALSE(part(2, "planTimelineUpper")->isVisible());

    // Openable or not: the arrow, and whether a tap reaches the page.
    EXPECT_TRUE(part(0, "planReportArrow")->property("asset").toString().endsWith("arrow-right-3.png"));
    EXPECT_TRUE(part(3, "planReportArrow")->property("asset").toString().endsWith("arrow-right-4.png"));
    // The day that cannot be opened is tapped first, since tappedDay would stay set after a tap
    // that works.
    click(part(3, "planReportCard"));
    movra::test::processPending();
    EXPECT_TRUE(root->property("tappedDay").isNull());
    click(part(0, "planReportCard"));
    ASSERT_TRUE(runUntil([&] { return !root->property("tappedDay").isNull(); }));
    // The page receives the figures of the day itself as a map, not a row number.
    EXPECT_EQ(root->property("tappedDay").toMap().value("dataTimeDay").toString(), QStringLiteral("3月1日"));

    // The ring is full at 150 and reads 150%; 0 reads 0%.
    EXPECT_EQ(part(0, "planCircleText")->property("text").toString(), QStringLiteral("150%"));
    EXPECT_EQ(part(3, "planCircleText")->property("text").toString(), QStringLiteral("0%"));
    // The ring is animated, so the full value is waited for, while the text can be read at once.
    ASSERT_TRUE(runUntil([&] { return part(0, "planCircleRing")->property("progress").toDouble() == 1.0; }));

    // The cells per layout: the study time only in tablet portrait.
    struct Cells
    {
        QSize size;
        bool studyTime;
    };
    // 400 by 800 is portrait but narrow, and 1280 by 720 is wide but landscape. Only 800 by 1280
    // is both wide and upright, and there the study time shows.
    for (const Cells &c : {Cells{{400, 800}, false}, Cells{{800, 1280}, true}, Cells{{1280, 720}, false}}) {
        SCOPED_TRACE(c.size.width());
        scene.resize(c.size);
        EXPECT_EQ(part(0, "planReportStudyTime")->isVisible(), c.studyTime);
        // Looked up again for each size, so the checks hold even if a new layout replaces the
        // items.
        const auto newWords = part(0, "planReportNewWords");
        EXPECT_EQ(descendant(newWords, "statValue")->property("text").toString(), "5");
        EXPECT_EQ(descendant(newWords, "statTotal")->property("text").toString(), "/20");
        EXPECT_EQ(descendant(newWords, "statLabel")->property("text").toString(), "新学单词");
        if (c.studyTime) {
            const auto time = part(0, "planReportStudyTime");
            EXPECT_EQ(descendant(time, "statValue")->property("text").toString(), "8");
            // The cell for the total carries the unit here, without the slash that the word counts
            // have.
            EXPECT_EQ(descendant(time, "statTotal")->property("text").toString(), "分钟");
            // Row 3 has no study time in the JSON, so its value falls back to 0.
            const auto absent = part(3, "planReportStudyTime");
            EXPECT_EQ(descendant(absent, "statValue")->property("text").toString(), "0");
        }
    }
}

TEST_F(PlanViewsTest, TheRingSettlesAtOnceWhenMotionIsReduced)
{
    // Set before the report is built, so the ring already has the hint when it first appears.
    shared::AccessibilityHints::instance().setReduceMotion(true);
    PlanReportModel model;
    ASSERT_TRUE(model.setEntriesJson(QString::fromUtf8(kReportEntries)));
    QQuickItem *root = makeReport(&model);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("planCircleRing")));
    // Each row with figures can hold a ring of this name, so the search goes through row 0, whose
    // 150 percent should give a full ring.
    QQuickItem *full = descendant(descendant(root, "planReportRow0"), "planCircleRing");
    ASSERT_NE(full, nullptr);
    // Read once, without runUntil(), because a wait would also let an animated ring pass.
    EXPECT_EQ(full->property("progress").toDouble(), 1.0);
}

TEST_F(PlanViewsTest, ReportScreenshots)
{
    {
        PlanReportModel model;
        // A model without entries makes the report show its empty text in place of rows.
        makeReport(&model);
        ASSERT_TRUE(scene.waitFor(QStringLiteral("planReportEmptyText")));
        EXPECT_EQ(scene.textOf(QStringLiteral("planReportEmptyText")), QStringLiteral("暂无学习记录"));
        EXPECT_TRUE(scene.screenshotEverySize(screenshotDir(), QStringLiteral("plan-report-empty")));
    }
    // Without motion the rings stand at their final value, so the pictures do not depend on when
    // they are taken.
    shared::AccessibilityHints::instance().setReduceMotion(true);
    PlanReportModel model;
    ASSERT_TRUE(model.setEntriesJson(QString::fromUtf8(kReportEntries)));
    // Replaces the empty report: host deletes the old item when it takes the new one.
    makeReport(&model);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("planReportRow0")));
    EXPECT_TRUE(scene.screenshotEverySize(screenshotDir(), QStringLiteral("plan-report-days")));
}

} // namespace
} // namespace movra::features::plan::study_plan
