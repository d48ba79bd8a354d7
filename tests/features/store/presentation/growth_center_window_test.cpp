// The growth center's top view and task views in a window of the
// application (router, stand-in pictures): every tap reaches its signal,
// the centre button follows the check-in and the login, at most five
// bubbles float and hold still under reduced motion, claimed tasks are
// inert, empty sections are absent, and the rule dialog scrolls with its
// button in view. Screenshots at the three window sizes go to
// $MOVRA_SCREENSHOT_DIR when it is set.

#include "features/store/presentation/store_qml.h"
#include "features/store/presentation/growth_center/task_rule_dialog.h"

#include "platform/json/json.h"
#include "shared/widgets/accessibility_hints.h"
#include "tests/features/wordbook/wordbook_window_test.h"
#include "tests/platform/state/deferred.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <memory>

namespace movra::features::store {
namespace {

using platform::Json;

// Mounts small QML snippets above the signed-in window, clicks in them, and reads back a text log
// of signals, item properties and sizes. mount() wraps a snippet in a host rectangle whose
// properties feed the view, so a test changes the view by setting a property on the host and then
// waits for the items to appear or go. The rule dialog is opened directly through its own show()
// call, without a host. SetUp() and TearDown() also change and restore settings that outlive a
// single test.
tools::StandInOptions pictureOptions()
{
    tools::StandInOptions options;
    options.imageDir = MOVRA_IMAGE_FIXTURES_DIR;
    return options;
}

class GrowthCenterWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    GrowthCenterWindowTest() : WordbookWindowTest({}, pictureOptions()) {}

    void SetUp() override
    {
        loopbackBefore = vanto_image::VantoImageCache::allowLoopbackHttp();
        vanto_image::VantoImageCache::setAllowLoopbackHttp(true);
        // The store's QML types are registered on the engine here, before a test runs, because the
        // host source in mount() imports Movra.Features.Store.
        showSignedIn([this](QQmlEngine &engine) { registerStoreQml(engine, app); }, wordbook::test::WindowSound::none);
    }
    void TearDown() override
    {
        // The hints are a single shared instance. Resetting them here also covers a test that
        // turned reduced motion on and stopped early at a failed assertion.
        shared::AccessibilityHints::instance().setReduceMotion(false);
        // The host was created by the scene's engine and sits in its window, so it is deleted
        // while both still exist. Pending work is then handled before the image setting changes
        // back.
        host.reset();
        movra::test::processPending();
        vanto_image::VantoImageCache::setAllowLoopbackHttp(loopbackBefore);
    }

    QString picture(const char *name) const
    {
        return QString::fromStdString(server->baseUrl()) + QStringLiteral("static/image/") + QString::fromUtf8(name);
    }
    // Goes through TaskBean and not straight from JSON to a map, so the view gets the bean's own
    // keys and its handling of missing fields.
    static QVariantList tasks(const Json &list)
    {
        QVariantList maps;
        for (const Json &each : list)
            maps.push_back(TaskBean::fromJson(each).toVariantMap());
        return maps;
    }

