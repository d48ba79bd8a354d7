// The page of "/plan" in the application's router against the in-process
// stand-in, signed in: the plan card and its two ways in (one push however
// often the button is tapped while its prepare runs), the closed study and
// review buttons, no plan book, a prepare that finds no review day, a
// refused clear, the settings debounce and its dialog, a report day's
// calendar, and the plan book list it opens. Pushes are read from the
// router; screenshots go to MOVRA_SCREENSHOT_DIR (else the build folder's
// screenshots/) when the platform can draw.

#include "features/plan/data/repositories/plan_repository.h"
#include "features/plan/plan_book_list/plan_book_list_qml.h"
#include "features/plan/study_plan/study_plan_page.h"
#include "features/plan/study_plan/study_plan_qml.h"
#include "features/wordbook/plan_review/plan_review_qml.h"
#include "features/wordbook/planned_word_study/planned_word_study_qml.h"

#include "shared/widgets/app_dialogs.h"

#include "tests/features/wordbook/wordbook_window_test.h"

#include "core/toast/app_toast.h"
#include "router/sentence_params.h"
#include "router/wordbook_params.h"

#include <utility>

namespace movra::features::plan::study_plan {
namespace {

using platform::Json;

// Paths as the in-process server records them; they serve to set its rules, to count its calls, or
// both.
constexpr const char *kToday = "userBookPlan/homeTodayBookInfo";
constexpr const char *kTodayReview = "userBookPlanReview/getTodayBookPlanReview";
constexpr const char *kPlanned = "userBookPlan/userBookPlanListByPage";
constexpr const char *kReviewDays = "userBookPlanReview/getToPlanReviewDateInfo";
constexpr const char *kChoice = "userBookPlanUnit/addChoice";

// An unset variable and one set to nothing both read as empty, so either way the build folder is
// used. A given path is decoded with the system's own encoding.
QString screenshotDir()
{
    const QByteArray chosen = qgetenv("MOVRA_SCREENSHOT_DIR");
    return chosen.isEmpty() ? QStringLiteral(MOVRA_STUDY_PLAN_PAGE_SCREENSHOT_DIR) : QString::fromLocal8Bit(chosen);
}

// Tests bring up the page with open(), act on it, then read the router, the server's call record
// or the pending toasts. The waits in open() and onRoute() are capped at 10 seconds and report a
// timeout as null or false, so callers have to assert the result.
class StudyPlanPageWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    static constexpr qint64 kBook = 101;

    // The other three registrations are needed because the tests go on from the plan page to those
    // pages in the same engine. The book is chosen before a test opens the page, so that its first
    // load finds one.
    void SetUp() override
    {
        showSignedIn([this](QQmlEngine &engine) {
            registerStudyPlanQml(engine, app);
            plan_book_list::registerPlanBookListQml(engine, app);
            wordbook::plan_review::registerPlanReviewQml(engine, app);
            wordbook::planned_word_study::registerPlannedWordStudyQml(engine, app);
        });
        // The pupil's plan is on book 101.
        movra::test::await(app.read(planRepositoryProvider)->addChoice({kBook, 1}));
    }
    void TearDown() override { returnHome(QStringLiteral("studyPlanPage")); }

