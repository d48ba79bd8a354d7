// The battles' shared views in a window: the result dialog through its prop
// phase and its button, the wrong mask taking a tap meant for the bar, the
// options list with a status list shorter than its options, a question
// count of 0 with empty bars, and the ready countdown. Screenshots at the
// three window sizes go to build/screenshots.

#include "features/game/presentation/game_qml.h"
#include "features/game/presentation/pk_result.h"

#include "tests/support/await_task.h"
#include "tests/support/quick_scene.h"
#include "tests/support/test_support.h"

#include "core/theme/qml_theme.h"
#include "platform/async/clock.h"
#include "platform/state/container.h"
#include "shared/widgets/app_dialogs.h"
#include "shared/widgets/shared_widgets_qml.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

namespace movra::features::game {
namespace {

using movra::test::runUntil;

// A battle screen made of the kit: the bar, the sides, the board with the
// clock and the options, and the wrong mask and the ready countdown over
// everything. The gallery counts the taps that reach it.
const QByteArray kBattleGallery = R"(
import QtQuick
import Movra.Core.Sizing
import Movra.Features.Game

Rectangle {
    id: gallery
    color: "#5B3A9E"
    property bool musicOn: true
    property int musicTaps: 0
    property var selected: []
    property var options: []
    property var statuses: []
    property int selfCount: 0
    property int opponentCount: 0
    property int questionCount: 0
    property real selfProgress: 0
    property real opponentProgress: 0
    property int seconds: 0
    property bool wrongShown: false
    property bool readyShown: false
    property int readySounds: 0
    property int readyFinished: 0

    Column {
        width: parent.width
        spacing: Sizing.rpx(20)
        PkGameNavBar {
            width: parent.width
            title: "看谁消的快"
            musicOn: gallery.musicOn
            musicAction: function() { gallery.musicTaps += 1 }
        }
        PkTopBar {
            x: Sizing.rpx(24)
            width: parent.width - 2 * x
            height: implicitHeight
            selfAvatar: ""
            opponentAvatar: undefined
            selfProgress: gallery.selfProgress
            opponentProgress: gallery.opponentProgress
            selfCount: gallery.selfCount
            opponentCount: gallery.opponentCount
            questionCount: gallery.questionCount
        }
        PkBoard {
            width: parent.width
            height: Sizing.rpx(120) + options.implicitHeight + Sizing.rpx(60)
            title: PkBoardTitle { seconds: gallery.seconds }
            PkOptionsList {
                id: options
                width: parent.width
                height: implicitHeight
                options: gallery.options
                statuses: gallery.statuses
                selectAction: function(index) { gallery.selected = gallery.selected.concat([index]) }
            }
        }
    }
    PkWrongMask {
        anchors.fill: parent
        visible: gallery.wrongShown
        pictureWidth: 360
    }
    PkReadyOverlay {
        anchors.fill: parent
        visible: gallery.readyShown
        readySoundAction: function() { gallery.readySounds += 1 }
        finishAction: function() { gallery.readyFinished += 1; gallery.readyShown = false }
    }
}
)";

// Each inner list becomes one option, a map with the single key "chinese". Strings in one list
// stay separate parts of the same meaning, so {"n. 香蕉", "；芭蕉"} is one option and not two; the list
// view joins them when it shows the text. An empty outer list gives an empty option list.
QVariantList pkOptions(std::initializer_list<QStringList> meanings)
{
    QVariantList list;
    for (const QStringList &chinese : meanings)
        list.append(QVariantMap{{QStringLiteral("chinese"), chinese}});
    return list;
}

// Gives each test a shown window in the light skin with the QML modules registered. The first
// three tests and the countdown place the battle gallery in it and steer it through properties,
// while the result tests place no gallery and open the dialog straight on the window's content
// item.
class PkBattleKitWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both registrations come before the gallery text is loaded, because its imports of Movra
        // modules can be resolved only once the engine knows them.
        shared::registerSharedWidgetsQml(scene.engine);
        registerGameQml(scene.engine, container);
        // A fixed skin makes the colour checks against AppGradients::light() repeatable, whatever
        // skin an earlier test ended with.
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        scene.resize(movra::test::kSceneWindowSizes[0].size);
        scene.window.show();
        scene.attachDialogLayer();
        scene.waitForFrame();
    }

    // The macro has to expand to a plain string literal, since QStringLiteral builds its data at
    // compile time. A target without this definition does not compile.
    static QString screenshots() { return QStringLiteral(MOVRA_GAME_SCREENSHOT_DIR); }

    // The properties override the defaults written in the gallery, so a test names just what it
    // needs. The fixture keeps ownership and the returned pointer is borrowed, there so that
    // callers can stop with ASSERT_TRUE before touching a null item. A second call replaces the
    // earlier gallery.
    QQuickItem *placeGallery(const QVariantMap &properties = {})
    {
        gallery = scene.fillWith(kBattleGallery, properties);
        scene.waitForFrame();
        return gallery.get();
    }
    // Holds the tapped indexes in tap order, because selectAction appends to the gallery's array.
    // A tap the list refuses leaves no entry.
    QVariantList selected() const { return gallery->property("selected").toList(); }
    // False for an item that does not exist as well as for a hidden one, so it can be polled while
    // a view is still being created. isVisible() also takes hidden parents into account: an item
    // inside an invisible overlay does not count as shown.
    bool shownNamed(const QString &name) const
    {
        QQuickItem *item = scene.find(name);
        return item && item->isVisible();
    }

    // Declared before the scene so that it is destroyed after it; the scene's engine was
    // registered with this container.
    platform::Container container;
    movra::test::QuickScene scene;
    // Declared last and therefore destroyed first, while the engine that made the item still
    // exists. It stays null in the tests that never call placeGallery().
    std::unique_ptr<QQuickItem> gallery;
};

