// The picker page in the application's router, signed in against the
// in-process stand-in (book 101, six units of words): the unit marks and
// arrows, the count that grows when a unit's words arrive, the empty and
// failed unit loads, the failed load with its retry, the order dialog (its
// barrier, its close picture, the order kept) and the exercise it opens,
// candy rush without the dialog, "拍照识别" only for the dictation, and the
// skeleton. With MOVRA_SCREENSHOT_DIR set, the skeleton, the open units and
// the dialog are saved at every window size.

#include "features/wordbook/exercise_content_picker/exercise_content_picker_page.h"
#include "features/wordbook/exercise_content_picker/exercise_content_picker_qml.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "tests/features/wordbook/wordbook_window_test.h"

#include "core/toast/app_toast.h"
#include "tools/api_stand_in/exercise_content_picker_stand_in.h"

#include <QQuickItem>
#include <QTest>

namespace movra::features::wordbook::exercise_content_picker {
namespace {

class ExerciseContentPickerWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    void SetUp() override
    {
        showSignedIn([this](QQmlEngine &engine) { registerExerciseContentPickerQml(engine, app); },
                     wordbook::test::WindowSound::none);
        movra::test::await(app.read(wordBookRepositoryProvider)->userBookAddChoice(101));
    }
    void TearDown() override
    {
        server->clearRules();
        returnHome(QStringLiteral("exerciseContentPickerPage"));
    }

    ExerciseContentPickerPage *open(const QString &query)
    {
        router().open(QStringLiteral("/wordbook/select-unit") + query);
        if (!scene.waitFor(QStringLiteral("exerciseContentPickerPage"), 10'000)
            || !scene.waitFor(QStringLiteral("pickerContent"), 10'000)) {
            ADD_FAILURE() << "no content at " << router().currentUri().toStdString();
            return nullptr;
        }
        return pageModel<ExerciseContentPickerPage>(QStringLiteral("exerciseContentPickerPage"));
    }
    QVariant property(const QString &name, const char *key) const
    {
        QQuickItem *item = scene.find(name);
        return item ? item->property(key) : QVariant();
    }
    bool shows(const QString &name) const
    {
        QQuickItem *item = scene.find(name);
        return item && item->isVisible();
    }
    QString selected() const { return scene.textOf(QStringLiteral("pickerSelectedCount")); }
    QStringList toasts() const
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts << request.message;
        return texts;
    }
    void shoot(const QString &name)
    {
        if (const QString dir = qEnvironmentVariable("MOVRA_SCREENSHOT_DIR"); !dir.isEmpty())
            scene.screenshotEverySize(dir, name);
    }
    const SelectUnitCourseBean &unitOf(ExerciseContentPickerPage *page, int unit) const
    {
        return page->shownData()->courseList.at(static_cast<std::size_t>(unit));
    }
    // Taps the unit's mark (until it is marked: a second tap would clear it)
    // and waits for its words.
    void checkUnit(ExerciseContentPickerPage *page, int unit)
    {
        ASSERT_TRUE(scene.tapUntil(QStringLiteral("pickerUnitMark") + QString::number(unit), 0,
                                   [&] { return unitOf(page, unit).checked == SelectUnitCourseBean::kAll; }));
        ASSERT_TRUE(movra::test::runUntil([&] { return !unitOf(page, unit).words.empty(); }));
    }
    // Taps `name` until the unit is open (or closed), not waiting for its words.
    void toggleOpen(ExerciseContentPickerPage *page, const QString &name, int unit, bool open)
    {
        ASSERT_TRUE(scene.tapUntil(name, 0, [&] { return unitOf(page, unit).expanded == open; }));
    }
};

TEST_F(ExerciseContentPickerWindowTest, MarksArrowsAndTheCountOfArrivedWords)
{
    ExerciseContentPickerPage *page = open(QStringLiteral("?exerciseType=1&slsHome=1"));
    ASSERT_TRUE(page);
    EXPECT_TRUE(shows(QStringLiteral("pickerPhotoRow")));
    EXPECT_EQ(property(QStringLiteral("pickerUnitArrow0"), "rotation").toDouble(), 90.0);
    EXPECT_EQ(selected(), QStringLiteral("已选单词:0"));

    // Checked while its words are on the way: marked at once, counted on arrival.
    server->setRule(tools::pickerUnitWordsRule(tools::PickerUnitWords::held));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("pickerUnitMark0"), 0,
                               [&] { return property(QStringLiteral("pickerUnitMark0"), "selected").toBool(); }));
    ASSERT_TRUE(movra::test::runUntil([&] { return server->waitingAtHolds()[tools::kPickerUnitWordsHold] == 1; }));
    scene.spinFrame();
    EXPECT_EQ(selected(), QStringLiteral("已选单词:0"));
    server->release(tools::kPickerUnitWordsHold);
    const auto words = [&] { return page->shownData()->courseList[0].words.size(); };
    ASSERT_TRUE(movra::test::runUntil([&] { return words() > 2; }));
    ASSERT_TRUE(movra::test::runUntil([&] { return selected() == QStringLiteral("已选单词:%1").arg(words()); }));

