// The props page's controller and page object without a window, on a fake
// clock, over a scripted game repository and a scripted store: the state's
// defaults, the balance check, the purchase and the use with their quiet
// reload, the taps and the confirmation's outcomes.

#include "features/game/presentation/my_prop_controller.h"
#include "features/game/presentation/my_prop_page.h"

#include "features/game/data/game_providers.h"
#include "features/store/data/repositories/store_repository.h"

#include "tests/features/game/presentation/fake_game_repository.h"
#include "tests/support/await_task.h"
#include "tests/support/switchable_auth.h"
#include "tests/support/test_support.h"

#include "core/toast/app_toast.h"
#include "platform/async/clock.h"
#include "platform/state/container.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace movra::features::game {
namespace {

using test::FakeGameStep;
using test::fakeGameFailure;

// A store in which only the purchase is scripted. It reuses the game fake's steps, so an empty
// queue means an accepted purchase, and payCalls keeps the ids in the order sent.
class FakeStoreRepository : public store::StoreRepository
{
public:
    FakeStoreRepository() : StoreRepository(nullptr) {}

    QCoro::Task<core::ResponseBase> userPayGoods(qint64 goodsId) override
    {
        payCalls.push_back(goodsId);
        return test::fakeGameAnswer(test::nextFakeGameStep(paySteps, core::ResponseBase{.code = 200}));
    }

    std::deque<FakeGameStep<core::ResponseBase>> paySteps;
    std::vector<qint64> payCalls;
};

// One prop as the server would list it. By default one is held and it is on sale; sellStatus 1
// marks it sold out. Passing nullopt leaves a field absent, which the page must tell apart from 0
// in some places.
PkGoodsBean propGoods(std::optional<qint64> id, std::optional<double> price, std::optional<qint64> count = 1,
                      std::optional<qint64> sellStatus = 0)
{
    PkGoodsBean goods;
    goods.goodsId = id;
    goods.goodsName = QStringLiteral("体力卡");
    goods.goodsPrice = price;
    goods.count = count;
    goods.sellStatus = sellStatus;
    return goods;
}

// A full reply with the given balance: prop 301 at 30 among the game props, 303 at 20 among the
// vitality props, and two of 301 owned.
UserPkPropsBean propsWithGold(qint64 gold)
{
    UserPkPropsBean props;
    props.goldCoin = gold;
    props.gameCount = 3;
    props.gameProps = std::vector<PkGoodsBean>{propGoods(301, 30)};
    props.vitalityProps = std::vector<PkGoodsBean>{propGoods(303, 20)};
    UserPkHavePropBean owned;
    owned.goodsId = 301;
    owned.count = 2;
    props.haveProps = std::vector<UserPkHavePropBean>{owned};
    return props;
}

FakeGameStep<core::DataResponse<UserPkPropsBean>> propsStep(UserPkPropsBean props, int delayMs = 0)
{
    core::DataResponse<UserPkPropsBean> reply;
    reply.data = std::move(props);
    return {std::move(reply), nullptr, delayMs};
}

// The surroundings shared by the controller and page tests. Toasts are kept outside the container,
// so they are cleared both before and after each test to keep one test's messages out of the next.
struct MyPropScope
{
    MyPropScope()
    {
        core::AppToast::resetForTests();
        movra::test::switchableAuthOf(container).become(QStringLiteral("sd-1"));
    }
    ~MyPropScope() { core::AppToast::resetForTests(); }

    // The messages shown since the last reset, oldest first; reading them does not remove them.
    QStringList toasts() const
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts.append(request.message);
        return texts;
    }
    // Moves the fake clock and then lets the event loop run, since what has come due still has to
    // be resumed.
    void run(int ms)
    {
        clock.advance(platform::Millis(ms));
        movra::test::processPending();
    }

    // As the members are destroyed in reverse order, the container goes first, while the clock and
    // both fakes it uses still exist.
    platform::FakeClock clock;
    platform::ScopedClock scopedClock{clock};
    std::shared_ptr<test::FakeGameRepository> games = std::make_shared<test::FakeGameRepository>();
    std::shared_ptr<FakeStoreRepository> store = std::make_shared<FakeStoreRepository>();
    platform::Container container{{.overrides = {
        movra::test::switchableAuth(),
        gameRepositoryProvider.overrideWithValue(std::shared_ptr<GameRepository>(games)),
        store::storeRepositoryProvider.overrideWithValue(std::shared_ptr<store::StoreRepository>(store))}}};
};

