// The exchange popups in the application's router against the in-process
// stand-in: a paid exchange and its success popup, whose link closes it
// before its callback; refused payments keep the popup open; the popup
// cannot be closed while paying; a physical prize ends in the QR popup.
// Screenshots at the three window sizes go to $MOVRA_SCREENSHOT_DIR when
// it is set.

#include "features/store/presentation/goods_exchange_flow.h"
#include "features/store/presentation/redemption_successful_popup.h"
#include "features/store/presentation/store_qml.h"

#include "features/common/data/customer_service_launcher.h"
#include "features/store/data/repositories/store_repository.h"

#include "core/toast/app_toast.h"
#include "platform/json/json.h"
#include "shared/widgets/app_dialogs.h"
#include "tests/features/wordbook/wordbook_window_test.h"
#include "tests/platform/state/deferred.h"

#include <QQuickItem>
#include <QTest>

namespace movra::features::store {
namespace {

using platform::Json;

// Drives the popups with real clicks and keys. A test starts a flow, waits for the popup's named
// item, acts on it, and then waits for the captured flow's done flag; reading the value before
// that flag is set would tell nothing about the outcome.
class ExchangeWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    void SetUp() override
    {
        // Pending toasts are static state shared by the tests of a process, so a message left by
        // an earlier one could satisfy toasted() here.
        core::AppToast::resetForTests();
        showSignedIn([this](QQmlEngine &engine) { registerStoreQml(engine, app); }, wordbook::test::WindowSound::none);
    }
    void TearDown() override
    {
        core::AppToast::resetForTests();
        returnHome(QStringLiteral("exchangeGoodsPopup"));
    }

    // Starts the flow and returns while it is still running, so the test can act on the open
    // popup. The captured value is optional twice over: the outer level says the flow has
    // delivered a result, the inner one is empty when the popup closed without an action.
    auto exchange(const char *goods)
    {
        return movra::test::capture(GoodsExchangeFlow::exchange(
            scene.window.contentItem(), app, StoreGoodsBean::fromJson(Json::parse(goods))));
    }
    // Looks for an exact match and leaves the queue as it is, so a message is found again on each
    // call until the toasts are reset.
    bool toasted(const QString &text) const
    {
        for (const auto &request : core::AppToast::pending())
            if (request.message == text)
                return true;
        return false;
    }
    void shoot(const QString &name)
    {
        // An unset variable reads as an empty array, so an ordinary run writes no pictures and
        // goes through the same checks.
        const QByteArray folder = qgetenv("MOVRA_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            scene.screenshotEverySize(QString::fromUtf8(folder), name);
    }
    void pressEscape() { QTest::keyClick(&scene.window, Qt::Key_Escape); }
    void tapBarrier()
    {
        // A point four pixels from the window's top left corner lies outside the popup, so the
        // click lands on the barrier.
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, QPoint(4, 4));
        // Without this, a check that the popup stayed open could pass merely because the click's
        // effects had not run yet.
        movra::test::processPending();
    }
};

TEST_F(ExchangeWindowTest, APaidExchangeCongratulatesAndTheLinkClosesThePopupFirst)
{
    const auto flow = exchange(R"({"goodsId": 4701, "goodsType": 2, "goodsPrice": 5.5, "sellType": 1,
                                   "sellStatus": 0})");
    ASSERT_TRUE(scene.waitFor(QStringLiteral("exchangeGoodsPopup")));
    EXPECT_EQ(scene.textOf(QStringLiteral("exchangePrice")), QStringLiteral("5.5"));
    shoot(QStringLiteral("exchange-virtual"));