// Runs in two halves on purpose. The zeros with the mask up would prove little if the taps missed
// their targets, so the music button is tapped again with the mask hidden and must then count one.
TEST_F(PkBattleKitWindowTest, TheWrongMaskTakesATapMeantForTheBar)
{
    // No statuses are given, so the single option is an untouched one and would answer a tap that
    // got through the mask.
    ASSERT_TRUE(placeGallery({{QStringLiteral("wrongShown"), true},
                              {QStringLiteral("options"), pkOptions({{QStringLiteral("苹果")}})}}));
    EXPECT_TRUE(scene.screenshotEverySize(screenshots(), QStringLiteral("pk-kit-wrong-mask")));
    scene.tap(QStringLiteral("pkGameNavMusic"));
    scene.tap(QStringLiteral("pkOption0"));
    // Delivers whatever the two taps left queued. Without it the zero checks could pass simply
    // because the taps had not arrived yet.
    movra::test::processPending();
    EXPECT_EQ(gallery->property("musicTaps").toInt(), 0);
    EXPECT_TRUE(selected().isEmpty());

    gallery->setProperty("wrongShown", false);
    scene.tap(QStringLiteral("pkGameNavMusic"));
    ASSERT_TRUE(runUntil([&] { return gallery->property("musicTaps").toInt() == 1; }));
    // The bar shows the flag it is given.
    EXPECT_TRUE(shownNamed(QStringLiteral("pkGameNavMusicOn")));
    // The tap raised musicTaps and left musicOn true, since the gallery's action just counts. The
    // icon can therefore change only through the property set here, which shows that the bar keeps
    // no flag of its own.
    gallery->setProperty("musicOn", false);
    EXPECT_TRUE(runUntil([&] { return shownNamed(QStringLiteral("pkGameNavMusicOff")); }));
}

