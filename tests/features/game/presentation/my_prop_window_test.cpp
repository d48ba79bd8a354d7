// The props page "/game/my-prop" in the application's router against the
// in-process stand-in, signed in: the badges, a purchase whose gold badge
// counts down, the use of a stamina card, the refusals that keep the dialog
// open, a reload failing after an accepted purchase, the skeleton and the
// error view with its retry.
// Screenshots of each view go to the build folder's screenshots/.

#include "features/game/presentation/game_qml.h"
#include "features/game/presentation/my_prop_page.h"

#include "tests/features/wordbook/wordbook_window_test.h"
#include "tests/support/test_support.h"

#include "core/toast/app_toast.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>

#include <algorithm>

#include <gtest/gtest.h>

namespace movra::features::game {
namespace {

using platform::Json;

// The directory comes from a macro the build has to define. As a free function it can run in the
// fixture's initializer list, before any member of the fixture exists.
tools::StandInOptions propsStandInOptions()
{
    tools::StandInOptions options;
    options.appStaticDir = MOVRA_STAND_IN_APP_STATIC_DIR;
    return options;
}

// Each test starts signed in but with no page open: it opens the props page itself, through open()
// or the router, and then works on the QML scene by object name. Toasts and the loopback setting
// are static state, so SetUp and TearDown both reset the toasts, and the setting is saved and put
// back.
class MyPropWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    MyPropWindowTest() : WordbookWindowTest({}, propsStandInOptions()) {}

    void SetUp() override
    {
        core::AppToast::resetForTests();
        // Read before the next line overwrites it; TearDown needs the old value so that tests
        // running later in the same process find the setting as it was.
        loopbackBefore = vanto_image::VantoImageCache::allowLoopbackHttp();
        vanto_image::VantoImageCache::setAllowLoopbackHttp(true);
        showSignedIn([this](QQmlEngine &engine) { registerGameQml(engine, app); });
    }
    void TearDown() override
    {
        // The page is left first, while the loopback setting it was opened under still holds; only
        // then is the static state put back.
        returnHome(QStringLiteral("myPropPage"));
        vanto_image::VantoImageCache::setAllowLoopbackHttp(loopbackBefore);
        core::AppToast::resetForTests();
    }

