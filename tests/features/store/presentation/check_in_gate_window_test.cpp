// The check-in popup and the parental gate in the application's router
// against the in-process stand-in, on a test page that holds the gate: the
// check-in, its busy state that nothing closes, the popup kept inside the
// window at every size, short and empty weeks; the gate for a locked pupil
// with its two buttons, a tap outside and the back key doing nothing, and
// no dialog for a pupil who left during the question. Screenshots at the
// three window sizes go to $MOVRA_SCREENSHOT_DIR when it is set.

#include "features/store/presentation/check_in_gate/parental_control_required.h"
#include "features/store/presentation/check_in_gate/sign_in_popup.h"
#include "features/store/presentation/store_qml.h"

#include "core/config/parental_control_storage.h"
#include "core/toast/app_toast.h"
#include "platform/json/json.h"
#include "router/feature_pages.h"
#include "shared/widgets/app_dialogs.h"
#include "tests/features/wordbook/wordbook_window_test.h"
#include "tests/platform/state/deferred.h"
#include "tests/support/arrival.h"

#include <QPointer>
#include <QQuickItem>
#include <QTest>

namespace movra::features::store {
namespace {

using core::ParentalControlStorage;
using core::ParentalControlType;
using platform::Json;

// These names must match the objectName values in the QML, since the scene finds its items by
// them.
const QString kPage = QStringLiteral("checkInGateTestPage");
const QString kPopup = QStringLiteral("signInPopup");
const QString kDialog = QStringLiteral("parentalControlDialog");
const QString kLocation = QStringLiteral("/store/sign-in");

// Runs the real router, window and QML. The lock, the registered page and the toasts outlive a
// single test, so TearDown puts all three back.
class CheckInGateWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    void SetUp() override
    {
        core::AppToast::resetForTests();
        // The callback is given the window's engine, so the store's QML types are registered in
        // the engine that loads the pages, with the application's own container.
        showSignedIn([this](QQmlEngine &engine) { registerStoreQml(engine, app); }, wordbook::test::WindowSound::none);
        router::FeaturePages::add(kLocation, QUrl::fromLocalFile(QStringLiteral(MOVRA_CHECK_IN_GATE_TEST_PAGE)));
    }
    void TearDown() override
    {
        // The lock is switched off before going home, and the page is unregistered only after it
        // has been left.
        ParentalControlStorage::saveType(ParentalControlType::disabled);
        returnHome(kPage);
        router::FeaturePages::remove(kLocation);
        core::AppToast::resetForTests();
    }