    // While the payment is held nothing closes the popup.
    rule(Json{{"path", "goods-info/userPayGoods"}, {"hold", "pay"}, {"times", 1}});
    // The hold rule is already in place, so this payment is caught by it and the paying state
    // lasts through the three attempts to close below.
    scene.tap(QStringLiteral("exchangeConfirm"));
    // The changed label shows that the paying state has reached the view. Trying to close any
    // sooner could hit a popup that may still be closed.
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return scene.textOf(QStringLiteral("exchangeConfirm")) == QStringLiteral("兑换中…"); }, 10'000));
    shoot(QStringLiteral("exchange-paying"));
    scene.tap(QStringLiteral("exchangeCancel"));
    pressEscape();
    tapBarrier();
    EXPECT_NE(scene.find(QStringLiteral("exchangeGoodsPopup")), nullptr);
    EXPECT_FALSE(flow->done);
    // Frees the request held under the same key, which lets the payment succeed and the flow end
    // with paid.
    server->release("pay");

    ASSERT_TRUE(movra::test::runUntil([&] { return flow->done; }, 10'000));
    ASSERT_TRUE(flow->value);
    EXPECT_EQ(*flow->value, ExchangeGoodsAction::paid);
    // The flow's result and the removal of the popup's item are separate events. The later check
    // for an empty dialog list needs the item gone as well.
    ASSERT_TRUE(scene.waitGone(QStringLiteral("exchangeGoodsPopup")));

    // Recorded inside the callback, because afterwards the popup is closed whichever of the two
    // came first.
    bool popupGoneAtCallback = false;
    int callbacks = 0;
    const auto success = movra::test::capture(RedemptionSuccessfulPopup::show([&] {
        popupGoneAtCallback = shared::AppDialogs::openItems().isEmpty();
        ++callbacks;
    }));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("redemptionSuccessfulPopup")));
    shoot(QStringLiteral("exchange-success"));
    scene.tap(QStringLiteral("successDetailsLink"));
    ASSERT_TRUE(movra::test::runUntil([&] { return success->done; }, 10'000));
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(popupGoneAtCallback);
}

TEST_F(ExchangeWindowTest, ARefusedPaymentToastsAndThePopupStaysOpenForAnotherTry)
{
    // The first reply carries a msg, which is toasted as it stands; the second has none and falls
    // back to the general text. Both use code 500, so the msg is the sole difference.
    const struct
    {
        Json rule;
        const char *toast;
    } cases[] = {
        {Json{{"path", "goods-info/userPayGoods"}, {"code", 500}, {"msg", "金币不足"}, {"times", 1}}, "金币不足"},
        {Json{{"path", "goods-info/userPayGoods"}, {"code", 500}, {"times", 1}}, "兑换失败，请重试"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.toast);
        core::AppToast::resetForTests();
        const auto flow = exchange(R"({"goodsId": 4701, "goodsType": 2, "goodsPrice": 5.5})");
        ASSERT_TRUE(scene.waitFor(QStringLiteral("exchangeGoodsPopup")));
        // The rule covers a single payment and is set after the popup opened, so a case leaves
        // nothing behind for the next one.
        rule(c.rule);
        scene.tap(QStringLiteral("exchangeConfirm"));
        ASSERT_TRUE(movra::test::runUntil([&] { return toasted(QString::fromUtf8(c.toast)); }, 10'000));
        // The toast alone does not prove that paying has ended. The idle label does, and a tap on
        // the barrier before that would be ignored.
        ASSERT_TRUE(movra::test::runUntil(
            [&] { return scene.textOf(QStringLiteral("exchangeConfirm")) == QStringLiteral("同意并继续"); }, 10'000));
        EXPECT_FALSE(flow->done);
        // Not paying, so a tap outside closes it with nothing.
        tapBarrier();
        ASSERT_TRUE(movra::test::runUntil([&] { return flow->done; }, 10'000));
        ASSERT_TRUE(flow->value);
        // The outer optional was checked above, so this compares the inner one: the flow finished,
        // but with no action chosen.
        EXPECT_EQ(*flow->value, std::nullopt);
        ASSERT_TRUE(scene.waitGone(QStringLiteral("exchangeGoodsPopup")));
    }
}

TEST_F(ExchangeWindowTest, APhysicalPrizeEndsInTheQrPopup)
{
    const auto flow = exchange(R"({"goodsId": 4601, "goodsType": 1, "goodsPrice": 500, "sellType": 3})");
    ASSERT_TRUE(scene.waitFor(QStringLiteral("exchangeGoodsPopup")));
    EXPECT_EQ(scene.textOf(QStringLiteral("exchangeTip")), QStringLiteral("实物兑换需要添加客服微信"));
    shoot(QStringLiteral("exchange-physical"));
    scene.tap(QStringLiteral("exchangeConfirm"));
    // Confirming a physical prize finishes the flow without a payment, so no payment rule is set
    // in this test.
    ASSERT_TRUE(movra::test::runUntil([&] { return flow->done; }, 10'000));
    ASSERT_TRUE(flow->value);
    ASSERT_EQ(*flow->value, ExchangeGoodsAction::physical);
    ASSERT_TRUE(scene.waitGone(QStringLiteral("exchangeGoodsPopup")));

    // The page controllers' lookup: the store's contact, then the launcher,
    // which fails on the desktop.
    const auto launching = movra::test::capture(GoodsExchangeFlow::launchPhysicalGoodsCustomer(
        scene.window.contentItem(), [this]() -> QCoro::Task<CustomerServiceResult> {
            auto asking = app.read(storeRepositoryProvider)->getGoodsAddVtData();
            auto reply = co_await std::move(asking);
            auto opening = openPhysicalGoodsCustomerService(std::move(reply.data),
                                                            *app.read(common::customerServiceLauncherProvider));
            co_return co_await std::move(opening);
        }));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("contactServicePopup"), 10'000));
    EXPECT_EQ(scene.textOf(QStringLiteral("contactTitle")), QStringLiteral("添加客服兑换实物商品"));
    shoot(QStringLiteral("exchange-qr"));
    scene.tap(QStringLiteral("contactClose"));
    // The customer service flow ends after its QR popup has been closed, which is why the tap on
    // the close button comes first.
    ASSERT_TRUE(movra::test::runUntil([&] { return launching->done; }, 10'000));
    // The failed launch is turned into the QR popup and does not surface as an error of the flow.
    EXPECT_FALSE(launching->error);
}

} // namespace
} // namespace movra::features::store
