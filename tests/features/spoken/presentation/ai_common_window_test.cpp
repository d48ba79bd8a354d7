// The AI conversations' shared views in a window: the clear-history button
// (a cancel leaves the talk, a confirmation clears it once and is awaited)
// and the usage-tips dialog over the in-process stand-in (loading, an error
// with its retry, no tips, the tips as rich text). Screenshots at the three
// window sizes go to build/screenshots.

#include "features/spoken/presentation/spoken_qml.h"

#include "shared/widgets/dialogs/spoken_ai_tips_dialog.h"
#include "shared/widgets/shared_widgets_qml.h"

#include "core/network/api/api_providers.h"
#include "core/theme/qml_theme.h"
#include "platform/state/container.h"
#include "tests/support/await_task.h"
#include "tests/shared/widgets/sentences/sentence_views_fixture.h"
#include "tests/support/quick_scene.h"
#include "tests/support/stand_in_api_client.h"
#include "tools/api_stand_in/stand_in_server.h"

#include <QQmlComponent>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

namespace movra::features::spoken {
namespace {

using movra::test::runUntil;
using platform::Json;

class AiCommonWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Started first, because the client in the next statement is built from this server.
        server.start();
        container = std::make_unique<platform::Container>(platform::ContainerOptions{
            .overrides = {core::apiHttpClientProvider.overrideWithValue(test::standInApiClient(server))}});
        // Both registrations must come before place(): the page's QML is resolved by this engine
        // when it is created, and kClearHost imports Movra.Features.Spoken.
        shared::registerSharedWidgetsQml(scene.engine);
        registerSpokenQml(scene.engine, *container);
        // A fixed skin, set before the first frame, so that the screenshots show one look.
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        scene.resize(movra::test::kSceneWindowSizes[0].size);
        scene.window.show();
        scene.attachDialogLayer();
        scene.waitForFrame();
    }
    void TearDown() override
    {
        // The page was created by scene.engine and sits in scene.window, so it is deleted while
        // both still exist.
        host.reset();
        server.stop();
    }

    static QString screenshots() { return QStringLiteral(MOVRA_SPOKEN_SCREENSHOT_DIR); }

    // Creates the root item of an inline QML source and keeps it in `host`, so a second call
    // deletes the earlier page. On a QML error, or a root that is no QQuickItem, it records a
    // failure and returns null. ADD_FAILURE does not end the test, so a caller that uses the item
    // has to check the result.
    QQuickItem *place(const QByteArray &qml)
    {
        QQmlComponent component(&scene.engine);
        component.setData(qml, QUrl());
        auto *made = qobject_cast<QQuickItem *>(component.create());
        if (!made) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        // Below the dialog layer, filling the window at every size.
        QQuickItem *content = scene.window.contentItem();
        // This sets the visual parent only; QObject ownership does not move to the window, which
        // leaves `host` as the owner.
        made->setParentItem(content);
        // Siblings default to z 0, so -1 keeps the page drawn under the dialogs and behind them
        // for input.
        made->setZ(-1);
        made->setSize(content->size());
        // The size is set from C++ without a binding, so both change signals are followed. Passing
        // `made` as the context ends the connections when the page is deleted; otherwise the
        // lambdas would keep a dangling pointer.
        QObject::connect(content, &QQuickItem::widthChanged, made, [made, content] { made->setSize(content->size()); });
        QObject::connect(content, &QQuickItem::heightChanged, made, [made, content] { made->setSize(content->size()); });
        host.reset(made);
        scene.waitForFrame();
        return made;
    }

    // Gives an empty string while no tips dialog is in the scene, so it can be polled before the
    // dialog appears; it then simply matches none of the expected states.
    QString tipsState() const
    {
        QQuickItem *content = scene.find(QStringLiteral("tipsContent"));
        return content ? content->property("shownState").toString() : QString();
    }

    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR}};
    std::unique_ptr<platform::Container> container;
    movra::test::QuickScene scene;
    // Declared after `scene`, so the page is deleted before the engine and window even without the
    // reset in TearDown.
    std::unique_ptr<QQuickItem> host;
};

// The talk's clear function counts its calls and settles when the test says.
const QByteArray kClearHost = R"(
import QtQuick
import Movra.Features.Spoken
Rectangle {
    id: page
    color: "white"
    property int clears: 0
    property var settle: null
    Column {
        anchors.centerIn: parent
        spacing: 12
        Text { text: "Hello! How are you today?"; font.pixelSize: 18 }
        AiClearChatButton {
            anchors.horizontalCenter: parent.horizontalCenter
            clear: function() {
                page.clears += 1
                return new Promise(function(resolve) { page.settle = resolve })
            }
        }
    }
}
)";