    // Gives null if the page doesn't show up within ten seconds. The page is also kept in a
    // QPointer, which turns null on destruction, and leaveTestPage watches for that.
    QQuickItem *openTestPage()
    {
        router().open(kLocation);
        page_ = scene.waitFor(kPage, 10'000) ? scene.find(kPage) : nullptr;
        return page_;
    }
    // Home, once the test page (and with it the gate's question) is gone.
    bool leaveTestPage()
    {
        router().go(QStringLiteral("/wordbook"));
        // Both conditions are needed. While the provider still exists, the next visit could get
        // the old answer instead of asking again.
        return movra::test::runUntil(
            [&] {
                movra::test::processPending();
                return page_.isNull() && !app.exists(parentalControlRequiredProvider);
            },
            10'000);
    }
    auto showPopup(int signStatus = 0)
    {
        QQuickItem *page = openTestPage();
        EXPECT_NE(page, nullptr);
        // Starts the popup without waiting for it. The captured result has `done` and `value`, so
        // a test can act on the open popup and later read what show() answered.
        return movra::test::capture(SignInPopup::show(page, signStatus));
    }
    // Signs in the pupil of `phone` in place of the sample one.
    void signInAs(const char *phone)
    {
        // A full login against the server: the code is requested first, then the phone login
        // supplies the domain id and token that AuthSession puts into the running application.
        auto &accounts = *app.read(account::accountRepositoryProvider);
        const QString number = QString::fromUtf8(phone);
        movra::test::await(accounts.getVerificationCode(number));
        const auto reply = movra::test::await(accounts.phoneLogin({.code = "123456", .phone = number})).data;
        movra::test::await(core::AuthSession::login(app, core::UserInfo{.nickName = reply.nickName}, reply.domainId,
                                                    reply.token.value_or(QString())));
    }
    int callsTo(const char *path) const
    {
        // Counts from the server's last clearCalls, or from its start if there was none.
        int count = 0;
        for (const auto &call : server->calls())
            count += call.path == path ? 1 : 0;
        return count;
    }
    void shoot(const QString &name)
    {
        // With the variable unset no picture is taken, and the tests run just the same.
        const QByteArray folder = qgetenv("MOVRA_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            scene.screenshotEverySize(QString::fromUtf8(folder), name);
    }
    void pressEscape() { QTest::keyClick(&scene.window, Qt::Key_Escape); }

    QPointer<QQuickItem> page_;
    void tapBarrier()
    {
        // Waits for moving items to settle, then clicks near the window's top left corner, outside
        // the card. A failed ASSERT here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(movra::test::waitUntilArrived(scene.window.contentItem()));
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, QPoint(4, 4));
        movra::test::processPending();
    }
    int doneDays() const
    {
        int done = 0;
        for (int day = 0; day < 7; ++day) {
            // A day without a card counts as not done, so a short week is fine too. A tick may
            // exist but be hidden, which is why its visibility decides.
            QQuickItem *tick = scene.find(QStringLiteral("signInDay%1").arg(day));
            const auto ticks = tick ? tick->findChildren<QQuickItem *>(QStringLiteral("dayDone")) : QList<QQuickItem *>{};
            done += !ticks.isEmpty() && ticks.first()->isVisible() ? 1 : 0;
        }
        return done;
    }
};

TEST_F(CheckInGateWindowTest, ACheckInMarksTodayKeepsThePopupOpenAndClosesWithTrue)
{
    // Set before the popup opens, so that its first load waits and the loading state can be seen.
    // One time only: the reload after the check-in must not be held.
    rule(Json{{"path", "user-task/loadUserDailyData"}, {"hold", "week"}, {"times", 1}});
    const auto shown = showPopup();
    ASSERT_TRUE(scene.waitFor(kPopup));
    shoot(QStringLiteral("sign-in-loading"));
    server->release("week");
    ASSERT_TRUE(scene.waitFor(QStringLiteral("signInButton"), 10'000));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("signInDay6")));
    EXPECT_EQ(scene.find(QStringLiteral("signInRowOne"))->childItems().size() - 1, 4); // and the Repeater
    // Taken from the screen, so the test doesn't depend on how many days the server has already
    // marked.
    const int before = doneDays();
    shoot(QStringLiteral("sign-in-week"));

    scene.tap(QStringLiteral("signInButton"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("signInDoneButton"), 10'000));
    // Waited for separately, because the new tick comes with the reloaded week and the done button
    // may show before it.
    ASSERT_TRUE(movra::test::runUntil([&] { return doneDays() == before + 1; }, 10'000));
    EXPECT_EQ(callsTo("user-task/userCheckInDaily"), 1);
    EXPECT_FALSE(shown->done);
    shoot(QStringLiteral("sign-in-done"));

    // Once done, the button closes the popup.
    scene.tap(QStringLiteral("signInDoneButton"));
    ASSERT_TRUE(movra::test::runUntil([&] { return shown->done; }, 10'000));
    ASSERT_TRUE(shown->value);
    EXPECT_TRUE(*shown->value);
    // Still one: the done button closes the popup without sending another check-in.
    EXPECT_EQ(callsTo("user-task/userCheckInDaily"), 1);
}

TEST_F(CheckInGateWindowTest, WhileCheckingInNothingClosesThePopupAndATapOutsideAfterwardsGivesTrue)
{
    const auto shown = showPopup();
    ASSERT_TRUE(scene.waitFor(QStringLiteral("signInButton"), 10'000));
    // Added once the week is shown and before the tap, so it catches this check-in.
    rule(Json{{"path", "user-task/userCheckInDaily"}, {"hold", "check-in"}, {"times", 1}});
    scene.tap(QStringLiteral("signInButton"));
    // Only when the request is waiting at the server is it certain that the taps below fall within
    // the check-in.
    ASSERT_TRUE(movra::test::runUntil([&] { return server->waitingAtHolds()["check-in"] == 1; }, 10'000));
    // Tries the button again, the close button, the back key and a tap outside; none may close the
    // popup or send a second request.
    scene.tap(QStringLiteral("signInButton"));
    scene.tap(QStringLiteral("signInClose"));
    pressEscape();
    tapBarrier();
    EXPECT_NE(scene.find(kPopup), nullptr);
    EXPECT_FALSE(shown->done);
    server->release("check-in");

    ASSERT_TRUE(scene.waitFor(QStringLiteral("signInDoneButton"), 10'000));
    EXPECT_EQ(callsTo("user-task/userCheckInDaily"), 1);
    // The same tap that did nothing during the check-in closes the popup now, and the answer is
    // true although no button was used.
    tapBarrier();
    ASSERT_TRUE(movra::test::runUntil([&] { return shown->done; }, 10'000));
    ASSERT_TRUE(shown->value);
    EXPECT_TRUE(*shown->value);
}

TEST_F(CheckInGateWindowTest, ThePopupStaysInsideTheWindowAtEverySize)
{
    // With status 1 the popup opens in its done state, so the done button is there without a
    // check-in.
    const auto shown = showPopup(1);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("signInDoneButton"), 10'000));
    for (const auto &size : movra::test::kSceneWindowSizes) {
        SCOPED_TRACE(size.name);
        scene.resize(size.size);
        // Lets the layout follow the new size before the boxes are measured.
        scene.spinFrame();
        QQuickItem *card = scene.find(QStringLiteral("signInCard"));
        QQuickItem *close = scene.find(QStringLiteral("signInClose"));
        ASSERT_TRUE(card && close);
        const QRectF cardBox = card->mapRectToScene(card->boundingRect());
        const QRectF closeBox = close->mapRectToScene(close->boundingRect());
        // The limits are 92% of the window's width and 88% of its height, with half a pixel for
        // rounding. In a window of 1000 by 800 the card may reach 920 by 704; as its height is
        // about 1.14 times its width, a height of 704 means a width of about 617.
        EXPECT_LE(cardBox.width(), size.size.width() * 0.92 + 0.5);
        EXPECT_LE(cardBox.height(), size.size.height() * 0.88 + 0.5);
        EXPECT_NEAR(cardBox.height() / cardBox.width(), 844.0 / 740.0, 0.01);
        // The two boxes are united because the close button need not lie within the card.
        EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(size.size)).contains(cardBox.united(closeBox)));
    }
    scene.resize(movra::test::kSceneWindowSizes[0].size);
    // Done already: the done button closes with false.
    scene.tap(QStringLiteral("signInDoneButton"));
    ASSERT_TRUE(movra::test::runUntil([&] { return shown->done; }, 10'000));
    ASSERT_TRUE(shown->value);
    // False although today is done: the answer tells whether this popup made a check-in, not
    // whether there was one.
    EXPECT_FALSE(*shown->value);
    EXPECT_EQ(callsTo("user-task/userCheckInDaily"), 0);
}

TEST_F(CheckInGateWindowTest, AShortWeekGivesFewerCardsAndAnEmptyOneNoButton)
{
    // The days carry no coin, which is what makes the first card read "+0" below.
    Json five = Json::array();
    for (int day = 0; day < 5; ++day)
        five.push_back(Json{{"completeStatus", 0}, {"taskName", "第" + std::to_string(day + 1) + "天"}});
    rule(Json{{"path", "user-task/loadUserDailyData"}, {"times", 1}, {"data", Json{{"data", five}}}});
    const auto week = showPopup();
    ASSERT_TRUE(scene.waitFor(QStringLiteral("signInDay4"), 10'000));
    EXPECT_EQ(scene.find(QStringLiteral("signInDay5")), nullptr);
    EXPECT_NE(scene.find(QStringLiteral("signInDay3")), nullptr);
    QQuickItem *first = scene.find(QStringLiteral("signInDay0"));
    const auto coin = first->findChildren<QQuickItem *>(QStringLiteral("dayCoinText"));
    ASSERT_FALSE(coin.isEmpty());
    EXPECT_EQ(coin.first()->property("text").toString(), QStringLiteral("+0"));
    tapBarrier();
    ASSERT_TRUE(movra::test::runUntil([&] { return week->done; }, 10'000));
    // The next popup uses the same object names, so this one has to be gone before anything is
    // looked up again.
    ASSERT_TRUE(scene.waitGone(kPopup));

    rule(Json{{"path", "user-task/loadUserDailyData"}, {"times", 1}, {"data", Json{{"data", Json::array()}}}});
    // Opens on the page already showing; showPopup would navigate to it a second time.
    const auto empty = movra::test::capture(SignInPopup::show(scene.find(kPage), 0));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("appEmptyState"), 10'000));
    EXPECT_EQ(scene.find(QStringLiteral("appEmptyState"))->property("message").toString(), QStringLiteral("暂无签到奖励"));
    EXPECT_EQ(scene.find(QStringLiteral("signInButton")), nullptr);
    shoot(QStringLiteral("sign-in-empty"));
    scene.tap(QStringLiteral("signInClose"));
    ASSERT_TRUE(movra::test::runUntil([&] { return empty->done; }, 10'000));
    EXPECT_EQ(callsTo("user-task/userCheckInDaily"), 0);
}

TEST_F(CheckInGateWindowTest, ALockedPupilOnlyHasTheDialogsTwoWaysOut)
{
    signInAs("13800000002");
    ASSERT_TRUE(ParentalControlStorage::saveType(ParentalControlType::enabled));
    ASSERT_TRUE(openTestPage());
    ASSERT_TRUE(scene.waitFor(kDialog, 10'000));
    // The page's content is there beneath the dialog: the gate covers it and does not remove it.
    EXPECT_NE(scene.find(QStringLiteral("gatedContent")), nullptr);
    shoot(QStringLiteral("parental-control"));
    tapBarrier();
    pressEscape();
    // Both attempts must leave the dialog up and the location unchanged.
    EXPECT_NE(scene.find(kDialog), nullptr);
    EXPECT_EQ(router().currentUri(), kLocation);

    // "取消" leaves the page to the one under it.
    scene.tap(QStringLiteral("parentalControlCancel"));
    ASSERT_TRUE(scene.waitGone(kPage, 10'000));
    EXPECT_EQ(scene.find(kDialog), nullptr);
    // Leaving by either button does not lift the lock, so the next visit meets the dialog again.
    EXPECT_EQ(ParentalControlStorage::type(), ParentalControlType::enabled);

    // "确认" opens the my tab; each visit asks again.
    ASSERT_TRUE(openTestPage());
    ASSERT_TRUE(scene.waitFor(kDialog, 10'000));
    scene.tap(QStringLiteral("parentalControlConfirm"));
    ASSERT_TRUE(movra::test::runUntil([&] { return router().currentUri() == QStringLiteral("/my"); }, 10'000));
    EXPECT_EQ(scene.find(kDialog), nullptr);
    // One request for each of the two visits; "at least" leaves room for further ones, such as
    // from the my tab.
    EXPECT_GE(callsTo("user/getUserDetail"), 2);
}

TEST_F(CheckInGateWindowTest, AnUnlockedPupilIsLetInAndOneWhoLeftMeanwhileSeesNoDialog)
{
    ASSERT_TRUE(ParentalControlStorage::saveType(ParentalControlType::enabled));
    // Drops the calls made so far, so the single getUserDetail expected below belongs to this
    // visit.
    server->clearCalls();
    ASSERT_TRUE(openTestPage());
    // The stored type changes only once the answer is in. Looking for the dialog any earlier would
    // find none and prove nothing.
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return ParentalControlStorage::type() == ParentalControlType::disabled; }, 10'000));
    movra::test::processPending();
    EXPECT_EQ(scene.find(kDialog), nullptr);
    EXPECT_EQ(callsTo("user/getUserDetail"), 1);

    // Locked again, and the pupil leaves while the question is held.
    ASSERT_TRUE(leaveTestPage());
    signInAs("13800000002");
    ASSERT_TRUE(ParentalControlStorage::saveType(ParentalControlType::enabled));
    // Holds the question at the server, so that the pupil surely leaves before it is answered.
    rule(Json{{"path", "user/getUserDetail"}, {"hold", "detail"}, {"times", 1}});
    ASSERT_TRUE(openTestPage());
    ASSERT_TRUE(movra::test::runUntil([&] { return server->waitingAtHolds()["detail"] == 1; }, 10'000));
    ASSERT_TRUE(leaveTestPage());
    server->release("detail");
    // An empty hold shows that the reply was let go. Pending work then gets a turn, so a dialog
    // opened by the late answer would be there to find.
    ASSERT_TRUE(movra::test::runUntil([&] { return server->waitingAtHolds()["detail"] == 0; }, 10'000));
    movra::test::processPending();
    EXPECT_EQ(scene.find(kDialog), nullptr);
}

} // namespace
} // namespace movra::features::store