// The subscription stands for an open page. It is declared in the derived class, so it is dropped
// before the container in the base.
class MyPropControllerTest : public ::testing::Test, protected MyPropScope
{
protected:
    MyPropController &controller() { return container.read(myPropControllerProvider.notifier()); }
    // Opens the page's state and waits until its first load ends, in data or in an error. The
    // counter is then set back to zero, so loadingSeen counts just the loading states published
    // after the opening.
    void open()
    {
        subscription = container.listen(myPropControllerProvider, [this](const platform::AsyncValue<MyPropState> &v) {
            if (v.isLoading())
                ++loadingSeen;
        });
        movra::test::runUntil([this] { return !subscription.read().isLoading(); });
        loadingSeen = 0;
    }
    // Null while there is no data, as after a failed first load.
    const MyPropState *shown() { return subscription.read().valueOrNull(); }

    platform::Subscription<platform::AsyncValue<MyPropState>> subscription;
    int loadingSeen = 0;
};

// A reply with no fields set must equal a default state, so absent numbers read as 0 and absent
// lists as empty.
TEST_F(MyPropControllerTest, TheStateTakesZeroAndEmptyListsForWhatIsAbsent)
{
    const MyPropState empty = myPropStateOf(UserPkPropsBean{});
    EXPECT_EQ(empty, MyPropState{});
    const MyPropState full = myPropStateOf(propsWithGold(50));
    EXPECT_EQ(full.gold, 50);
    EXPECT_EQ(full.gameCount, 3);
    ASSERT_EQ(full.haveProps.size(), 1u);
    EXPECT_EQ(full.gameProps.front().goodsId, 301);
    EXPECT_EQ(full.vitalityProps.front().goodsId, 303);
}

TEST_F(MyPropControllerTest, TheBalanceCoversAPriceUpToItsOwnValueAndCountsAsZeroWithoutData)
{
    // The first load fails, so there is no balance yet: a price of 0 is covered and a price of 1
    // is not.
    games->propsSteps.push_back({std::nullopt, fakeGameFailure("加载失败"), 0});
    open();
    ASSERT_TRUE(subscription.read().hasError());
    EXPECT_TRUE(controller().canAfford(0));
    EXPECT_FALSE(controller().canAfford(1));

    games->props.data = propsWithGold(50);
    // The failing step has been used up, so this reload gets the default reply with 50 gold.
    container.invalidate(myPropControllerProvider);
    movra::test::runUntil([this] { return shown() != nullptr; });
    // The comparison is inclusive and doesn't round: 50 is covered by a balance of 50, while 50.5
    // is not.
    const struct
    {
        double price;
        bool affordable;
    } cases[] = {{0, true}, {49.5, true}, {50, true}, {50.5, false}, {51, false}};
    for (const auto &c : cases)
        EXPECT_EQ(controller().canAfford(c.price), c.affordable) << c.price;
}

TEST_F(MyPropControllerTest, BuyingAndUsingSendTheIdThenPublishTheReloadWithoutALoadingState)
{
    games->props.data = propsWithGold(50);
    open();
    // Changed after the opening, so a balance of 20 can come only from the reload that follows the
    // purchase.
    games->props.data = propsWithGold(20);
    movra::test::await(controller().buy(301));
    EXPECT_EQ(store->payCalls, std::vector<qint64>{301});
    EXPECT_EQ(shown()->gold, 20);
    // One load at the opening and one after the purchase.
    EXPECT_EQ(games->propsCalls, 2);

    games->props.data = propsWithGold(5);
    movra::test::await(controller().useCard(303));
    EXPECT_EQ(games->useCalls, std::vector<qint64>{303});
    EXPECT_EQ(shown()->gold, 5);
    // Neither reload went through a loading state, so the content stayed on view throughout.
    EXPECT_EQ(loadingSeen, 0);
    EXPECT_TRUE(toasts().isEmpty());
}