    // `body` inside a full-window host that appends each signal to `log`.
    QQuickItem *mount(const QString &body, const QVariantMap &properties = {})
    {
        QQmlComponent component(&scene.engine);
        // The snippet replaces %1 inside the host, so it can use the id "host" and the properties
        // declared here. A property passed to mount() or set by a test must be one of these.
        component.setData(QStringLiteral("import QtQuick\nimport Movra.Core.Theme\nimport Movra.Core.Sizing\n"
                                         "import Movra.Features.Store\n"
                                         "Rectangle {\n id: host\n objectName: \"growthHost\"\n"
                                         " anchors.fill: parent\n color: Theme.colors.pageBackground\n"
                                         " property string log\n property var claims: []\n property var tasks: []\n"
                                         " property int sign: 0\n property bool loggedIn: true\n"
                                         " property string topPicture\n property string rolePicture\n"
                                         " property string petPicture\n readonly property real rpx108: Sizing.rpx(108)\n%1\n}")
                              .arg(body)
                              .toUtf8(),
                          QUrl());
        // Initial properties are set before the bindings are first evaluated, so the view starts
        // with the test's data and does not show the defaults first.
        QObject *made = component.createWithInitialProperties(properties);
        // An ASSERT cannot be used in a function that returns a value. The check records the QML
        // error text, and the null return below ends the attempt.
        EXPECT_NE(made, nullptr) << component.errorString().toStdString();
        auto *item = qobject_cast<QQuickItem *>(made);
        if (!item)
            return nullptr;
        // Makes the window's content the visual parent, which gives "anchors.fill: parent" its
        // size. This does not hand over ownership; the host member keeps that.
        item->setParentItem(scene.window.contentItem());
        // A high z value puts the host above the application's own page, so clicks and screenshots
        // meet the mounted view.
        item->setZ(1000);
        host.reset(item);
        scene.waitForFrame();
        return item;
    }
    QString log() const { return host->property("log").toString(); }
    // Gives an empty string when the bubble or its coin label is not there, so a comparison fails
    // with a readable message and nothing is dereferenced.
    QString coinOf(const QString &bubble) const
    {
        QQuickItem *item = scene.find(bubble);
        QObject *coin = item ? item->findChild<QObject *>(QStringLiteral("claimBubbleCoin")) : nullptr;
        return coin ? coin->property("text").toString() : QString();
    }
    // A click at the item's centre, enabled or not.
    void click(QQuickItem *item)
    {
        // A frame is awaited first so that the position is taken from the finished layout. The
        // click is sent to the window at that point and not to the item, so a disabled button or a
        // plain text is tested with what a real click there sets off.
        scene.waitForFrame();
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, centre.toPoint());
        movra::test::processPending();
    }
    void shoot(const QString &name)
    {
        // Without the variable this returns at once, and the tests run the same apart from the
        // pictures.
        const QByteArray folder = qgetenv("MOVRA_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        // The inner condition is never true, so runUntil() simply lets 300 ms pass, and its result
        // is ignored on purpose.
        EXPECT_TRUE(scene.screenshotEverySize(QString::fromUtf8(folder), name, [] {
            movra::test::runUntil([] { return false; }, 300);
        }));
    }

    // The view's inputs are bound to the host, so setting a host property updates the mounted
    // view. Each handler appends a word and a semicolon, which makes the log show the order and
    // number of signals, not just that they came.
    static constexpr const char *kTopView = R"(
        GrowthCenterTopView {
            objectName: "topView"
            width: host.width
            topImage: host.topPicture
            roleUrl: host.rolePicture
            petUrl: host.petPicture
            signStatus: host.sign
            loggedIn: host.loggedIn
            claimList: host.claims
            onCheckIn: host.log += "checkIn;"
            onPk: host.log += "pk;"
            onChangeOutfit: host.log += "outfit;"
            onScrollToTasks: host.log += "tasks;"
            onScrollToRanking: host.log += "ranking;"
            onClaim: function(task) { host.log += "claim " + task.taskId + ";" }
        })";

    // Owned here because the window is only the visual parent. A new mount() deletes the host
    // before it.
    std::unique_ptr<QQuickItem> host;
    bool loopbackBefore = false;
};

// Ids count from 100 and coins from 10, so each task can be recognised by its number: claimable(7)
// gives ids 100 to 106 and coins 10 to 16. Status 1 marks a task as ready to claim.
Json claimable(int count)
{
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(Json{{"taskId", 100 + i}, {"coin", 10 + i}, {"taskName", "任务" + std::to_string(i + 1)},
                            {"completeStatus", 1}});
    return list;
}