// Runs a cancel and then a confirmation over one page, with `clears` going from 0 to 1 and staying
// there. The promise returned by the page stays pending until the test calls `settle`, so the
// running state can be examined without a race.
TEST_F(AiCommonWindowTest, OnlyAConfirmationClearsAndItIsAwaited)
{
    QQuickItem *page = place(kClearHost);
    ASSERT_TRUE(page);
    EXPECT_EQ(scene.textOf(QStringLiteral("aiClearChatLabel")), QStringLiteral("清除对话记录"));
    EXPECT_TRUE(scene.screenshotEverySize(screenshots(), QStringLiteral("ai-clear-chat-button")));

    scene.tap(QStringLiteral("aiClearChatArea"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("confirmPopupDialog")));
    EXPECT_EQ(scene.textOf(QStringLiteral("confirmPopupTitle")), QStringLiteral("清除"));
    EXPECT_EQ(scene.textOf(QStringLiteral("confirmPopupMessage")), QStringLiteral("是否清除当前对话记录？"));
    EXPECT_DOUBLE_EQ(scene.find(QStringLiteral("confirmPopupDialog"))->property("cardWidth").toDouble(), 300.0);
    EXPECT_TRUE(scene.screenshotEverySize(screenshots(), QStringLiteral("ai-clear-chat-confirm")));
    scene.tap(QStringLiteral("confirmPopupCancel"));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("confirmPopupDialog")));
    // A clear started by mistake could still be queued when the dialog goes, so pending events run
    // before the count is checked.
    movra::test::processPending();
    EXPECT_EQ(page->property("clears").toInt(), 0) << "a cancel leaves the talk";

    scene.tap(QStringLiteral("aiClearChatArea"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("confirmPopupDialog")));
    scene.tap(QStringLiteral("confirmPopupConfirm"));
    // The count is polled because the clear function need not have run when the tap returns.
    ASSERT_TRUE(runUntil([&] { return page->property("clears").toInt() == 1; }));
    // While the clear runs, taps are ignored.
    scene.tap(QStringLiteral("aiClearChatArea"));
    // Without this the check below could pass merely because the tap had not been handled yet.
    movra::test::processPending();
    EXPECT_FALSE(scene.find(QStringLiteral("confirmPopupDialog")));
    // `settle` holds the promise's resolve function. A promise runs its executor at once, so the
    // property is set by the time `clears` reads 1; before that it is null and could not be
    // called.
    page->property("settle").value<QJSValue>().call();
    // Full label opacity is taken as the sign that the button has finished waiting for the clear.
    ASSERT_TRUE(runUntil([&] {
        QQuickItem *label = scene.find(QStringLiteral("aiClearChatLabel"));
        return label && label->opacity() == 1.0;
    }));
    // Still 1, so the tap made during the clear was dropped and not queued for later.
    EXPECT_EQ(page->property("clears").toInt(), 1);
}

// Walks the dialog through loading, data, error and empty. Each stage is scripted by a server rule
// with `times` 1, set before the step that sends the request, so one stage's rule does not answer
// the next.
TEST_F(AiCommonWindowTest, TheTipsDialogLoadsFailsRetriesAndShowsTheTips)
{
    place("import QtQuick\nRectangle { color: \"white\" }");

    // Loading until the stand-in answers, then the sample's rich tips.
    server.setRule(tools::StandInRule::fromJson(Json{{"path", "scene/getAiInfo"}, {"hold", "tips"}, {"times", 1}}));
    auto shown = movra::test::startTask(shared::SpokenAiTipsDialog::show(*container));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("tipsContent")));
    // Once the request sits at the hold, no answer can arrive before release(), which keeps the
    // loading state steady through the screenshots.
    ASSERT_TRUE(runUntil([&] { return server.waitingAtHolds()["tips"] == 1; }));
    EXPECT_EQ(tipsState(), QStringLiteral("loading"));
    EXPECT_EQ(scene.textOf(QStringLiteral("tipsTitle")), QStringLiteral("用户使用功能提示"));
    EXPECT_TRUE(scene.screenshotEverySize(screenshots(), QStringLiteral("ai-tips-loading")));
    server.release("tips");
    // On a timeout the message prints the state in which the dialog got stuck.
    ASSERT_TRUE(runUntil([&] { return tipsState() == QStringLiteral("data"); })) << tipsState().toStdString();
    EXPECT_TRUE(scene.screenshotEverySize(screenshots(), QStringLiteral("ai-tips-rich-text")));
    scene.tap(QStringLiteral("tipsConfirm"));
    // The first dialog's task is finished here, before `shown` is assigned the second one.
    shown.result();
    ASSERT_TRUE(scene.waitGone(QStringLiteral("tipsContent")));

    // A failed answer, then the retry reads again: tips of another kind
    // are no tips.
    container->invalidate(shared::aiUseTipsProvider);
    server.setRule(tools::StandInRule::fromJson(Json{{"path", "scene/getAiInfo"}, {"status", 500}, {"times", 1}}));
    shown = movra::test::startTask(shared::SpokenAiTipsDialog::show(*container));
    ASSERT_TRUE(runUntil([&] { return tipsState() == QStringLiteral("error"); })) << tipsState().toStdString();
    EXPECT_TRUE(scene.screenshotEverySize(screenshots(), QStringLiteral("ai-tips-error")));
    // Set before the retry, which sends its request at once. The number 123 is a successful answer
    // of the wrong kind, and the expected state is "empty", not "error".
    server.setRule(tools::StandInRule::fromJson(Json{{"path", "scene/getAiInfo"}, {"data", 123}, {"times", 1}}));
    // Calls the dialog's retry function through its property, without tapping a button.
    scene.find(QStringLiteral("tipsContent"))->property("retryAction").value<QJSValue>().call();
    ASSERT_TRUE(runUntil([&] { return tipsState() == QStringLiteral("empty"); })) << tipsState().toStdString();
    EXPECT_TRUE(scene.screenshotEverySize(screenshots(), QStringLiteral("ai-tips-empty")));
    scene.tap(QStringLiteral("tipsConfirm"));
    shown.result();
}

} // namespace
} // namespace movra::features::spoken