// When the request itself is refused, the exception reaches the caller and nothing is reloaded:
// propsCalls stays at the 1 of the opening and the balance at 50.
TEST_F(MyPropControllerTest, ARefusalPropagatesAndSkipsTheReload)
{
    games->props.data = propsWithGold(50);
    open();
    store->paySteps.push_back({std::nullopt, fakeGameFailure("金币不足"), 0});
    games->useSteps.push_back({std::nullopt, fakeGameFailure("道具数量不足"), 0});
    EXPECT_THROW(movra::test::await(controller().buy(301)), core::ResponseError);
    EXPECT_THROW(movra::test::await(controller().useCard(303)), core::ResponseError);
    EXPECT_EQ(games->propsCalls, 1);
    EXPECT_EQ(shown()->gold, 50);
}

// The purchase has already been accepted when the reload fails, so buy must not throw, or the
// caller would report a paid purchase as failed. The failure becomes a toast and the old 50 gold
// stays.
TEST_F(MyPropControllerTest, AFailedReloadAfterAnAcceptedPurchaseIsToastedAndKeepsTheContent)
{
    games->props.data = propsWithGold(50);
    open();
    games->propsSteps.push_back({std::nullopt, fakeGameFailure("服务繁忙"), 0});
    EXPECT_NO_THROW(movra::test::await(controller().buy(301)));
    EXPECT_EQ(store->payCalls.size(), 1u);
    EXPECT_EQ(shown()->gold, 50);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("服务繁忙")});
}

// Two purchases are in flight when the page closes, one whose reload will succeed and one whose
// reload will fail. Both tasks must end without an error, and neither may publish or toast.
TEST_F(MyPropControllerTest, AReloadEndingAfterThePageClosedPublishesAndToastsNothing)
{
    games->props.data = propsWithGold(50);
    open();
    // Holds the controller alive once the subscription is gone, so the pointer taken below stays
    // valid while the purchases finish.
    const auto keep = controller().retain();
    MyPropController *old = &controller();
    games->propsSteps.push_back(propsStep(propsWithGold(20), 100));
    games->propsSteps.push_back({std::nullopt, fakeGameFailure("服务繁忙"), 100});
    auto first = test::startGameTask(old->buy(301));
    auto second = test::startGameTask(old->buy(301));
    // Lets both purchases go through, so that what is still waiting is their reloads, each due at
    // 100 ms.
    movra::test::processPending();
    // Dropping the subscription closes the page, and the next turn of the event loop lets the
    // container act on it before the reloads end.
    subscription = {};
    movra::test::processPending();
    run(100);
    ASSERT_TRUE(movra::test::runUntil([&] { return first.done() && second.done(); }));
    EXPECT_FALSE(first.error());
    EXPECT_FALSE(second.error());
    EXPECT_TRUE(toasts().isEmpty());
    // A new opening loads afresh: the old reload's answer never reached it.
    games->props.data = propsWithGold(70);
    open();
    EXPECT_EQ(shown()->gold, 70);
}

// The load takes 1000 ms, so the first tap comes before any data and names 0 games. After the
// clock has moved, the second tap names the 3 of the reply.
TEST_F(MyPropControllerTest, TheGamesBadgeToastsZeroBeforeTheFirstLoadThenTodaysGames)
{
    games->propsSteps.push_back(propsStep(propsWithGold(50), 1000));
    MyPropPage page;
    page.setContainer(&container);
    movra::test::processPending();
    page.tapGamesBadge();
    run(1000);
    ASSERT_TRUE(movra::test::runUntil([&] { return page.shownData() != nullptr; }));
    page.tapGamesBadge();
    EXPECT_EQ(toasts(), (QStringList{QStringLiteral("今日还剩0次挑战机会！"), QStringLiteral("今日还剩3次挑战机会！")}));
}

// A page already loaded with 50 gold, so that taps and confirmations have data to work on.
class MyPropPageTest : public ::testing::Test, protected MyPropScope
{
protected:
    MyPropPageTest()
    {
        games->props.data = propsWithGold(50);
        page = std::make_unique<MyPropPage>();
        page->setContainer(&container);
        movra::test::runUntil([this] { return page->shownData() != nullptr; });
    }
    // The page is destroyed while the container and the fakes still exist.
    ~MyPropPageTest() override { page.reset(); }