// Four options meet a status list of two entries. Index 0 has status 1 and is drawn as right,
// index 1 has status 2 and is drawn as wrong, and indexes 2 and 3 have no entry and must behave
// like untouched options rather than fail on the missing values.
TEST_F(PkBattleKitWindowTest, AShortStatusListLeavesTheRestTappable)
{
    ASSERT_TRUE(placeGallery({{QStringLiteral("options"),
                               pkOptions({{QStringLiteral("苹果")},
                                          {QStringLiteral("n. 香蕉"), QStringLiteral("；芭蕉")},
                                          {QStringLiteral("橙子")},
                                          {QStringLiteral("一个很长很长很长很长很长很长很长很长很长很长很长的释义")}})},
                              {QStringLiteral("statuses"), QVariantList{1, 2}},
                              {QStringLiteral("seconds"), 75},
                              {QStringLiteral("questionCount"), 10},
                              {QStringLiteral("selfCount"), 3},
                              {QStringLiteral("opponentCount"), 12},
                              {QStringLiteral("selfProgress"), 0.3},
                              {QStringLiteral("opponentProgress"), 1.2}}));
    // 75 seconds are one full minute and 15 seconds, both padded to two digits.
    EXPECT_EQ(scene.textOf(QStringLiteral("pkBoardTime")), QStringLiteral("01:15"));
    const auto texts = scene.findAll(QStringLiteral("pkOptionText"));
    // Has to be an ASSERT: the lines below index up to texts[3] and would read past the end of a
    // shorter list.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1]->property("text").toString(), QStringLiteral("n. 香蕉；芭蕉"));
    // The long fourth meaning is cut on one line instead of wrapping, which keeps its box from
    // growing with the text.
    EXPECT_EQ(texts[3]->property("lineCount").toInt(), 1);
    EXPECT_TRUE(texts[3]->property("truncated").toBool());
    EXPECT_TRUE(scene.screenshotEverySize(screenshots(), QStringLiteral("pk-kit-options-styles")));

    // All four are tapped in order, the answered ones first. If options 0 and 1 still reacted, the
    // list would begin with 0 and the comparison below would show it.
    for (const char *name : {"pkOption0", "pkOption1", "pkOption2", "pkOption3"})
        scene.tap(QString::fromLatin1(name));
    // Waiting for a size of 2 gives the taps time to arrive; the exact comparison afterwards tells
    // which two got through.
    ASSERT_TRUE(runUntil([&] { return selected().size() == 2; }));
    EXPECT_EQ(selected(), (QVariantList{2, 3}));

    // The right and wrong boxes take their decoration's colours, the
    // untouched ones the neutral box.
    const core::AppGradients &light = core::AppGradients::light();
    // Looks the item up again on each call, so the same lambda can be polled after the skin
    // changes. The named item must exist, because the result of find() is used directly.
    const auto colourOf = [&](const char *name) { return scene.find(QString::fromLatin1(name))->property("color").value<QColor>(); };
    EXPECT_EQ(colourOf("pkOption0"), light.rightAnswerDecoration.color);
    EXPECT_EQ(colourOf("pkOption1"), light.wrongAnswerDecoration.color);
    EXPECT_EQ(colourOf("pkOption2"), light.neutralAnswerDecoration.color);
    EXPECT_EQ(texts[0]->property("color").value<QColor>(), light.rightAnswerDecoration.top.color);

    // A count above the question count fills the bar, no further.
    QQuickItem *opponentBar = scene.find(QStringLiteral("pkSideProgressOpponent"));
    // The selfProgress of 0.3 is a plain fraction; the opponent's side is the one that leaves the
    // range, with 12 of 10 questions passed in as 1.2. The bar has to bring that down to 1.
    ASSERT_NE(opponentBar, nullptr);
    // The half turn makes the opponent's bar grow from the opposite end to the player's own.
    EXPECT_DOUBLE_EQ(opponentBar->rotation(), 180);
    EXPECT_DOUBLE_EQ(opponentBar->property("fraction").toReal(), 1);

    // The dark skin's right and wrong boxes.
    core::QmlTheme::of(scene.engine)->reset(core::AppSkin::dark, false);
    const core::AppGradients &dark = core::AppGradients::dark();
    // The gallery is not placed again, so the colours have to follow the theme through their
    // bindings. One box is polled until the change has come through, and the others are then
    // compared directly.
    ASSERT_TRUE(runUntil([&] { return colourOf("pkOption0") == dark.rightAnswerDecoration.color; }));
    EXPECT_EQ(colourOf("pkOption1"), dark.wrongAnswerDecoration.color);
    // texts was collected under the light skin. Reading it here relies on the option items
    // surviving a skin change instead of being created anew.
    EXPECT_EQ(texts[1]->property("color").value<QColor>(), dark.wrongAnswerDecoration.top.color);
    EXPECT_TRUE(scene.screenshotEverySize(screenshots(), QStringLiteral("pk-kit-options-styles-dark")));
}

