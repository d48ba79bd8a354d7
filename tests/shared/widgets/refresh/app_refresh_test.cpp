/*
 * Tests pull-to-refresh and load-more in two layers. The first tests drive the controller directly
 * with small coroutine tasks and check which outcome a run gives and when a run is turned away.
 * The window tests build the QML view around a list, move it with mouse, wheel and position
 * changes, and read counters that its two actions raise. Tasks and view updates may finish later
 * than the call that caused them, so these tests wait for a condition before they check or go on.
 */
#include "shared/widgets/refresh/app_refresh_controller.h"

#include "sentence_views_fixture.h"

#include <qcoro/qcorotimer.h>

#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <stdexcept>

namespace movra::shared {
namespace {

// A page task that runs until the test lets it end.
struct HeldTask
{
    int calls = 0;
    // Shared so that the running coroutine can hold its own copy of the pointer. A flag set to
    // true beforehand lets the task end without waiting.
    std::shared_ptr<bool> released = std::make_shared<bool>(false);
    bool fail = false;

    // The task reads fail after its release, through the captured pointer, so this object must
    // outlive the run.
    AppRefreshController::Callback callback()
    {
        return [this]() -> QCoro::Task<void> {
            ++calls;
            auto flag = released;
            // Checks the flag every millisecond and gives control back to the event loop in
            // between.
            while (!*flag)
                co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            if (fail)
                throw std::runtime_error("page failed");
        };
    }
};

// A task that counts itself and ends without suspending. The counter must live until the task has
// run.
AppRefreshController::Callback quickTask(int *calls)
{
    return [calls]() -> QCoro::Task<void> {
        ++*calls;
        co_return;
    };
}

using Outcome = AppRefreshController::Outcome;

// Covers both reasons to turn a run away: another run in progress, and the page's own loading
// flag. Either way the outcome is None and the task is not called.
TEST(AppRefreshControllerTest, OneTaskAtATimeAndNoneWhileThePageLoads)
{
    AppRefreshController refresh;
    refresh.setLoadMoreAvailable(true);
    HeldTask load;
    // Started but not awaited, so the held load keeps the controller busy during the next checks.
    auto running = test::startTask(refresh.run(AppRefreshController::LoadMore, load.callback()));
    EXPECT_TRUE(refresh.busy());

    int refreshCalls = 0;
    EXPECT_EQ(test::await(refresh.run(AppRefreshController::Refresh, quickTask(&refreshCalls))), Outcome::None)
        << "a pull while a load runs closes at once";
    EXPECT_EQ(refreshCalls, 0);

    *load.released = true;
    EXPECT_EQ(running.result(), Outcome::Success);
    EXPECT_FALSE(refresh.busy());

    // The controller is no longer busy here, so this refusal comes from the isLoading property
    // alone.
    refresh.setProperty("isLoading", true);
    EXPECT_EQ(test::await(refresh.run(AppRefreshController::Refresh, quickTask(&refreshCalls))), Outcome::None);
    EXPECT_EQ(refreshCalls, 0);
}

TEST(AppRefreshControllerTest, NoMoreFollowsThePageAndARefreshResetsIt)
{
    AppRefreshController refresh;
    refresh.setLoadMoreAvailable(true);
    int calls = 0;
    // The page's load brings the last page: hasMore turns false meanwhile.
    auto lastPage = [&]() -> QCoro::Task<void> {
        ++calls;
        refresh.setHasMore(false);
        co_return;
    };
    // The task itself succeeds, but the outcome is NoMore because hasMore was turned off while it
    // ran.
    EXPECT_EQ(test::await(refresh.run(AppRefreshController::LoadMore, lastPage)), Outcome::NoMore);
    EXPECT_EQ(refresh.footerResult(), Outcome::NoMore) << "没有更多了";

    // Answered without running the task, so calls stays at 1.
    EXPECT_EQ(test::await(refresh.run(AppRefreshController::LoadMore, quickTask(&calls))), Outcome::NoMore);
    EXPECT_EQ(calls, 1) << "no load after no more";

    auto reload = [&]() -> QCoro::Task<void> {
        refresh.setHasMore(true);
        co_return;
    };
    // The task turns hasMore on again, which lets the next load-more run and raises calls to 2.
    EXPECT_EQ(test::await(refresh.run(AppRefreshController::Refresh, reload)), Outcome::Success);
    EXPECT_EQ(refresh.footerResult(), Outcome::None) << "the footer is reset";
    EXPECT_EQ(test::await(refresh.run(AppRefreshController::LoadMore, quickTask(&calls))), Outcome::Success);
    EXPECT_EQ(calls, 2);
}

TEST(AppRefreshControllerTest, FailuresAreShownAndPagesWithoutLoadMoreNeverSayNoMore)
{
    AppRefreshController refresh;
    HeldTask failing;
    failing.fail = true;
    *failing.released = true;
    QSignalSpy refreshEnded(&refresh, &AppRefreshController::refreshEnded);
    EXPECT_EQ(test::await(refresh.run(AppRefreshController::Refresh, failing.callback())), Outcome::Failed);
    // Fatal on purpose, as the next line reads the first entry.
    ASSERT_EQ(refreshEnded.size(), 1);
    EXPECT_EQ(refreshEnded.at(0).at(0).toInt(), Outcome::Failed);

    refresh.setHasMore(false);
    // Gives a delayed footer update the chance to happen, so that None below is a real result and
    // not just an early look.
    test::processPending();
    EXPECT_EQ(refresh.footerResult(), Outcome::None) << "no load-more, no footer";
    refresh.setLoadMoreAvailable(true);
    EXPECT_TRUE(test::runUntil([&] { return refresh.footerResult() == Outcome::NoMore; }))
        << "the footer follows the page once load-more is offered";
}

// The controller is destroyed while its run is suspended. The run still has to finish and return
// the outcome of the task, but may no longer emit signals or touch the controller.
TEST(AppRefreshControllerTest, AControllerGoneMeanwhileTellsNothing)
{
    auto refresh = std::make_unique<AppRefreshController>();
    HeldTask held;
    bool told = false;
    QObject::connect(refresh.get(), &AppRefreshController::refreshEnded, [&] { told = true; });
    auto running = test::startTask(refresh->run(AppRefreshController::Refresh, held.callback()));
    // Comes before the release, so the task is certain to end after its controller has gone.
    refresh.reset();
    *held.released = true;
    EXPECT_EQ(running.result(), Outcome::Success);
    EXPECT_FALSE(told);
}


// The list as a pupil moves it: drags past its ends, wheel turns, and
// scrolling near its end. The actions count their runs; a load-more that
// brings the last page turns hasMore off.
class AppRefreshWindowTest : public test::WidgetWindow
{
protected:
    // Builds the view with 20 rows of 60, so 1200 of content in a height of 400, enough to scroll.
    // The caller owns the result. A refresh sets hasMore, and a load clears it once lastPage is
    // set.
    QQuickItem *makeRefresh(bool empty)
    {
        return makeFromText(QByteArray("AppRefresh {\n"
                                       "  width: 300; height: 400\n"
                                       "  property int refreshes: 0\n"
                                       "  property int loads: 0\n"
                                       "  property bool lastPage: false\n"
                                       "  isEmpty: ")
                            + (empty ? "true" : "false")
                            + "\n"
                              "  refreshAction: function() { refreshes++; hasMore = true }\n"
                              "  loadMoreAction: function() { loads++; if (lastPage) hasMore = false }\n"
                              "  builder: Component { ListView { model: 20\n"
                              "    delegate: Rectangle { width: 300; height: 60; objectName: 'row' + index } } }\n"
                              "}");
    }
    // A misspelt name would read as 0, because a missing property gives an invalid value.
    static int count(QQuickItem *refresh, const char *name) { return refresh->property(name).toInt(); }
    // Null until the view has built its list, so the tests wait for it first.
    static QQuickItem *flickable(QQuickItem *refresh) { return refresh->property("flickable").value<QQuickItem *>(); }