TEST_F(GrowthCenterWindowTest, EveryButtonOfTheTopViewReachesItsSignal)
{
    // The host's defaults apply here, logged in with sign 0, so the centre starts as the check-in
    // button.
    mount(QString::fromUtf8(kTopView), {{"claims", tasks(claimable(1))}});
    for (const char *name : {"growthCenterSignIn", "growthCenterChangeOutfit", "growthCenterSignButton",
                             "growthCenterDoTasks", "growthCenterRanking", "claimBubble0"})
        scene.tap(QString::fromUtf8(name));
    // The log follows the order of the taps. "checkIn" comes twice because the sign-in entry and
    // the centre button both raise that signal, and the claim carries the first task's id.
    EXPECT_EQ(log(), QStringLiteral("checkIn;outfit;checkIn;tasks;ranking;claim 100;"));
    // Without a pet address the role has no pet picture.
    EXPECT_FALSE(host->findChild<QObject *>(QStringLiteral("growthCenterPet"))->property("active").toBool());

    // Checked in: the centre opens PK, with its badge.
    host->setProperty("log", QString());
    host->setProperty("sign", 1);
    // The centre's item is exchanged after the property changes, so the test waits for the new one
    // before tapping it.
    ASSERT_TRUE(scene.waitFor(QStringLiteral("growthCenterGetMore")));
    EXPECT_TRUE(scene.find(QStringLiteral("growthCenterPkBadge"))->isVisible());
    scene.tap(QStringLiteral("growthCenterGetMore"));
    EXPECT_EQ(log(), QStringLiteral("pk;"));

    // Logged out, a check-in kept from before still shows the check-in button.
    host->setProperty("loggedIn", false);
    // The sign property is still 1 here: being logged out takes precedence over the check-in
    // status.
    ASSERT_TRUE(scene.waitFor(QStringLiteral("growthCenterSignButton")));
    EXPECT_EQ(scene.find(QStringLiteral("growthCenterGetMore")), nullptr);
}

TEST_F(GrowthCenterWindowTest, AtMostFiveBubblesAndNoneWithoutClaims)
{
    const QString topView = QString::fromUtf8(kTopView);
    // Seven tasks are more than the five slots hold, and this time all three picture addresses are
    // given, so the pet becomes active as well.
    mount(topView, {{"claims", tasks(claimable(7))},
                    {"sign", 1},
                    {"topPicture", picture("wide.png")},
                    {"rolePicture", picture("sticker.webp")},
                    {"petPicture", picture("sticker.webp")}});
    ASSERT_TRUE(scene.waitFor(QStringLiteral("floatingClaimBubbles")));
    EXPECT_TRUE(host->findChild<QObject *>(QStringLiteral("growthCenterPet"))->property("active").toBool());
    EXPECT_EQ(scene.findAll(QStringLiteral("claimBubbleName")).size(), 5u);
    QQuickItem *first = scene.find(QStringLiteral("claimBubble0"));
    ASSERT_NE(first, nullptr);
    // The first task does not take slot 1: filling starts at slot 3, the same order the placement
    // rules give.
    EXPECT_EQ(first->property("slot").toInt(), 3);
    // Bubbles are numbered from 0, so five of them end at claimBubble4.
    EXPECT_EQ(scene.find(QStringLiteral("claimBubble5")), nullptr);
    EXPECT_EQ(coinOf(QStringLiteral("claimBubble0")), QStringLiteral("+10"));
    shoot(QStringLiteral("growth-center-top-seven-claims"));

    // A claim ends the sixth task's wait.
    Json rest = claimable(7);
    // Six tasks remain, with ids 101 to 106. There are still five bubbles, and the task with 11
    // coins moves up to bubble 0.
    rest.erase(rest.begin());
    host->setProperty("claims", tasks(rest));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("claimBubble4")));
    EXPECT_EQ(scene.findAll(QStringLiteral("claimBubbleName")).size(), 5u);
    EXPECT_EQ(coinOf(QStringLiteral("claimBubble0")), QStringLiteral("+11"));

    host->setProperty("claims", QVariantList{});
    // With no claims the floating container itself goes, not just the bubbles in it.
    ASSERT_TRUE(scene.waitGone(QStringLiteral("floatingClaimBubbles")));
    EXPECT_EQ(scene.find(QStringLiteral("claimBubble0")), nullptr);
}

