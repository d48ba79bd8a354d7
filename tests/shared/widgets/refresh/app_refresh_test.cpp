#include "shared/widgets/refresh/app_refresh_controller.h"

#include "sentence_views_fixture.h"

#include <qcoro/qcorotimer.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace movra::shared {
namespace {

// A page task that runs until the test lets it end.
struct HeldTask
{
    int calls = 0;
    std::shared_ptr<bool> released = std::make_shared<bool>(false);
    bool fail = false;

    AppRefreshController::Callback callback()
    {
        return [this]() -> QCoro::Task<void> {
            ++calls;
            auto flag = released;
            while (!*flag)
                co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            if (fail)
                throw std::runtime_error("page failed");
        };
    }
};

AppRefreshController::Callback quickTask(int *calls)
{
    return [calls]() -> QCoro::Task<void> {
        ++*calls;
        co_return;
    };
}

using Outcome = AppRefreshController::Outcome;

TEST(AppRefreshControllerTest, OneTaskAtATimeAndNoneWhileThePageLoads)
{
    AppRefreshController refresh;
    refresh.setLoadMoreAvailable(true);
    HeldTask load;
    auto running = test::startTask(refresh.run(AppRefreshController::LoadMore, load.callback()));
    EXPECT_TRUE(refresh.busy());

    int refreshCalls = 0;
    EXPECT_EQ(test::await(refresh.run(AppRefreshController::Refresh, quickTask(&refreshCalls))), Outcome::None)
        << "a pull while a load runs closes at once";
    EXPECT_EQ(refreshCalls, 0);

    *load.released = true;
    EXPECT_EQ(running.result(), Outcome::Success);
    EXPECT_FALSE(refresh.busy());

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
    EXPECT_EQ(test::await(refresh.run(AppRefreshController::LoadMore, lastPage)), Outcome::NoMore);
    EXPECT_EQ(refresh.footerResult(), Outcome::NoMore) << "没有更多了";

    EXPECT_EQ(test::await(refresh.run(AppRefreshController::LoadMore, quickTask(&calls))), Outcome::NoMore);
    EXPECT_EQ(calls, 1) << "no load after no more";

    auto reload = [&]() -> QCoro::Task<void> {
        refresh.setHasMore(true);
        co_return;
    };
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
    ASSERT_EQ(refreshEnded.size(), 1);
    EXPECT_EQ(refreshEnded.at(0).at(0).toInt(), Outcome::Failed);

    refresh.setHasMore(false);
    test::processPending();
    EXPECT_EQ(refresh.footerResult(), Outcome::None) << "no load-more, no footer";
    refresh.setLoadMoreAvailable(true);
    EXPECT_TRUE(test::runUntil([&] { return refresh.footerResult() == Outcome::NoMore; }))
        << "the footer follows the page once load-more is offered";
}

TEST(AppRefreshControllerTest, AControllerGoneMeanwhileTellsNothing)
{
    auto refresh = std::make_unique<AppRefreshController>();
    HeldTask held;
    bool told = false;
    QObject::connect(refresh.get(), &AppRefreshController::refreshEnded, [&] { told = true; });
    auto running = test::startTask(refresh->run(AppRefreshController::Refresh, held.callback()));
    refresh.reset();
    *held.released = true;
    EXPECT_EQ(running.result(), Outcome::Success);
    EXPECT_FALSE(told);
}

} // namespace
} // namespace movra::shared