    std::unique_ptr<MyPropPage> page;
};

// A tap gives either a toast or a dialog, so each row sets just one of toast and mode. Buying is
// stopped by sellStatus 1, and an absent status counts as on sale. Using is stopped by a count of
// 0: an absent count passes, and an owned prop can be used even when it is sold out.
TEST_F(MyPropPageTest, TapsEitherToastOrOpenTheDialogInItsMode)
{
    const struct
    {
        const char *name;
        bool use;
        PkGoodsBean goods;
        const char *toast;
        const char *mode;
        double price;
    } cases[] = {
        {"game prop sold out", false, propGoods(301, 30, 1, 1), "该道具已售空，请选择其他道具", nullptr, 0},
        {"stamina prop sold out", false, propGoods(303, 20, 0, 1), "该道具已售空，请选择其他道具", nullptr, 0},
        {"on sale", false, propGoods(301, 30, 1, 0), nullptr, "exchange", 30},
        {"no price", false, propGoods(301, std::nullopt), nullptr, "exchange", 0},
        {"no sell status", false, propGoods(301, 30, 1, std::nullopt), nullptr, "exchange", 30},
        {"count 0", true, propGoods(303, 20, 0), "暂无道具，请重新购买", nullptr, 0},
        {"count absent", true, propGoods(303, 20, std::nullopt), nullptr, "card", 20},
        {"sold out but owned", true, propGoods(303, 20, 2, 1), nullptr, "card", 20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::AppToast::resetForTests();
        // The spy is made anew for each row, so its size counts this row's dialogs alone.
        QSignalSpy opened(page.get(), &MyPropPage::dialogRequested);
        c.use ? page->onUseTap(c.goods) : page->onBuyTap(c.goods);
        EXPECT_EQ(toasts(), c.toast ? QStringList{QString::fromUtf8(c.toast)} : QStringList{});
        ASSERT_EQ(opened.size(), c.mode ? 1 : 0);
        if (c.mode) {
            EXPECT_EQ(opened.front().at(0).toString(), QString::fromLatin1(c.mode));
            EXPECT_EQ(opened.front().at(1).toDouble(), c.price);
        }
    }
    // Taps only ask; nothing is paid or used before a confirmation.
    EXPECT_TRUE(store->payCalls.empty());
    EXPECT_TRUE(games->useCalls.empty());
}

// The balance is 50 for all rows, since the reload after an accepted request returns the same
// default. A price of 50 is accepted, while 51 is turned down without a request. An absent price
// counts as 0 and an absent id is sent as 0. A refusal shows its own message; an empty message or
// an exception of another kind falls back to the general text.
TEST_F(MyPropPageTest, AConfirmationToastsItsOutcomeAndClosesOnlyOnSuccess)
{
    const auto refused = [](const char *msg) { return fakeGameFailure(msg); };
    const struct
    {
        const char *name;
        bool use;
        PkGoodsBean goods;
        std::exception_ptr failure;
        const char *toast;
        bool closed;
        std::vector<qint64> sent;
    } cases[] = {
        {"buy at the balance", false, propGoods(301, 50), nullptr, "购买成功", true, {301}},
        {"buy one coin short", false, propGoods(301, 51), nullptr, "余额不足，请选择其他道具", false, {}},
        {"buy without price", false, propGoods(301, std::nullopt), nullptr, "购买成功", true, {301}},
        {"buy without id", false, propGoods(std::nullopt, 10), nullptr, "购买成功", true, {0}},
        {"buy refused", false, propGoods(301, 10), refused("金币不足"), "金币不足", false, {301}},
        {"buy refused, no msg", false, propGoods(301, 10), refused(""), "购买失败", false, {301}},
        {"buy fails", false, propGoods(301, 10), std::make_exception_ptr(std::runtime_error("x")), "购买失败", false,
         {301}},
        {"use", true, propGoods(303, 20), nullptr, "使用成功", true, {303}},
        {"use without id", true, propGoods(std::nullopt, 20), nullptr, "使用成功", true, {0}},
        {"use refused", true, propGoods(303, 20), refused("道具数量不足"), "道具数量不足", false, {303}},
        {"use refused, no msg", true, propGoods(303, 20), refused(""), "使用失败", false, {303}},
        {"use fails", true, propGoods(303, 20), std::make_exception_ptr(std::runtime_error("x")), "使用失败", false,
         {303}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::AppToast::resetForTests();
        store->payCalls.clear();
        games->useCalls.clear();
        // Queued on the operation this row will send. Each row with a failure does send its
        // request, so the step is used up and can't leak into the next row.
        if (c.failure)
            (c.use ? games->useSteps : store->paySteps).push_back({std::nullopt, c.failure, 0});
        // The tap chooses the prop and the mode that submit then acts on, so it has to come first.
        c.use ? page->onUseTap(c.goods) : page->onBuyTap(c.goods);
        // submit returns whether the dialog may close: true after an accepted request, false when
        // the user should still see it.
        EXPECT_EQ(movra::test::await(page->submit()), c.closed);
        EXPECT_EQ(toasts(), QStringList{QString::fromUtf8(c.toast)});
        EXPECT_EQ(c.use ? games->useCalls : store->payCalls, c.sent);
        EXPECT_FALSE(page->submitting());
    }
}

// The first purchase is held for 500 ms. A second submit in that time returns false at once,
// without a request or a toast, so a double tap pays once.
TEST_F(MyPropPageTest, ASecondConfirmationWhileTheFirstRunsSendsNothing)
{
    store->paySteps.push_back({core::ResponseBase{.code = 200}, nullptr, 500});
    page->onBuyTap(propGoods(301, 30));
    auto first = test::startGameTask(page->submit());
    movra::test::processPending();
    EXPECT_TRUE(page->submitting());
    EXPECT_FALSE(movra::test::await(page->submit()));
    // The clock reaches the answer's delay; the flag is cleared again once the first submit has
    // ended.
    run(500);
    ASSERT_TRUE(movra::test::runUntil([&] { return first.done(); }));
    EXPECT_EQ(store->payCalls.size(), 1u);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("购买成功")});
    EXPECT_FALSE(page->submitting());
}

