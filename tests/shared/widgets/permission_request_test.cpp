/*
 * Checks that the microphone and camera permission flow shows the right dialogs, asks the system
 * the right number of times and returns the right answer. A test first loads a fake service with
 * status and request answers and a scripted dialog queue with button answers, then awaits the flow
 * and inspects what both recorded. The order matters: answers must be queued before the call,
 * since an empty queue counts as a dialog closed without an answer. The service instance, the
 * record of earlier refusals and the pending toasts are global, so the fixture resets them around
 * each test.
 */
#include "shared/widgets/pickers/permission_request.h"

#include "shared/widgets/confirm_popup_dialog.h"
#include "tests/shared/widgets/picker_fakes.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

#include <memory>

namespace movra::shared {
namespace {

using Status = PermissionStatus;

// Owns the fake service, the dialog script and the page whose lifetime the flow watches. Members
// are built before the constructor body runs and destroyed after the destructor body, so the
// service is uninstalled while it still exists.
class PermissionRequestTest : public ::testing::Test
{
protected:
    PermissionRequestTest()
    {
        PermissionService::setInstance(service);
        // Refusals are remembered for the whole run of the process. Without this reset, a denial
        // in one test would make the next test's first denial count as its second and open the
        // settings guide.
        PermissionRequest::resetForTests();
        core::AppToast::resetForTests();
    }
    ~PermissionRequestTest() override
    {
        PermissionService::setInstance(nullptr);
        PermissionRequest::resetForTests();
        core::AppToast::resetForTests();
    }

    // Runs the whole flow to its end, dialogs included, because the scripted dialogs answer
    // without waiting for input.
    bool microphone() { return movra::test::await(requestMicrophonePermission(page.get())); }
    bool camera() { return movra::test::await(requestCameraPermission(page.get())); }