    // A drag of `distance` (down when positive) from the middle of the
    // list; gives the farthest pull the list showed before the release.
    double drag(QQuickItem *refresh, int distance)
    {
        const QPoint from = refresh->mapToScene(QPointF(150, 200)).toPoint();
        // Pressed in the middle of the 300 by 400 view, which leaves room to drag either way; the
        // pointer may leave the view while the button is held.
        QTest::mousePress(&window, Qt::LeftButton, {}, from);
        double farthest = 0;
        const int steps = 20;
        for (int step = 1; step <= steps; ++step) {
            // Moves in 20 small steps so that the list sees a drag and not a jump. Multiplying
            // before dividing makes the last step land exactly: a distance of 50 starts at 2 and
            // ends at 50.
            QTest::mouseMove(&window, from + QPoint(0, distance * step / steps), 16);
            test::processPending();
            // Taken at each step because the pull springs back after the release. Looking at both
            // directions lets one helper serve drags up and down.
            farthest = std::max({farthest, refresh->property("pullDown").toDouble(),
                                 refresh->property("pullUp").toDouble()});
        }
        QTest::mouseRelease(&window, Qt::LeftButton, {}, from + QPoint(0, distance), 16);
        test::processPending();
        return farthest;
    }
    // Turns the wheel over the middle of the list. At the top, each turn adds 30 to the pull, as
    // the wheel test shows with 60 after two turns.
    void wheelDown(QQuickItem *refresh, int turns)
    {
        const QPointF at = refresh->mapToScene(QPointF(150, 200));
        for (int i = 0; i < turns; ++i) {
            // A positive angle turns the content towards its top.
            QWheelEvent event(at, window.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&window, &event);
            test::processPending();
        }
    }
    // Empty when there is no footer text item, so a comparison fails plainly instead of reading
    // through null.
    QString footerText() const
    {
        QQuickItem *text = find("refreshFooterText");
        return text ? text->property("text").toString() : QString();
    }
    // True once the list exists, has stopped moving and no run is in progress. Acting earlier
    // could fall into a spring-back, or have the controller turn the new run away as busy.
    bool settled(QQuickItem *refresh) const
    {
        QQuickItem *list = flickable(refresh);
        return list && !list->property("moving").toBool() && !refresh->property("controller")
                                                                  .value<QObject *>()
                                                                  ->property("busy")
                                                                  .toBool();
    }
};

// The trigger lies at a pull of 70. A drag of 50 cannot reach it, while a drag of 300 shows at
// least 70 and refreshes once.
TEST_F(AppRefreshWindowTest, APullPastSeventyRefreshesAndAShorterOneDoesNot)
{
    std::unique_ptr<QQuickItem> refresh(makeRefresh(false));
    ASSERT_NE(refresh, nullptr);
    ASSERT_TRUE(test::runUntil([&] { return flickable(refresh.get()) != nullptr; }));

    EXPECT_LT(drag(refresh.get(), 50), 70);
    // The count is read after the list has settled, so a refresh that came late would still be
    // caught.
    ASSERT_TRUE(test::runUntil([&] { return settled(refresh.get()); }));
    EXPECT_EQ(count(refresh.get(), "refreshes"), 0) << "a short pull springs back";

    EXPECT_GE(drag(refresh.get(), 300), 70);
    EXPECT_TRUE(test::runUntil([&] { return count(refresh.get(), "refreshes") == 1; }));
    ASSERT_TRUE(test::runUntil([&] { return settled(refresh.get()); }));
    EXPECT_EQ(count(refresh.get(), "loads"), 0) << "a pull at the top loads nothing more";
}

TEST_F(AppRefreshWindowTest, WheelTurnsAtTheTopAddUpToARefresh)
{
    std::unique_ptr<QQuickItem> refresh(makeRefresh(false));
    ASSERT_NE(refresh, nullptr);
    ASSERT_TRUE(test::runUntil([&] { return flickable(refresh.get()) != nullptr; }));

    wheelDown(refresh.get(), 2);
    EXPECT_EQ(count(refresh.get(), "refreshes"), 0) << "60 of 70";
    EXPECT_GT(refresh->property("pullDown").toDouble(), 0) << "the header follows the wheel";
    // The third turn brings the sum to 90, past 70. The stored wheel pull then drops to 0, so the
    // next refresh has to be earned from the start.
    wheelDown(refresh.get(), 1);
    EXPECT_TRUE(test::runUntil([&] { return count(refresh.get(), "refreshes") == 1; }));
    EXPECT_DOUBLE_EQ(refresh->property("wheelPull").toDouble(), 0);

    // Away from the top the wheel only scrolls.
    flickable(refresh.get())->setProperty("contentY", 300);
    ASSERT_TRUE(test::runUntil([&] { return settled(refresh.get()); }));
    // Three turns would be enough at the top, but from 300 down they must not add to the pull.
    wheelDown(refresh.get(), 3);
    ASSERT_TRUE(test::runUntil([&] { return settled(refresh.get()); }));
    EXPECT_EQ(count(refresh.get(), "refreshes"), 1);
}

TEST_F(AppRefreshWindowTest, NearingTheEndLoadsMoreUntilThereIsNoMore)
{
    std::unique_ptr<QQuickItem> refresh(makeRefresh(false));
    ASSERT_NE(refresh, nullptr);
    ASSERT_TRUE(test::runUntil([&] { return flickable(refresh.get()) != nullptr; }));
    // The largest scroll position: 1200 of rows plus the footer margin, less the view height of
    // 400, so 800 plus the margin. The distances below are measured from it.
    QQuickItem *list = flickable(refresh.get());
    // The footer's room below the rows belongs to the end.
    const double end =
        list->property("contentHeight").toDouble() + list->property("bottomMargin").toDouble() - list->height();

    list->setProperty("contentY", end - 200);
    test::processPending();
    EXPECT_EQ(count(refresh.get(), "loads"), 0) << "200 from the end is not near it";
    // Now 40 from the end, inside the trigger distance of 70, while 200 was outside it.
    list->setProperty("contentY", end - 40);
    EXPECT_TRUE(test::runUntil([&] { return count(refresh.get(), "loads") == 1; })) << "within 70 of the end";

    // Set after the first load has been counted, so the second load is the one that ends the list.
    // Waiting until it is settled keeps that load from being turned away.
    refresh->setProperty("lastPage", true);
    ASSERT_TRUE(test::runUntil([&] { return settled(refresh.get()); }));
    // Two moves within the trigger distance, yet loads ends at 2: the second load turns hasMore
    // off, and nothing further is asked for.
    list->setProperty("contentY", end - 60);
    list->setProperty("contentY", end);
    EXPECT_TRUE(test::runUntil([&] { return footerText() == QStringLiteral("没有更多了"); })) << footerText().toStdString();
    EXPECT_EQ(count(refresh.get(), "loads"), 2);

    // A pull up past the end after the last page asks for nothing more.
    drag(refresh.get(), -300);
    ASSERT_TRUE(test::runUntil([&] { return settled(refresh.get()); }));
    EXPECT_EQ(count(refresh.get(), "loads"), 2);
    EXPECT_EQ(footerText(), QStringLiteral("没有更多了"));

    // A refresh brings more pages back, and the footer with them.
    list->setProperty("contentY", 0);
    ASSERT_TRUE(test::runUntil([&] { return settled(refresh.get()); }));
    drag(refresh.get(), 300);
    EXPECT_TRUE(test::runUntil([&] { return count(refresh.get(), "refreshes") == 1; }));
    // The refresh sets hasMore to true, which takes the no-more text away although lastPage is
    // still set.
    EXPECT_TRUE(test::runUntil([&] { return footerText() != QStringLiteral("没有更多了"); }));
}

// An empty view shows a message in place of the rows. Pulling down must still refresh, as that is
// how the page can get content, but pulling up must not load.
TEST_F(AppRefreshWindowTest, TheEmptyViewCanStillBePulledAndHasNoFooter)
{
    std::unique_ptr<QQuickItem> refresh(makeRefresh(true));
    ASSERT_NE(refresh, nullptr);
    ASSERT_TRUE(test::runUntil([&] { return find("refreshEmptyState") != nullptr; }));
    EXPECT_EQ(find("refreshEmptyState")->property("message").toString(), QStringLiteral("暂无数据"));
    EXPECT_FALSE(find("refreshFooter")->isVisible());

    EXPECT_GE(drag(refresh.get(), 300), 70);
    EXPECT_TRUE(test::runUntil([&] { return count(refresh.get(), "refreshes") == 1; }));
    drag(refresh.get(), -300);
    // Waits for the upward drag to play out, so that a load it had caused would show in the count.
    ASSERT_TRUE(test::runUntil([&] { return settled(refresh.get()); }));
    EXPECT_EQ(count(refresh.get(), "loads"), 0) << "an empty view loads nothing more";
}

} // namespace
} // namespace movra::shared