// The reload's toast comes before the success toast, because the controller reloads before buy
// returns to the page. The confirmation still returns true, so the dialog closes and the purchase
// isn't sent again.
TEST_F(MyPropPageTest, AnAcceptedPurchaseWhoseReloadFailsStillSucceedsAndKeepsTheOldContent)
{
    games->propsSteps.push_back({std::nullopt, fakeGameFailure("服务繁忙"), 0});
    page->onBuyTap(propGoods(301, 30));
    EXPECT_TRUE(movra::test::await(page->submit()));
    EXPECT_EQ(toasts(), (QStringList{QStringLiteral("服务繁忙"), QStringLiteral("购买成功")}));
    EXPECT_EQ(page->gold(), 50);
    EXPECT_EQ(store->payCalls.size(), 1u);
}

TEST_F(MyPropPageTest, NoOwnedPropsGiveAnEmptyListAndAPurchaseUpdatesTheBadges)
{
    UserPkPropsBean none = propsWithGold(50);
    // Makes the list absent rather than empty, as the server may leave it out.
    none.haveProps.reset();
    games->props.data = none;
    container.invalidate(myPropControllerProvider);
    // The page already shows data from the fixture, so waiting for data alone would end too early;
    // the wait is for the owned list to be empty.
    ASSERT_TRUE(movra::test::runUntil([this] { return page->shownData() && page->shownData()->haveProps.empty(); }));
    EXPECT_TRUE(myPropStateVariant(*page->shownData()).value(QStringLiteral("haveProps")).toList().isEmpty());

    games->props.data = propsWithGold(20);
    // Set after the whole reply was replaced, which had put the count back to 3.
    games->props.data.gameCount = 4;
    // A price of 30 is within the 50 shown, so the purchase is sent, and its reload then brings
    // both new numbers to the badges.
    page->onBuyTap(propGoods(303, 30));
    EXPECT_TRUE(movra::test::await(page->submit()));
    EXPECT_EQ(page->gold(), 20);
    EXPECT_EQ(page->gameCount(), 4);
}

} // namespace
} // namespace movra::features::game