    // Shared with PermissionService, so the fields a test changes here are the ones the flow
    // reads.
    std::shared_ptr<picker_fakes::FakePermissionService> service = std::make_shared<picker_fakes::FakePermissionService>();
    picker_fakes::ScriptedDialogs dialogs;
    // Held by pointer so that a test can destroy the page while a dialog is open.
    std::unique_ptr<QObject> page = std::make_unique<QObject>();
};

TEST_F(PermissionRequestTest, TheDesktopGrantsAtOnce)
{
    // Takes the fake away. With no service installed the flow grants both permissions without a
    // dialog.
    PermissionService::setInstance(nullptr);
    EXPECT_TRUE(microphone());
    EXPECT_TRUE(camera());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(PermissionRequestTest, ExplainsThenRequests)
{
    struct Case
    {
        const char *name;
        bool useCamera;
        std::optional<QVariant> explanationAnswer;
        Status requestAnswer;
        bool expected;
        int requests;
        QString title;
        QString message;
    };
    // In the last row the system would grant, yet the result is false with 0 requests: a closed
    // explanation must stop the flow before the system is asked. Its empty message skips the text
    // check below.
    const Case cases[] = {
        {"microphone granted", false, true, Status::granted, true, 1, "使用麦克风", "麦克风用于录制您的发音并进行评测。"},
        {"camera granted", true, true, Status::granted, true, 1, "使用相机", "相机用于拍摄头像或拍照导入单词教材。"},
        // The dialog has no cancel and no other way to close; nothing still means no.
        {"explanation closed", false, std::nullopt, Status::granted, false, 0, "使用麦克风", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The fake's request() leaves granted true after the first row, so it is cleared to make
        // the next row start as not yet granted.
        service->granted = false;
        service->requests = 0;
        // Assigning replaces the queue, so an answer that an earlier row did not use cannot reach
        // this one.
        service->requestAnswers = {c.requestAnswer};
        dialogs.shown.clear();
        dialogs.answer(c.explanationAnswer);
        EXPECT_EQ(c.useCamera ? camera() : microphone(), c.expected);
        EXPECT_EQ(service->requests, c.requests);
        // Fatal on purpose: front() on an empty list would be undefined behaviour.
        ASSERT_EQ(dialogs.shown.size(), 1u);
        const picker_fakes::ShownDialog &shown = dialogs.shown.front();
        EXPECT_EQ(shown.source, ConfirmPopupDialog::viewUrl());
        EXPECT_EQ(shown.title(), c.title);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(shown.properties.value("message").toString(), c.message);
        }
        EXPECT_FALSE(shown.properties.value("showCancel").toBool());
        EXPECT_EQ(shown.properties.value("confirmLabel").toString(), QStringLiteral("继续"));
        EXPECT_FALSE(shown.options.barrierDismissible);
        EXPECT_FALSE(shown.options.canPop);
    }
}

TEST_F(PermissionRequestTest, ASecondRefusalInOneRunLeadsToTheSettings)
{
    // One denial for each of the two microphone() calls below. The fake's status stays at its
    // default, denied, so both runs begin with the explanation.
    service->requestAnswers = {Status::denied, Status::denied};
    dialogs.answer(true);
    EXPECT_FALSE(microphone());
    // The first refusal ends in a toast and is remembered, for the microphone alone.
    EXPECT_EQ(picker_fakes::pendingToasts(), QStringList{"请允许麦克风权限后再录音"});
    EXPECT_TRUE(PermissionRequest::wasDeniedOnce(AppPermission::microphone));
    EXPECT_FALSE(PermissionRequest::wasDeniedOnce(AppPermission::camera));

    dialogs.answer(true);  // the explanation
    dialogs.answer(false); // the settings guide
    EXPECT_FALSE(microphone());
    // The titles cover both runs: one explanation from the first, then an explanation and the
    // guide from the second.
    EXPECT_EQ(dialogs.titles(), (QStringList{"使用麦克风", "使用麦克风", "麦克风权限被禁用"}));
    const picker_fakes::ShownDialog &guide = dialogs.shown.back();
    EXPECT_EQ(guide.properties.value("message").toString(), QStringLiteral("麦克风权限已被禁用，请在系统设置中开启。"));
    EXPECT_EQ(guide.properties.value("confirmLabel").toString(), QStringLiteral("去设置"));
    EXPECT_EQ(guide.properties.value("cancelLabel").toString(), QStringLiteral("取消"));
    EXPECT_TRUE(guide.options.barrierDismissible);
    // Still the one toast from the first run; the second refusal shows the guide in its place.
    EXPECT_EQ(picker_fakes::pendingToasts().size(), 1);
    EXPECT_EQ(service->settingsOpened, 0);
}

TEST_F(PermissionRequestTest, RefusedForGoodGoesStraightToTheSettings)
{
    struct Case
    {
        const char *name;
        Status status;
        std::optional<QVariant> guideAnswer;
        std::optional<bool> grantedAfterSettings;
        bool expected;
        int settingsOpened;
    };
    // The last two rows would be granted by the settings, yet expect false: the guide was not
    // confirmed, so the settings are not opened and that grant is not applied.
    const Case cases[] = {
        {"granted in the settings", Status::permanentlyDenied, true, true, true, 1},
        {"still refused in the settings", Status::restricted, true, false, false, 1},
        {"guide cancelled", Status::permanentlyDenied, false, true, false, 0},
        {"guide closed", Status::permanentlyDenied, std::nullopt, true, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service->granted = false;
        service->current = c.status;
        // Takes effect when the fake's openAppSettings() runs, which is how a change made by the
        // user in the settings is played out.
        service->grantedAfterSettings = c.grantedAfterSettings;
        service->settingsOpened = 0;
        dialogs.shown.clear();
        dialogs.answer(c.guideAnswer);
        EXPECT_EQ(camera(), c.expected);
        // A single title shows that the explanation is skipped when the status already rules out a
        // request.
        EXPECT_EQ(dialogs.titles(), QStringList{"相机权限被禁用"});
        EXPECT_EQ(service->requests, 0);
        EXPECT_EQ(service->settingsOpened, c.settingsOpened);
    }
}

TEST_F(PermissionRequestTest, ARequestAnsweredForGoodGoesToTheSettings)
{
    // The status is still denied, so the explanation comes first. The request then answers
    // permanentlyDenied, which leads to the guide at the first refusal, and the grant made in the
    // settings turns the result to true.
    service->requestAnswers = {Status::permanentlyDenied};
    service->grantedAfterSettings = true;
    dialogs.answer(true);
    dialogs.answer(true);
    EXPECT_TRUE(camera());
    EXPECT_EQ(dialogs.titles(), (QStringList{"使用相机", "相机权限被禁用"}));
    EXPECT_TRUE(picker_fakes::pendingToasts().isEmpty());
}

TEST_F(PermissionRequestTest, APageClosedDuringADialogEndsTheFlowSilently)
{
    // Runs inside the dialog presenter, before the answer goes back to the flow, so the flow
    // resumes with its page already gone.
    const auto closePage = [this] { page.reset(); };
    struct Case
    {
        const char *name;
        Status status;
    };
    const Case cases[] = {
        {"during the explanation", Status::denied},
        {"during the settings guide", Status::permanentlyDenied},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The step destroys the page, so each row needs a new one.
        page = std::make_unique<QObject>();
        service->current = c.status;
        service->requests = 0;
        service->settingsOpened = 0;
        // The answer is a yes, so the closed page is the one thing that can keep the flow from
        // requesting or opening the settings.
        dialogs.answer(true, closePage);
        // Becomes null when the page is destroyed, where a raw pointer would dangle.
        QPointer<QObject> watched = page.get();
        EXPECT_FALSE(movra::test::await(requestMicrophonePermission(watched)));
        EXPECT_EQ(service->requests, 0);
        EXPECT_EQ(service->settingsOpened, 0);
        EXPECT_TRUE(picker_fakes::pendingToasts().isEmpty());
    }
}

} // namespace
} // namespace movra::shared