    MyPropPage *open()
    {
        // Null means either that the page did not open or that it was still loading after ten
        // seconds. A finished load may also have failed: only isLoading is awaited, so the error
        // test can use this helper too and look at the state afterwards.
        MyPropPage *page = openPage<MyPropPage>(QStringLiteral("/game/my-prop"), QStringLiteral("myPropPage"));
        if (page && !movra::test::runUntil([&] { return !page->state().isLoading; }, 10'000))
            return nullptr;
        return page;
    }
    QString shownPath() { return QUrl(router().currentUri()).path(); }
    // Counts over all calls the server lists and compares the whole path, so a test either expects
    // an absolute number or remembers the count before the step it is interested in.
    int callsTo(const std::string &path) const
    {
        int count = 0;
        for (const auto &call : server->calls())
            count += call.path == path;
        return count;
    }
    // Goes through the badge to its text child, because the child's name does not say which badge
    // it belongs to. An empty string stands for a missing badge, a missing text or a blank one.
    QString badgeText(const char *badge) const
    {
        QQuickItem *item = scene.find(QString::fromLatin1(badge));
        if (!item)
            return {};
        const auto texts = item->findChildren<QQuickItem *>(QStringLiteral("gameNavBadgeText"));
        return texts.isEmpty() ? QString() : texts.front()->property("text").toString();
    }
    bool badgeShows(const char *badge, const char *text)
    {
        // Polls instead of reading once, since the shown number may still be on its way: after a
        // purchase the gold badge runs from 120 to 100 and only the final text matches.
        return movra::test::runUntil([&] { return badgeText(badge) == QString::fromUtf8(text); }, 10'000);
    }
    QStringList toasts() const
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts.append(request.message);
        return texts;
    }
    // Scrolls the item's button into view, taps it and waits for a new
    // toast or the dialog.
    bool tapIn(const QString &itemName, const char *button)
    {
        // Button names are the item's name plus a suffix: "myPropGameItem2" and "Buy" give
        // "myPropGameItem2Buy".
        const QString name = itemName + QString::fromLatin1(button);
        QQuickItem *content = scene.find(QStringLiteral("myPropContent"));
        QQuickItem *target = scene.find(name);
        if (!content || !target)
            return false;
        auto *inner = content->property("contentItem").value<QQuickItem *>();
        // Measured against the flickable's content item, not the view, so the value does not
        // depend on how far the page is scrolled at the moment.
        const qreal top = target->mapToItem(inner, QPointF(0, 0)).y();
        // The lower bound of 0 matters when the content is shorter than the view: std::clamp below
        // requires its upper limit not to be less than its lower one.
        const qreal most = std::max<qreal>(0, content->property("contentHeight").toReal() - content->height());
        // Aims to put the button's top at half the view's height. With a top of 900, a view of 600
        // and content of 1000, the aim is 600, but the scroll range ends at 400, so 400 is set.
        content->setProperty("contentY", std::clamp<qreal>(top - content->height() / 2, 0, most));
        movra::test::processPending();
        // Compares the number of toasts rather than the last text, because the same message may
        // already be in the list. True covers both outcomes, so the caller still has to check
        // which one came.
        const qsizetype before = toasts().size();
        return scene.tapUntil(name, 0, [&] { return dialogShown() || toasts().size() > before; });
    }
    bool dialogShown() const { return scene.find(QStringLiteral("myPropConfirmDialog")) != nullptr; }
    // The caller names the end it expects: the dialog gone after an accepted request, or one more
    // toast after a refused one.
    bool agree(const std::function<bool()> &until)
    {
        return scene.tapUntil(QStringLiteral("myPropConfirmAgree"), 0, until);
    }
    // Once the cross-fade has ended.
    void shoot(const QString &name)
    {
        // No fade item counts as no fade running. The result of the wait is not checked, so a fade
        // that does not end in time leads to a picture taken in mid-change, not to a failed test.
        movra::test::runUntil([&] {
            QQuickItem *fade = scene.find(QStringLiteral("myPropFade"));
            return !fade || !fade->property("switching").toBool();
        });
        scene.screenshotEverySize(QStringLiteral(MOVRA_GAME_SCREENSHOT_DIR), name, [] { movra::test::processPending(); });
    }

    bool loopbackBefore = false;
};

// The steps build on each other and cannot be reordered: the card has to be missing for the first
// "Use", bought for the second, and the gold of 120 less the price of 20 gives the 100 checked
// after the purchase.
TEST_F(MyPropWindowTest, APurchaseCountsTheGoldDownAndAStaminaCardAddsAGame)
{
    MyPropPage *page = open();
    ASSERT_TRUE(page);
    EXPECT_TRUE(badgeShows("gameNavGamesBadge", "3"));
    EXPECT_TRUE(badgeShows("gameNavGoldBadge", "120"));
    EXPECT_TRUE(scene.waitFor(QStringLiteral("myPropVitalityItem1")));
    EXPECT_TRUE(scene.find(QStringLiteral("myPropHaveList"))->isVisible());
    shoot(QStringLiteral("my-prop-content"));

    // "Any toast" is enough as a condition here because SetUp emptied the list and nothing has
    // been tapped yet.
    EXPECT_TRUE(scene.tapUntil(QStringLiteral("gameNavGamesBadge"), 0, [&] { return !toasts().isEmpty(); }));
    EXPECT_EQ(toasts().last(), QStringLiteral("今日还剩3次挑战机会！"));
    // Sold out: a toast, no dialog.
    ASSERT_TRUE(tapIn(QStringLiteral("myPropGameItem2"), "Buy"));
    EXPECT_EQ(toasts().last(), QStringLiteral("该道具已售空，请选择其他道具"));
    EXPECT_FALSE(dialogShown());
    // No stamina card yet: a toast.
    ASSERT_TRUE(tapIn(QStringLiteral("myPropVitalityItem0"), "Use"));
    EXPECT_EQ(toasts().last(), QStringLiteral("暂无道具，请重新购买"));

    // Buying a stamina card (20 gold).
    ASSERT_TRUE(tapIn(QStringLiteral("myPropVitalityItem0"), "Buy"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("myPropConfirmAgree")));
    EXPECT_EQ(scene.textOf(QStringLiteral("myPropConfirmPrice")), QStringLiteral("20"));
    EXPECT_EQ(scene.textOf(QStringLiteral("myPropConfirmNote")), QStringLiteral("奖品一经兑换 不可退换"));
    shoot(QStringLiteral("my-prop-exchange-dialog"));
    EXPECT_TRUE(agree([&] { return !dialogShown(); }));
    EXPECT_EQ(toasts().last(), QStringLiteral("购买成功"));
    EXPECT_EQ(callsTo("goods-info/userPayGoods"), 1);
    EXPECT_TRUE(badgeShows("gameNavGoldBadge", "100"));

    // Using it: one game more.
    ASSERT_TRUE(tapIn(QStringLiteral("myPropVitalityItem0"), "Use"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("myPropConfirmAgree")));
    EXPECT_EQ(scene.textOf(QStringLiteral("myPropConfirmNote")), QStringLiteral("一经使用 不可归还"));
    shoot(QStringLiteral("my-prop-card-dialog"));
    EXPECT_TRUE(agree([&] { return !dialogShown(); }));
    EXPECT_EQ(toasts().last(), QStringLiteral("使用成功"));
    EXPECT_TRUE(badgeShows("gameNavGamesBadge", "4"));
    // The badge and the page's own value are checked separately: 3 games plus the one from the
    // card.
    EXPECT_EQ(page->gameCount(), 4);
}

TEST_F(MyPropWindowTest, RefusalsToastTheirMessageAndKeepTheDialogOpen)
{
    MyPropPage *page = open();
    ASSERT_TRUE(page);
    // A stamina card listed without count opens the dialog; the server refuses.
    ASSERT_TRUE(tapIn(QStringLiteral("myPropVitalityItem1"), "Use"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("myPropConfirmAgree")));
    // The dialog is already open, so only a growing toast count can show that the refusal has
    // arrived.
    const qsizetype before = toasts().size();
    EXPECT_TRUE(agree([&] { return toasts().size() > before; }));
    EXPECT_EQ(toasts().last(), QStringLiteral("道具数量不足"));
    EXPECT_TRUE(dialogShown());
    EXPECT_TRUE(scene.tapUntil(QStringLiteral("myPropConfirmCancel"), 0, [&] { return !dialogShown(); }));

    // A refusal without msg.
    rule(Json{{"path", "goods-info/userPayGoods"}, {"code", 500}, {"msg", ""}, {"times", 1}});
    ASSERT_TRUE(tapIn(QStringLiteral("myPropGameItem0"), "Buy"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("myPropConfirmAgree")));
    const qsizetype beforeEmpty = toasts().size();
    EXPECT_TRUE(agree([&] { return toasts().size() > beforeEmpty; }));
    // With an empty msg the page falls back to a text of its own instead of showing a blank toast.
    EXPECT_EQ(toasts().last(), QStringLiteral("购买失败"));
    EXPECT_TRUE(dialogShown());
    EXPECT_TRUE(scene.tapUntil(QStringLiteral("myPropConfirmCancel"), 0, [&] { return !dialogShown(); }));
    // Neither the refused use nor the refused purchase may touch the gold shown.
    EXPECT_EQ(page->gold(), 120);
}

TEST_F(MyPropWindowTest, AFailedReloadAfterAnAcceptedPurchaseClosesTheDialogAndKeepsTheContent)
{
    MyPropPage *page = open();
    ASSERT_TRUE(page);
    EXPECT_TRUE(badgeShows("gameNavGoldBadge", "120"));
    // Set only after open() has finished, so that its single use hits the reload following the
    // purchase and not the first load.
    rule(Json{{"path", "user-pk/loadUserPkProps"}, {"status", 500}, {"times", 1}});
    ASSERT_TRUE(tapIn(QStringLiteral("myPropGameItem0"), "Buy"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("myPropConfirmAgree")));
    EXPECT_TRUE(agree([&] { return !dialogShown(); }));
    EXPECT_EQ(toasts().last(), QStringLiteral("购买成功"));
    // One message besides the success text, which was just seen to be the last: the failed reload
    // is reported as well, without replacing it.
    EXPECT_GE(toasts().size(), 2);
    EXPECT_EQ(callsTo("goods-info/userPayGoods"), 1);
    // The old content stays; the server took the gold.
    EXPECT_EQ(page->gold(), 120);
    EXPECT_TRUE(scene.find(QStringLiteral("myPropContent")) != nullptr);
    EXPECT_EQ(badgeText("gameNavGoldBadge"), QStringLiteral("120"));
}

TEST_F(MyPropWindowTest, TheSkeletonShowsWhileTheFirstLoadIsHeld)
{
    // The reply is kept back until release() is called with the same name. The page is opened
    // through the router below, because open() would wait for the end of a load that cannot end
    // yet.
    rule(Json{{"path", "user-pk/loadUserPkProps"}, {"hold", "props"}, {"times", 1}});
    router().open(QStringLiteral("/game/my-prop"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("myPropSkeleton"), 10'000));
    shoot(QStringLiteral("my-prop-skeleton"));
    server->release("props");
    MyPropPage *page = pageModel<MyPropPage>(QStringLiteral("myPropPage"));
    ASSERT_TRUE(page);
    EXPECT_TRUE(movra::test::runUntil([&] { return page->shownData() != nullptr; }, 10'000));
    EXPECT_TRUE(scene.waitFor(QStringLiteral("myPropContent"), 10'000));

    // Every opening loads afresh: the closed page's object took the state with it.
    const int loads = callsTo("user-pk/loadUserPkProps");
    // The QPointer turns null once the page object is destroyed, which is how the wait below
    // notices it.
    QPointer<MyPropPage> closed(page);
    router().pop();
    ASSERT_TRUE(movra::test::runUntil([&] {
        // Deferred deletions are delivered explicitly, as plain event processing inside a test may
        // leave them queued; the page would then outlive its closing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return closed.isNull();
    }, 10'000));
    ASSERT_TRUE(open());
    EXPECT_TRUE(movra::test::runUntil([&] { return callsTo("user-pk/loadUserPkProps") > loads; }, 10'000));
}

TEST_F(MyPropWindowTest, AReplyOfTheWrongKindOrAFailureGivesTheErrorViewAndItsRetryLoads)
{
    // The request itself succeeds, but gameProps is a string, so this covers a reply that cannot
    // be read. The rule further down covers the failing HTTP status.
    rule(Json{{"path", "user-pk/loadUserPkProps"}, {"times", 1}, {"data", Json{{"gameProps", "none"}}}});
    MyPropPage *page = open();
    ASSERT_TRUE(page);
    EXPECT_TRUE(movra::test::runUntil([&] { return page->state().hasError; }, 10'000));
    rule(Json{{"path", "user-pk/loadUserPkProps"}, {"status", 500}, {"times", 1}});
    page->retry();
    // isLoading is part of the condition so that an error kept from the first load cannot end the
    // wait while the retry is still running.
    EXPECT_TRUE(movra::test::runUntil([&] { return page->state().hasError && !page->state().isLoading; }, 10'000));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("appErrorState"), 10'000));
    shoot(QStringLiteral("my-prop-error"));
    page->retry();
    EXPECT_TRUE(movra::test::runUntil([&] { return page->shownData() != nullptr; }, 10'000));
}

} // namespace
} // namespace movra::features::game