TEST_F(GrowthCenterWindowTest, TheBubblesFloatAndHoldStillUnderReducedMotion)
{
    // The fake clock is installed before mounting, so the animation starts on it and the offsets
    // below belong to exact times.
    platform::FakeClock &clock = runOnFakeClock();
    mount(QString::fromUtf8(kTopView), {{"claims", tasks(claimable(2))}});
    QQuickItem *floating = scene.find(QStringLiteral("floatingClaimBubbles"));
    ASSERT_NE(floating, nullptr);
    EXPECT_TRUE(floating->property("floating").toBool());
    // The offset is near -7 after 1'500 ms and back near 0 after 3'000 ms: the bubbles rise for
    // one half and sink for the other.
    clock.advance(platform::Millis(1'500));
    EXPECT_NEAR(floating->property("floatOffset").toDouble(), -7, 0.5);
    clock.advance(platform::Millis(1'500));
    EXPECT_NEAR(floating->property("floatOffset").toDouble(), 0, 0.5);

    // Takes effect on the view already shown, without mounting it again.
    shared::AccessibilityHints::instance().setReduceMotion(true);
    EXPECT_FALSE(floating->property("floating").toBool());
    // Four steps of 400 ms make 1'600 ms, past the point where a moving bubble would be near -7.
    // The offset must be exactly 0 at each step, with no tolerance.
    for (int step = 0; step < 4; ++step) {
        clock.advance(platform::Millis(400));
        EXPECT_EQ(floating->property("floatOffset").toDouble(), 0);
    }
    // The animated view is deleted while the fake clock is still in place, and only then does the
    // test leave that clock.
    host.reset();
    leaveFakeClock();
}

TEST_F(GrowthCenterWindowTest, TaskButtonsFollowTheStatusAndEmptySectionsAreAbsent)
{
    // The three tasks cover the button's three cases: no status, status 1 for ready to claim, and
    // status 2 for claimed. The first also has a name too long for its line, a long description
    // and no coin value.
    const Json newbie = Json::array({
        Json{{"taskId", 1}, {"taskName", std::string(40, 'N') + "很长的任务名称"}, {"taskDesc",
             "这一行说明很长很长，不会被截断，而是换到下一行继续显示，直到写完为止。"}},
        Json{{"taskId", 2}, {"taskName", "待领取的任务"}, {"coin", 20}, {"completeStatus", 1}, {"taskType", 1}},
        Json{{"taskId", 3}, {"taskName", "已领取的任务"}, {"coin", 15}, {"completeStatus", 2}, {"taskType", 2}},
    });
    QVariantList list = tasks(newbie);
    // toMap() returns a copy, so the changed map has to be written back to the list. The addresses
    // are added here because they depend on the running server.
    QVariantMap withCoin = list[1].toMap();
    withCoin[QStringLiteral("coinUrl")] = picture("red.png");
    withCoin[QStringLiteral("taskUrl")] = picture("sticker.webp");
    list[1] = withCoin;
    mount(QStringLiteral(R"(
        Column {
            width: host.width
            TaskSection {
                objectName: "newbieSection"
                title: "新手任务"
                tasks: host.tasks
                onTapTask: function(task) { host.log += "task " + task.taskId + ";" }
            }
            TaskSection { objectName: "dailySection"; title: "每日任务"; tasks: [] }
            SectionTitle {
                objectName: "goodsTitle"
                x: parent.width * 0.05
                width: parent.width * 0.9
                icon: "assets/image/store/calendar.png"
                title: "金币商城"
                hasMore: true
                onMore: host.log += "more;"
            }
        })"),
          {{"tasks", list}});

    const auto buttons = scene.findAll(QStringLiteral("taskButton"));
    ASSERT_EQ(buttons.size(), 3u);
    const QString texts[] = {QStringLiteral("去看看"), QStringLiteral("待领取"), QStringLiteral("已领取")};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(buttons[i]->property("text").toString(), texts[i]);
    // A claimed task keeps its button but disables it. It is clicked below all the same, and the
    // log then holds tasks 1 and 2 and no third entry.
    EXPECT_FALSE(buttons[2]->isEnabled());
    for (std::size_t i = 0; i < 3; ++i)
        click(buttons[i]);
    // The row itself takes no taps.
    click(scene.findAll(QStringLiteral("taskDesc"))[1]);
    click(scene.findAll(QStringLiteral("taskPicture"))[1]);
    EXPECT_EQ(log(), QStringLiteral("task 1;task 2;"));

    const auto coins = scene.findAll(QStringLiteral("taskCoin"));
    ASSERT_EQ(coins.size(), 3u);
    // A task without a coin value shows "+0"; the label is not left out.
    EXPECT_EQ(coins[0]->property("text").toString(), QStringLiteral("+0"));
    // Only the second task was given a coin address, so there is one coin picture for three coin
    // labels.
    EXPECT_EQ(scene.findAll(QStringLiteral("taskCoinPicture")).size(), 1u);
    const auto names = scene.findAll(QStringLiteral("taskName"));
    ASSERT_FALSE(names.empty());
    // Name and description treat long text differently: the name stays on one line and is cut off,
    // while the description wraps onto more lines.
    EXPECT_EQ(names[0]->property("lineCount").toInt(), 1);
    EXPECT_TRUE(names[0]->property("truncated").toBool());
    const auto descriptions = scene.findAll(QStringLiteral("taskDesc"));
    EXPECT_GT(descriptions[0]->property("lineCount").toInt(), 1);

    // Only the newbie section and the goods heading have titles.
    EXPECT_EQ(scene.findAll(QStringLiteral("sectionTitleText")).size(), 2u);
    // The empty section still exists as an object, but it is hidden and has no height, so the
    // column leaves no gap for it.
    auto *daily = host->findChild<QQuickItem *>(QStringLiteral("dailySection"));
    ASSERT_NE(daily, nullptr);
    EXPECT_FALSE(daily->isVisible());
    EXPECT_EQ(daily->height(), 0);
    // The task heading is 108 rpx high, the goods heading not.
    QQuickItem *taskTitle = scene.find(QStringLiteral("sectionTitle"));
    QQuickItem *goodsTitle = scene.find(QStringLiteral("goodsTitle"));
    ASSERT_TRUE(taskTitle && goodsTitle);
    // The expected height is worked out by Sizing in the host, so the check follows the window's
    // scale and needs no fixed pixel number.
    EXPECT_NEAR(taskTitle->height(), host->property("rpx108").toDouble(), 0.01);
    EXPECT_NE(goodsTitle->height(), taskTitle->height());
    scene.tap(QStringLiteral("sectionTitleMore"));
    EXPECT_EQ(log(), QStringLiteral("task 1;task 2;more;"));
    shoot(QStringLiteral("growth-center-tasks"));
}

TEST_F(GrowthCenterWindowTest, TheRuleDialogScrollsWithItsButtonInView)
{
    TaskBean task;
    task.operatingUrl = picture("tall.png");
    // The captured task stays open as long as the dialog does, so its done flag later tells
    // whether the button really ended it.
    const auto shown = movra::test::capture(TaskRuleDialog::show(task));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("taskRuleDialog")));
    QQuickItem *dialog = scene.find(QStringLiteral("taskRuleDialog"));
    auto *scroll = scene.find(QStringLiteral("taskRuleScroll"));
    ASSERT_NE(scroll, nullptr);
    // The picture loads after the dialog opens. Until the content is taller than the scroll area
    // there is nothing to scroll, and the check on the button would prove nothing.
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return scroll->property("contentHeight").toDouble() > scroll->height(); }, 10'000));
    shoot(QStringLiteral("growth-center-rule-dialog"));

    const QSizeF window = scene.window.size();
    EXPECT_LE(dialog->width(), window.width() * 0.9 + 0.01);
    // The height is a fixed share of the window, 60 percent, however tall the picture is; for a
    // window 800 high that is 480.
    EXPECT_NEAR(dialog->height(), window.height() * 0.6, 0.01);
    // The furthest scroll position is the content height less the visible height: content of 2000
    // in an area of 400 ends at 1600. At that end the button must still be in its place.
    scroll->setProperty("contentY", scroll->property("contentHeight").toDouble() - scroll->height());
    QQuickItem *confirm = scene.find(QStringLiteral("taskRuleConfirm"));
    ASSERT_NE(confirm, nullptr);
    // Mapped into the dialog's coordinates, so the button's edges can be compared with the scroll
    // area and the dialog's height.
    const QRectF inDialog = confirm->mapRectToItem(dialog, QRectF(0, 0, confirm->width(), confirm->height()));
    EXPECT_GE(inDialog.top(), scroll->y() + scroll->height());
    EXPECT_LE(inDialog.bottom(), dialog->height());

    scene.tap(QStringLiteral("taskRuleConfirm"));
    // Confirming completes the task that show() returned, and the dialog has to leave the scene as
    // well.
    ASSERT_TRUE(movra::test::runUntil([&] { return shown->done; }, 10'000));
    EXPECT_TRUE(scene.waitGone(QStringLiteral("taskRuleDialog")));
}

} // namespace
} // namespace movra::features::store
