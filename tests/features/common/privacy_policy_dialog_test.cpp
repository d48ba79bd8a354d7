/*
 * Plays the privacy consent flow without a real window, through a host that holds the current
 * dialog. Each test shows the dialog, triggers its actions directly and watches the host, while a
 * signal gate holds the agree callback open so the state in between can be checked. Refusing swaps
 * the first dialog for a second confirmation that carries the same callback. Exits and callback
 * errors are routed into counters on the fixture, and agreement links go through a fake browser
 * channel whose failures show up as toasts.
 */
#include "features/common/privacy_dialog_host.h"
#include "features/common/privacy_policy_dialog.h"

#include "core/toast/app_toast.h"
#include "core/web/external_url_launcher.h"
#include "platform/channels/local_messenger.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>
#include <qcoro/qcorosignal.h>

#include <stdexcept>

namespace movra::features::common {
namespace {

// Lets a test decide when the agree callback finishes.
class Gate : public QObject
{
    Q_OBJECT
signals:
    void opened();
};

class PrivacyPolicyDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pending toasts are shared by the whole process, so leftovers of another test would
        // upset the toast counts here.
        core::AppToast::resetForTests();
        // Counting replaces the real exit, which lets a test go on after exitApp() and inspect the
        // dialog.
        host_.setExitHandler([this] { ++exits_; });
        host_.setErrorSink([this](std::exception_ptr) { ++errors_; });
    }

    PrivacyPolicyDialog::AgreeCallback agreeAfterGate()
    {
        // The coroutine is a static function taking the fixture as a parameter, since parameters
        // are copied into the coroutine frame. Were the lambda itself the coroutine, its captured
        // this would be reached through the closure, which may be gone by the time the gate opens.
        return [this]() -> QCoro::Task<void> { return waitForGate(this); };
    }
    static QCoro::Task<void> waitForGate(PrivacyPolicyDialogTest *test)
    {
        // Counted before the first suspension, so agreed_ is already up when accept() returns.
        ++test->agreed_;
        co_await qCoro(&test->gate_, &Gate::opened);
        // Read after the gate opens, so the failure arrives asynchronously and not out of the
        // accept() call itself.
        if (test->agreeFails_)
            throw std::runtime_error("start failed");
    }

    PrivacyPolicyDialog *shown() const { return host_.dialog(); }

    PrivacyDialogHost host_;
    Gate gate_;
    int agreed_ = 0;
    int exits_ = 0;
    int errors_ = 0;
    bool agreeFails_ = false;
};

TEST_F(PrivacyPolicyDialogTest, AcceptRunsTheCallbackOnceAndClosesAfterIt)
{
    bool closed = false;
    // The lambda is a coroutine that uses its captures after resuming, so the closure is kept in a
    // named local that outlives the wait.
    auto run = [&]() -> QCoro::Task<void> {
        co_await PrivacyPolicyDialog::show(host_, agreeAfterGate());
        closed = true;
    };
    // Not awaited: the task starts at once and runs until show() suspends, so the dialog exists on
    // the next line.
    run();
    ASSERT_NE(shown(), nullptr);
    EXPECT_FALSE(shown()->secondConfirm());

    shown()->accept();
    // The second call lands while the first is still waiting at the gate and must not start the
    // callback again.
    shown()->accept();
    EXPECT_TRUE(shown()->accepting());
    EXPECT_EQ(agreed_, 1);
    EXPECT_FALSE(closed);

    emit gate_.opened();
    EXPECT_TRUE(test::runUntil([&] { return closed; }));
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(errors_, 0);
}

TEST_F(PrivacyPolicyDialogTest, RefusalLeadsToTheSecondConfirmationWithExitOrAgree)
{
    bool firstClosed = false;
    auto run = [&]() -> QCoro::Task<void> {
        co_await PrivacyPolicyDialog::show(host_, agreeAfterGate());
        firstClosed = true;
    };
    run();
    shown()->refuse();
    // Refusing completes the first show(), yet the host still has a dialog afterwards: the second
    // confirmation.
    EXPECT_TRUE(test::runUntil([&] { return firstClosed; }));
    ASSERT_NE(shown(), nullptr);
    EXPECT_TRUE(shown()->secondConfirm());

    shown()->exitApp();
    EXPECT_EQ(exits_, 1);
    // The exit handler only counts here, so the dialog is expected to remain and can still be
    // accepted.
    EXPECT_NE(shown(), nullptr);
    EXPECT_EQ(agreed_, 0);

    // "同意并继续" runs the same callback.
    shown()->accept();
    EXPECT_EQ(agreed_, 1);
    emit gate_.opened();
    EXPECT_TRUE(test::runUntil([&] { return shown() == nullptr; }));
}

TEST_F(PrivacyPolicyDialogTest, AFailingCallbackClosesTheDialogAndReachesTheErrorSink)
{
    agreeFails_ = true;
    // The task is dropped on purpose; the callback's exception is expected in the host's error
    // sink, not at the caller of show().
    PrivacyPolicyDialog::show(host_, agreeAfterGate());
    shown()->accept();
    emit gate_.opened();
    EXPECT_TRUE(test::runUntil([&] { return errors_ == 1; }));
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(PrivacyPolicyDialogTest, AgreementLinksGoToTheBrowserAndAFailureToasts)
{
    platform::LocalMessenger messenger;
    core::ExternalUrlLauncher::setMessenger(&messenger);
    QStringList launched;
    // The handler captures this by reference, so assigning a new value later changes the reply to
    // the next link.
    platform::MethodResponse answer = platform::MethodResponse::success(true);
    messenger.setHandler(
        core::ExternalUrlLauncher::kChannel,
        [&](const platform::MethodCall &call, platform::MethodReply reply) {
            launched.push_back(QString::fromStdString(call.arguments.value("url", std::string())));
            reply.send(answer);
        },
        this);
    PrivacyPolicyDialog::show(host_, agreeAfterGate());

    shown()->openAgreement(1);
    shown()->openAgreement(2);
    ASSERT_TRUE(test::runUntil([&] { return launched.size() == 2; }));
    EXPECT_TRUE(launched[0].endsWith(QStringLiteral("/h5/userAgreement.html")));
    EXPECT_TRUE(launched[1].endsWith(QStringLiteral("/h5/privacyAgreement.html")));
    EXPECT_TRUE(launched[1].startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(core::AppToast::pending().isEmpty());

    const auto expectToast = [] {
        const auto toasts = core::AppToast::pending();
        return toasts.size() == 1 && toasts[0].message == QStringLiteral("无法打开协议，请稍后重试");
    };
    // A successful reply carrying false means the browser did not open; it must toast just like
    // the channel error tried below.
    answer = platform::MethodResponse::success(false);
    shown()->openAgreement(2);
    EXPECT_TRUE(test::runUntil(expectToast));

    // expectToast wants exactly one pending toast, so the first one is cleared before the second
    // failure.
    core::AppToast::resetForTests();
    answer = platform::MethodResponse::failure("launch-failed");
    shown()->openAgreement(1);
    EXPECT_TRUE(test::runUntil(expectToast));
    // The dialog stays in every case.
    EXPECT_NE(shown(), nullptr);
    // The launcher keeps a static pointer to the local messenger, which must be cleared before
    // that messenger is destroyed.
    core::ExternalUrlLauncher::setMessenger(nullptr);
}

} // namespace
} // namespace movra::features::common

#include "privacy_policy_dialog_test.moc"