// Uses the gallery's defaults: no options, zero counts and a questionCount of 0. The sides must
// still print their counts, and the missing options are replaced by the loading view.
TEST_F(PkBattleKitWindowTest, NoQuestionsShowEmptyBarsAndTheLoadingView)
{
    ASSERT_TRUE(placeGallery());
    EXPECT_TRUE(shownNamed(QStringLiteral("pageLoading")));
    EXPECT_EQ(scene.find(QStringLiteral("pkOption0")), nullptr);
    EXPECT_EQ(scene.find(QStringLiteral("pkSideSelfCount"))->property("text").toString(), QStringLiteral("0/0题"));
    EXPECT_EQ(scene.find(QStringLiteral("pkSideOpponentCount"))->property("text").toString(), QStringLiteral("0/0题"));
    // An empty bar has no fill item at all. Even a fill of zero width would be reported here, with
    // its width in the message.
    for (QQuickItem *fill : scene.findAll(QStringLiteral("pkSideProgressFill")))
        ADD_FAILURE() << "a bar is filled: " << fill->width();
    EXPECT_EQ(scene.textOf(QStringLiteral("pkBoardTime")), QStringLiteral("00:00"));
    EXPECT_TRUE(scene.screenshotEverySize(screenshots(), QStringLiteral("pk-kit-empty")));
}

// Drives the overlay on a fake clock: the ready picture first, one sound and the go picture by
// 1200 ms, then the finish by 3200 ms.
TEST_F(PkBattleKitWindowTest, TheReadyCountdownShowsReadyThenGo)
{
    // The fake clock must be in place before the gallery is created, because the overlay is
    // visible from the start and its countdown would otherwise begin on the real clock.
    // ScopedClock is declared second, so it is undone before the clock it refers to goes away.
    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    ASSERT_TRUE(placeGallery({{QStringLiteral("readyShown"), true}}));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("pkReadyReady")));
    EXPECT_TRUE(scene.screenshotEverySize(screenshots(), QStringLiteral("pk-kit-ready")));
    // Time stands still until this line, so the screenshots above cannot run into the next picture
    // however long they take.
    clock.advance(platform::Millis(1200));
    EXPECT_EQ(gallery->property("readySounds").toInt(), 1);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("pkReadyGo")));
    EXPECT_TRUE(scene.screenshotEverySize(screenshots(), QStringLiteral("pk-kit-go")));
    // Brings the total to 3200 ms. The overlay goes because the gallery's finishAction clears
    // readyShown, so a finish that was not reported would leave it standing and fail both checks.
    clock.advance(platform::Millis(2000));
    EXPECT_EQ(gallery->property("readyFinished").toInt(), 1);
    EXPECT_TRUE(scene.waitGone(QStringLiteral("pkReadyOverlay")));
}