    // Returns null when the page is still loading, or its content view has not appeared, after the
    // time limit. Any body other than loading ends the first wait, so tests that need the content
    // check body() themselves.
    StudyPlanPage *open()
    {
        StudyPlanPage *page = openPage<StudyPlanPage>(QStringLiteral("/plan"), QStringLiteral("studyPlanPage"));
        if (page && !movra::test::runUntil([&] { return page->body() != QStringLiteral("loading"); }, 10'000))
            return nullptr;
        // The body's switcher makes the content view on a later turn of the
        // event loop than the one that set the body.
        if (page && page->body() == QStringLiteral("content") && !scene.waitFor(QStringLiteral("studyPlanContent"), 10'000))
            return nullptr;
        return page;
    }
    // Waits for the route instead of sampling it once, since a push can follow an asynchronous
    // prepare.
    bool onRoute(const QString &path)
    {
        return movra::test::runUntil([&] { return router().currentMatchedLocation() == path; }, 10'000);
    }
    // Pops one page and expects the plan right below it, which is also the check that a single
    // page was pushed. A failing ASSERT leaves just this helper; the calling test runs on.
    void back()
    {
        router().pop();
        ASSERT_TRUE(onRoute(QStringLiteral("/plan")));
    }
    // Counts over the server's whole record, so a test interested in one action takes the count
    // before it and compares.
    std::size_t callsTo(const std::string &path) const
    {
        std::size_t count = 0;
        for (const auto &call : server->calls())
            count += call.path == path ? 1 : 0;
        return count;
    }
    QStringList toasts() const
    {
        QStringList messages;
        for (const auto &request : core::AppToast::pending())
            messages.append(request.message);
        return messages;
    }
    bool dialogOpen() const { return !shared::AppDialogs::openItems().isEmpty(); }
    void shoot(const QString &name)
    {
        scene.screenshotEverySize(screenshotDir(), name, [] { movra::test::processPending(); });
    }
};

TEST_F(StudyPlanPageWindowTest, BothWaysInOpenTheirPageOnceForThePlanBook)
{
    // The skeleton while a slow first answer is on its way.
    rule({{"path", "userBookPlanUnit/bookPlanStageDataList"}, {"delayMs", 2'000}, {"times", 1}});
    // The router is used directly because open() waits until loading is over, and the skeleton
    // would be gone by then.
    router().open(QStringLiteral("/plan"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("studyPlanSkeleton"), 10'000));
    shoot(QStringLiteral("study-plan-skeleton"));
    StudyPlanPage *page = open();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->body(), QStringLiteral("content"));
    EXPECT_TRUE(page->view().value(QStringLiteral("hasPlan")).toBool());
    EXPECT_TRUE(scene.find(QStringLiteral("planBookCard")));
    shoot(QStringLiteral("study-plan"));

    struct Case
    {
        const char *name;
        const char *prepare;
        QString path;
        std::function<void()> tap;
    };
    const std::vector<Case> cases{
        {"planned study", kPlanned, router::PlanBookParams::workPlanPath(), [&] { page->goStudy(); }},
        {"plan review", kReviewDays, router::PlanBookParams::planReviewPath(), [&] { page->goReview(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The delay keeps the first prepare unanswered while the second tap arrives, the moment at
        // which a second push could be started. The rule serves one request, so each row sets its
        // own.
        rule({{"path", c.prepare}, {"delayMs", 300}, {"times", 1}});
        c.tap();
        c.tap();
        ASSERT_TRUE(onRoute(c.path));
        // The book travels in the route's query, and the expected 101 and 1 are read back from
        // there.
        const auto params = router::PlanBookParams::fromQuery(router().currentPage()->state.queryParameters);
        EXPECT_EQ(params.bookId, kBook);
        EXPECT_EQ(params.bookType, 1);
        // One page: popping it shows the plan again.
        back();
        // Back on the plan, the study button must not be left in its loading state by the prepare
        // that opened the other page.
        EXPECT_EQ(page->view().value(QStringLiteral("studyLoading")).toBool(), false);
    }
}

TEST_F(StudyPlanPageWindowTest, ThePlanBookListOpensWithEveryBookRemovableAndTakesTheFirstTap)
{
    StudyPlanPage *page = open();
    ASSERT_TRUE(page);
    scene.tap(QStringLiteral("planBookButton"));
    ASSERT_TRUE(onRoute(QStringLiteral("/plan/history")));
    // The full URI equals the bare path, so the list is opened without query parameters.
    EXPECT_EQ(router().currentUri(), QStringLiteral("/plan/history"));
    // The plan book (101, first) is listed like any other: no badge, a delete icon on every row.
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return scene.findAll(QStringLiteral("planBookListDelete")).size() == 10u; }, 10'000));
    EXPECT_TRUE(scene.findAll(QStringLiteral("planBookListLearningBadge")).empty());

    // One tap on a list that was never scrolled.
    const std::size_t choices = callsTo(kChoice);
    // The count was taken just before, so choices made earlier do not matter. The tap has to add
    // one choice request, after which the list gives way to the plan page.
    scene.tapUntil(QStringLiteral("planBookListItemTap"), 0, [&] { return callsTo(kChoice) > choices; });
    EXPECT_TRUE(movra::test::runUntil([&] { return callsTo(kChoice) == choices + 1; }, 10'000));
    EXPECT_TRUE(onRoute(QStringLiteral("/plan")));
}

// The study button closes on resetPlan 1; the review button closes on dayTab 0, on totalSize 0 or
// when there is no review data. Each row closes one of the two and leaves the other open, so a
// mix-up between them would show.
TEST_F(StudyPlanPageWindowTest, ClosedButtonsOpenNothing)
{
    struct Case
    {
        const char *name;
        Json today;
        Json review;
        bool studyDisabled;
        bool reviewDisabled;
    };
    const Json plan{{"havePlan", 1}, {"resetPlan", 0}, {"todayAllNum", 10}, {"todayStudyNum", 2}};
    const std::vector<Case> cases{
        {"the plan to be reset", {{"havePlan", 1}, {"resetPlan", 1}}, {{"dayTab", 1}, {"totalSize", 5}}, true, false},
        {"no review today", plan, {{"dayTab", 0}, {"totalSize", 5}}, false, true},
        {"a review day without words", plan, {{"dayTab", 1}, {"totalSize", 0}}, false, true},
        {"no review data", plan, nullptr, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // With no times entry, unlike the rules for a single answer in other tests, these are
        // meant to last for the row and are removed by clearRules() at its end.
        rule({{"path", kToday}, {"data", c.today}});
        rule({{"path", kTodayReview}, {"data", c.review}});
        StudyPlanPage *page = open();
        ASSERT_TRUE(page);
        ASSERT_EQ(page->body(), QStringLiteral("content"));
        EXPECT_EQ(page->view().value(QStringLiteral("studyDisabled")).toBool(), c.studyDisabled);
        EXPECT_EQ(page->view().value(QStringLiteral("reviewDisabled")).toBool(), c.reviewDisabled);
        QQuickItem *study = scene.find(QStringLiteral("planStudyButton"));
        QQuickItem *review = scene.find(QStringLiteral("planReviewButton"));
        ASSERT_TRUE(study && review);
        // The two buttons show that they are closed in different ways: study fades to 0.6, while
        // review keeps full opacity and changes its text.
        EXPECT_DOUBLE_EQ(study->opacity(), c.studyDisabled ? 0.6 : 1.0);
        EXPECT_DOUBLE_EQ(review->opacity(), 1.0);
        EXPECT_EQ(review->property("text").toString(),
                  c.reviewDisabled ? QStringLiteral("暂无复习") : QStringLiteral("计划复习"));
        if (c.studyDisabled) {
            shoot(QStringLiteral("study-plan-reset"));
            // Calls the action itself, past the button, to show that the plan to be reset also
            // stops it there: no page of words is requested.
            movra::test::await(page->goStudyNow());
            EXPECT_EQ(callsTo(kPlanned), 0u);
        }
        // A push would raise the number of root pages, whichever page it opened.
        const std::size_t routes = router().rootPageKeys().size();
        scene.tap(QString::fromLatin1(c.studyDisabled ? "planStudyButton" : "planReviewButton"));
        movra::test::processPending();
        EXPECT_EQ(router().rootPageKeys().size(), routes);
        // The page is left and the rules are dropped before the next row, which needs a new load
        // with its own answers.
        returnHome(QStringLiteral("studyPlanPage"));
        server->clearRules();
    }
}

TEST_F(StudyPlanPageWindowTest, WithoutAPlanBookTheSettingsAreRefused)
{
    // An empty object is a normal answer without a plan book, not a failed load: the body is still
    // the content, and the title offers a new plan.
    rule({{"path", "userBookPlanUnit/bookPlanStageDataList"}, {"data", Json::object()}});
    StudyPlanPage *page = open();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->body(), QStringLiteral("content"));
    EXPECT_FALSE(page->view().value(QStringLiteral("hasBook")).toBool());
    QQuickItem *card = scene.find(QStringLiteral("planBookCard"));
    // The card may be absent or merely hidden; both count as not shown.
    EXPECT_TRUE(!card || !card->isVisible());
    EXPECT_EQ(scene.textOf(QStringLiteral("planTodayTitle")), QStringLiteral("新增计划"));
    shoot(QStringLiteral("study-plan-no-book"));
    // Awaiting the action lets its toast be checked right after; without a book it ends in that
    // message and opens no dialog.
    movra::test::await(page->openPlanSettingNow());
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("计划设置数据异常")});
    EXPECT_FALSE(dialogOpen());
}

TEST_F(StudyPlanPageWindowTest, APrepareWithoutReviewDaysOpensNothingAndARefusedClearIsTold)
{
    StudyPlanPage *page = open();
    ASSERT_TRUE(page);
    // An empty list of days is a normal answer and not an error, so the page neither navigates nor
    // shows a toast.
    rule({{"path", kReviewDays}, {"data", {{"dateBeans", Json::array()}}}, {"times", 1}});
    const std::size_t routes = router().rootPageKeys().size();
    movra::test::await(page->goReviewNow());
    EXPECT_EQ(router().rootPageKeys().size(), routes);
    EXPECT_TRUE(toasts().isEmpty());
    // A refused prepare is told as well.
    rule({{"path", kPlanned}, {"code", 500}, {"msg", "计划数据异常"}, {"times", 1}});
    // Here the request for the planned words is refused. The page stays where it is and the toast
    // carries the server's msg without the code. That the list holds one message also confirms
    // that the review prepare before it added none.
    movra::test::await(page->goStudyNow());
    EXPECT_EQ(router().rootPageKeys().size(), routes);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("计划数据异常")});
}

TEST_F(StudyPlanPageWindowTest, SettingsTapsWithinTheQuietTimeOpenOneDialogAndClosingSendsNoRefresh)
{
    // The clock is replaced before the page opens, so the time between taps is what advance()
    // adds, however long the window takes to draw.
    platform::FakeClock &clock = runOnFakeClock();
    StudyPlanPage *page = open();
    ASSERT_TRUE(page);
    // Taken once the page has loaded, so a refresh sent on closing the dialog would raise it.
    const std::size_t todayCalls = callsTo(kToday);
    // The first tap acts at once: the dialog appears without the clock being moved.
    page->openPlanSetting();
    ASSERT_TRUE(scene.waitFor(QStringLiteral("planSettingModal"), 10'000));
    shoot(QStringLiteral("study-plan-setting"));
    clock.advance(std::chrono::milliseconds(300));
    page->openPlanSetting();
    movra::test::processPending();
    // The second tap, 300 ms after the first, falls within the quiet time and adds no dialog.
    EXPECT_EQ(shared::AppDialogs::openItems().size(), 1);
    scene.tap(QStringLiteral("planSettingClose"));
    ASSERT_TRUE(movra::test::runUntil([&] { return !dialogOpen(); }, 10'000));
    // Lets a request started by the closing go out before the counts are compared.
    movra::test::processPending();
    EXPECT_EQ(callsTo(kToday), todayCalls);
    // Once the quiet time is over a tap opens the dialog again.
    clock.advance(std::chrono::milliseconds(500));
    // By now 800 ms have passed since the first tap and 500 ms since the second.
    page->openPlanSetting();
    ASSERT_TRUE(scene.waitFor(QStringLiteral("planSettingModal"), 10'000));
    scene.tap(QStringLiteral("planSettingClose"));
    ASSERT_TRUE(movra::test::runUntil([&] { return !dialogOpen(); }, 10'000));
}

// The day is taken out of its label, so 12月10日 gives 10, while 2024-12 is passed on unchanged. The
// book is not in the report's map and comes from the page; its id and type are text here, unlike
// the numbers in PlanBookParams.
TEST_F(StudyPlanPageWindowTest, AReportDayOpensItsCalendarDay)
{
    StudyPlanPage *page = open();
    ASSERT_TRUE(page);
    page->goReportDetail({{QStringLiteral("dataTimeDay"), QStringLiteral("12月10日")},
                          {QStringLiteral("dataTimeYearMonth"), QStringLiteral("2024-12")}});
    ASSERT_TRUE(onRoute(QStringLiteral("/reading/calendar")));
    const auto params = router::StudyCalendarParams::fromQuery(router().currentPage()->state.queryParameters);
    EXPECT_EQ(params.type, router::StudyCalendarKind::plan);
    EXPECT_EQ(params.day, QStringLiteral("10"));
    EXPECT_EQ(params.dataTimeYearMonth, QStringLiteral("2024-12"));
    EXPECT_EQ(params.bookId, QStringLiteral("101"));
    EXPECT_EQ(params.bookType, QStringLiteral("1"));
    back();
}

} // namespace
} // namespace movra::features::plan::study_plan