    // A unit without words and one whose load fails both read "暂无单词", silently.
    server->setRule(tools::pickerUnitWordsRule(tools::PickerUnitWords::empty));
    toggleOpen(page, QStringLiteral("pickerUnitArrow1"), 1, true);
    ASSERT_TRUE(movra::test::runUntil([&] { return shows("pickerUnitEmpty1"); }));
    server->setRule(tools::pickerUnitWordsRule(tools::PickerUnitWords::failing));
    toggleOpen(page, QStringLiteral("pickerUnitName2"), 2, true);
    ASSERT_TRUE(movra::test::runUntil([&] { return shows("pickerUnitEmpty2"); }));
    EXPECT_TRUE(toasts().isEmpty());
    // Closed and opened again after the failure: loaded this time.
    toggleOpen(page, QStringLiteral("pickerUnitName2"), 2, false);
    toggleOpen(page, QStringLiteral("pickerUnitName2"), 2, true);
    ASSERT_TRUE(movra::test::runUntil([&] { return shows("pickerWord2_0"); }));
    toggleOpen(page, QStringLiteral("pickerUnitName2"), 2, false);

    // The name opens the unit (arrow up, its words checked); one word cleared: half marked.
    toggleOpen(page, QStringLiteral("pickerUnitName0"), 0, true);
    ASSERT_TRUE(movra::test::runUntil([&] { return shows("pickerWord0_1"); }));
    EXPECT_EQ(property(QStringLiteral("pickerUnitArrow0"), "rotation").toDouble(), 270.0);
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("pickerWord0_1"), 0, [&] {
        return property(QStringLiteral("pickerUnitMark0"), "halfSelected").toBool();
    }));
    EXPECT_EQ(selected(), QStringLiteral("已选单词:%1").arg(words() - 1));
    shoot(QStringLiteral("picker-units"));
}

TEST_F(ExerciseContentPickerWindowTest, TheOrderDialogKeepsItsOrderAndOpensTheExercise)
{
    ExerciseContentPickerPage *page = open(QStringLiteral("?exerciseType=1&slsHome=1"));
    ASSERT_TRUE(page);
    checkUnit(page, 0);
    // Until the order step waits (a second tap would open a second dialog).
    ASSERT_TRUE(
        scene.tapUntil(QStringLiteral("pickerConfirm"), 0, [&] { return page->shownData()->orderType == 3; }));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("pickerOrderDialog")));
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return property(QStringLiteral("pickerOrderCard"), "opacity").toDouble() == 1.0; }));
    shoot(QStringLiteral("picker-order-dialog"));
    // The barrier beside the card leaves it open.
    QTest::mouseClick(&scene.window, Qt::LeftButton, {}, QPoint(8, scene.window.height() - 8));
    scene.spinFrame();
    EXPECT_TRUE(shows(QStringLiteral("pickerOrderDialog")));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("pickerOrderTile2"), 0, [&] {
        return router().currentUri().startsWith(QStringLiteral("/wordbook/dictation"));
    }));
    const auto query = platform::RouteUri::parse(router().currentUri()).queryParameters();
    EXPECT_EQ(query.value(QStringLiteral("navType")), QStringLiteral("2"));
    EXPECT_EQ(query.value(QStringLiteral("sequenceType")), QStringLiteral("2"));
    EXPECT_EQ(query.value(QStringLiteral("courseId")), QStringLiteral("1011"));
    QStringList ids;
    for (const qint64 id : page->shownData()->selectedWordIds())
        ids << QString::number(id);
    EXPECT_EQ(WordbookStudyStorage::checkedWordIds(), ids);

    // Back on the picker: the marks stay; closing the dialog keeps the reversed order.
    router().pop();
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return router().currentUri().startsWith(QStringLiteral("/wordbook/select-unit")); }));
    EXPECT_TRUE(property(QStringLiteral("pickerUnitMark0"), "selected").toBool());
    ASSERT_TRUE(
        scene.tapUntil(QStringLiteral("pickerCollectRow"), 0, [&] { return page->shownData()->orderType == 1; }));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("pickerOrderDialog")));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("pickerOrderClose"), 0, [&] { return !shows("pickerOrderDialog"); }));
    EXPECT_EQ(page->shownData()->sequenceType, router::WordListSequence::reverse);
    EXPECT_TRUE(router().currentUri().startsWith(QStringLiteral("/wordbook/select-unit")));
}