// Opens the dialog once per row, follows it from the prop phase, where there is one, to the level
// view, and closes it with its button. Each row starts from its own clock and its own counters.
TEST_F(PkBattleKitWindowTest, TheResultShowsItsPropThenTheLevelAndItsButtonCloses)
{
    struct Case
    {
        const char *name;
        PkResultValues values;
        const char *propText; // "" without a prop phase
        const char *levelText;
        bool rays;
        bool stars;
    };
    // In these rows the rays follow win, and goodsStatus 1 gives the freeze text while 2 gives the
    // boost text. A boost turns +1 into +2 on a win but leaves a loss at -1; a freeze keeps the
    // star on a loss but leaves a win at +1. The stars are hidden with star 0 and rankNum 5, and
    // also with rankNum 0 although star is 9.
    const Case cases[] = {
        {"won", {.win = true, .star = 2, .rank = 3, .rankNum = 2}, "", "段位等级 +1", true, true},
        {"lost", {.win = false, .star = 1, .rank = 1, .rankNum = 1}, "", "段位等级 -1", false, true},
        {"won-boost", {.win = true, .star = 3, .rank = 5, .rankNum = 4, .goodsStatus = 2}, "升级加速卡生效",
         "段位等级 +2", true, true},
        {"lost-freeze", {.win = false, .star = 4, .rank = 4, .rankNum = 3, .goodsStatus = 1}, "段位冻结卡生效",
         "保留星级", false, true},
        {"won-freeze", {.win = true, .star = 0, .rank = 2, .rankNum = 5, .goodsStatus = 1}, "段位冻结卡生效",
         "段位等级 +1", true, false},
        {"lost-boost-top-rank", {.win = false, .star = 9, .rank = 9, .rankNum = 0, .goodsStatus = 2}, "升级加速卡生效",
         "段位等级 -1", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        platform::FakeClock clock;
        platform::ScopedClock useClock{clock};
        int closed = 0;
        bool dialogGoneFirst = false;
        // The lambda captures by reference, so the counters have to outlive the dialog's task. The
        // co_return is what makes it a coroutine and lets it yield a Task.
        auto close = [&]() -> QCoro::Task<void> {
            // Sampled inside the action because the order is the point: after the whole flow the
            // list of open dialogs would be empty whichever came first.
            dialogGoneFirst = shared::AppDialogs::openItems().isEmpty();
            ++closed;
            co_return;
        };
        // Shared between the running task and the test. The task of show() ends after the button
        // is tapped, so awaiting it here would block before the tap could be sent; done reports
        // the end instead.
        auto state = std::make_shared<movra::test::detail::AwaitState<void>>();
        movra::test::detail::settle<void>(PkResultDialog::show(scene.window.contentItem(), c.values, close), state);
        ASSERT_TRUE(scene.waitFor(QStringLiteral("pkResultOverlay")));
        const QString name = QStringLiteral("pk-kit-result-") + QLatin1String(c.name);
        // Tests the first character, so "" means that the row has no prop phase. Such a row must
        // reach the level view without any move of the clock.
        if (*c.propText) {
            ASSERT_TRUE(runUntil([&] { return shownNamed(QStringLiteral("pkResultPropCard")); }));
            // The same text item serves both phases: it holds the prop's text here and the level
            // text further down.
            EXPECT_EQ(scene.find(QStringLiteral("pkResultLevelText"))->property("text").toString(),
                      QString::fromUtf8(c.propText));
            EXPECT_TRUE(scene.screenshotEverySize(screenshots(), name + QStringLiteral("-prop")));
            // The button works in the prop phase too; this case waits for the level.
            clock.advance(PkResultDialog::kPropShown);
        }
        ASSERT_TRUE(runUntil([&] { return shownNamed(QStringLiteral("pkResultLevelLogo")); }));
        // Checked for rows without a prop as well, where the card must not have appeared in the
        // first place.
        EXPECT_FALSE(shownNamed(QStringLiteral("pkResultPropCard")));
        EXPECT_EQ(scene.find(QStringLiteral("pkResultLevelText"))->property("text").toString(),
                  QString::fromUtf8(c.levelText));
        EXPECT_EQ(shownNamed(QStringLiteral("pkResultRays")), c.rays);
        EXPECT_EQ(shownNamed(QStringLiteral("pkResultStars")), c.stars);
        EXPECT_TRUE(scene.screenshotEverySize(screenshots(), name));

        scene.tap(QStringLiteral("pkResultButton"));
        // done is set when the task of show() has finished, so the close action has already run by
        // then and its counter can be compared at once.
        ASSERT_TRUE(runUntil([&] { return state->done; }));
        EXPECT_EQ(closed, 1);
        EXPECT_TRUE(dialogGoneFirst) << "the dialog closes before the close action";
        EXPECT_TRUE(scene.waitGone(QStringLiteral("pkResultOverlay")));
    }
}

// A tap on the overlay must neither close the dialog nor use up its closing: the button is tapped
// afterwards on the same dialog and has to run the close action exactly once.
TEST_F(PkBattleKitWindowTest, TheResultsBackdropTakesNoTapAway)
{
    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    int closed = 0;
    auto close = [&]() -> QCoro::Task<void> {
        ++closed;
        co_return;
    };
    auto state = std::make_shared<movra::test::detail::AwaitState<void>>();
    movra::test::detail::settle<void>(
        PkResultDialog::show(scene.window.contentItem(), PkResultValues{.win = true}, close), state);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("pkResultOverlay")));
    // A tap on the overlay away from its button stops there.
    QQuickItem *overlay = scene.find(QStringLiteral("pkResultOverlay"));
    ASSERT_NE(overlay, nullptr);
    scene.tap(QStringLiteral("pkResultOverlay"));
    // Lets a late reaction to the tap happen before the two checks that nothing happened.
    movra::test::processPending();
    EXPECT_FALSE(state->done);
    EXPECT_EQ(closed, 0);
    scene.tap(QStringLiteral("pkResultButton"));
    ASSERT_TRUE(runUntil([&] { return state->done; }));
    EXPECT_EQ(closed, 1);
}

} // namespace
} // namespace movra::features::game