TEST_F(ExerciseContentPickerWindowTest, CandyRushOpensNoDialog)
{
    server->setRule(tools::pickerWordBooksRule(0, 3));
    ExerciseContentPickerPage *page = open(QStringLiteral("?exerciseType=9&slsHome=1"));
    ASSERT_TRUE(page);
    EXPECT_FALSE(shows(QStringLiteral("pickerPhotoRow")));
    EXPECT_EQ(scene.textOf(QStringLiteral("pickerWrongCount")), QStringLiteral("词数:3"));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("pickerConfirm"), 0, [&] { return !toasts().isEmpty(); }));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("pickerCollectRow"), 0, [&] { return toasts().size() == 2; }));
    EXPECT_EQ(toasts(), (QStringList{QStringLiteral("请选择要学习的单词！"), QStringLiteral("暂无单词")}));
    // One tap: each would open the game.
    scene.tap(QStringLiteral("pickerWrongRow"));
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return router().currentUri().startsWith(QStringLiteral("/wordbook/candy-rush")); }, 10'000));
    EXPECT_FALSE(scene.find(QStringLiteral("pickerOrderDialog")));
    const auto query = platform::RouteUri::parse(router().currentUri()).queryParameters();
    EXPECT_EQ(query.value(QStringLiteral("selectType")), QStringLiteral("9"));
    EXPECT_EQ(query.value(QStringLiteral("slsHome")), QStringLiteral("1"));
    EXPECT_FALSE(query.contains(QStringLiteral("navType")));
}

TEST_F(ExerciseContentPickerWindowTest, TheSkeletonWhileTheUnitsLoad)
{
    tools::StandInRule hold;
    hold.path = "bookV2/getHomeUnitTrainingInfo";
    hold.hold = "units";
    server->setRule(hold);
    router().open(QStringLiteral("/wordbook/select-unit?exerciseType=1&slsHome=1"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("pickerSkeleton"), 10'000));
    EXPECT_FALSE(shows(QStringLiteral("pickerBottomBar")));
    shoot(QStringLiteral("picker-skeleton"));
    server->release("units");
    ASSERT_TRUE(scene.waitFor(QStringLiteral("pickerContent"), 10'000));
    EXPECT_TRUE(shows(QStringLiteral("pickerBottomBar")));
}

TEST_F(ExerciseContentPickerWindowTest, AFailedLoadShowsTheServersMessageAndTheRetryLoads)
{
    tools::StandInRule refuse;
    refuse.path = "bookV2/getHomeUnitTrainingInfo";
    refuse.code = 500;
    refuse.msg = "服务器繁忙";
    refuse.times = 1;
    server->setRule(refuse);
    router().open(QStringLiteral("/wordbook/select-unit?exerciseType=5&slsHome=1"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("appErrorState"), 10'000));
    EXPECT_EQ(scene.textOf(QStringLiteral("errorStateMessage")), QStringLiteral("服务器繁忙"));
    EXPECT_FALSE(shows(QStringLiteral("pickerBottomBar")));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("retryButton"), 0, [&] { return shows("pickerContent"); }));
    EXPECT_TRUE(shows(QStringLiteral("pickerBottomBar")));
}

} // namespace
} // namespace movra::features::wordbook::exercise_content_picker
