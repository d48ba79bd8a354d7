/*
 * Drives the notice dialogs as a user would: a test starts the dialog's show call as a task, waits
 * until the dialog is open, clicks or types into its named parts and then checks the task's
 * result, the toasts and the item properties. TestGate holds a callback half-way, so that the busy
 * state can be examined before the work ends. Toasts and the share override are static state that
 * outlives a test, which is why the fixture resets them. TestGate is a Q_OBJECT class inside a
 * .cpp file, so the .moc include at the end has to stay.
 */
#include "sentence_views_fixture.h"

#include "shared/widgets/dialogs/ai_use_tips_dialog.h"
#include "shared/widgets/dialogs/app_text_input_dialog.h"
#include "shared/widgets/dialogs/app_update_dialog.h"
#include "shared/widgets/dialogs/contact_service_popup.h"
#include "shared/widgets/dialogs/pdf_url_modal.h"
#include "shared/widgets/dialogs/spoken_ai_tips_dialog.h"

#include "core/network/api/api_providers.h"
#include "core/network/response_base.h"
#include "tests/support/scripted_api_client.h"
#include "core/theme/app_gradients.h"
#include "tests/shared/widgets/screenshot_dir.h"
#include "core/network/response_error.h"
#include "core/toast/app_toast.h"
#include "platform/state/container.h"
#include "platform/state/provider.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJSValue>
#include <qcoro/qcorosignal.h>

#include <stdexcept>

namespace movra::shared {
namespace {

// A switch the test opens; awaiting it holds a task until then.
class TestGate : public QObject
{
    Q_OBJECT

public:
    // Stays true once set, so the gate opens once and later waits pass straight through.
    bool isOpen = false;
    void open()
    {
        // The flag is set before the signal, so a task that resumes during the emit and waits
        // again finds the gate open.
        isOpen = true;
        emit opened();
    }
    QCoro::Task<void> wait()
    {
        // A signal is not remembered. Without this check a task that starts waiting after open()
        // would never resume.
        if (!isOpen)
            co_await qCoro(this, &TestGate::opened);
    }

signals:
    void opened();
};

class NoticeDialogsTest : public test::WidgetWindow
{
protected:
    void SetUp() override
    {
        WidgetWindow::SetUp();
        // Toasts left over from elsewhere would break the tests, since they compare the whole list
        // of messages.
        core::AppToast::resetForTests();
    }
    void TearDown() override
    {
        core::AppToast::resetForTests();
        // Clears the override, so a test that forces sharing on does not change what the next one
        // sees. The copy test expects the share button to be hidden.
        PdfUrlModal::setShareSupportedForTests(std::nullopt);
        WidgetWindow::TearDown();
    }
    // The messages keep the order of the pending list. Comparing the full list catches an unwanted
    // toast as well as a missing one.
    QStringList toasts() const
    {
        QStringList messages;
        for (const core::ToastRequest &request : core::AppToast::pending())
            messages << request.message;
        return messages;
    }
    // Searches the dialog that is open at the moment of the call, so waitOpen has to succeed
    // first. A pointer taken from an earlier dialog must not be reused for the next one.
    QQuickItem *part(const QString &name) { return WidgetWindow::find(test::openDialog(), name); }
    bool waitOpen() { return test::runUntil([] { return test::openDialog() != nullptr; }); }
    // Tests that open several dialogs in turn need this between them. Otherwise the next waitOpen
    // could be satisfied by the old dialog.
    bool waitClosed() { return test::runUntil([] { return test::openDialog() == nullptr; }); }
    void type(const QString &text)
    {
        QQuickItem *field = part(QStringLiteral("textInputField"));
        // A failed assertion leaves only this helper. The test itself goes on with nothing typed.
        ASSERT_NE(field, nullptr);
        // Key clicks are sent to the window, which passes them to the focused item.
        field->forceActiveFocus();
        for (const QChar c : text)
            QTest::keyClick(&window, c.toLatin1() ? c.toLatin1() : 'x');
        test::processPending();
    }
};

// No check and no length limit are given here, so tests with these options see the defaults. The
// case with eleven letters shows a default limit of ten.
AppTextInputDialog::Options textInputOptions()
{
    return {.title = QStringLiteral("新增单元"), .emptyMessage = QStringLiteral("请先输入单元标题")};
}

TEST_F(NoticeDialogsTest, TextInputRefusesBlanksAndGivesTheTextAsTyped)
{
    struct Case
    {
        const char *name;
        QString typed;
        std::optional<QString> result; // none: stays open with the toast
    };
    const std::vector<Case> cases{
        {"only blanks", QStringLiteral("   "), std::nullopt},
        {"blanks around a name are kept", QStringLiteral("  Unit 1  "), QStringLiteral("  Unit 1  ")},
        {"an eleventh character cannot be typed", QStringLiteral("abcdefghijk"), QStringLiteral("abcdefghij")},
    };
    for (const Case &c : cases) {
        // SetUp runs once for the whole test, not once per case, so a toast from the case before
        // has to be cleared here.
        core::AppToast::resetForTests();
        auto shown = test::startTask(AppTextInputDialog::show(textInputOptions()));
        ASSERT_TRUE(waitOpen());
        EXPECT_EQ(part(QStringLiteral("textInputTitle"))->property("text").toString(), "新增单元");
        type(c.typed);
        click(part(QStringLiteral("textInputConfirm")));
        if (c.result) {
            EXPECT_EQ(shown.result(), c.result) << c.name;
        } else {
            // A refused text leaves the task unfinished and shows the caller's own empty message.
            EXPECT_EQ(toasts(), QStringList{"请先输入单元标题"}) << c.name;
            EXPECT_FALSE(shown.done());
            // A point near the window's corner, meant to hit the area around the dialog.
            clickAt(QPointF(5, 5));
            EXPECT_FALSE(shown.done()) << "a tap outside does not close it";
            click(part(QStringLiteral("textInputClose")));
            // Closing yields no value, which lets the caller tell it from a confirmed text.
            EXPECT_EQ(shown.result(), std::nullopt);
        }
        ASSERT_TRUE(waitClosed());
    }
}

TEST_F(NoticeDialogsTest, TextInputCheckKeepsTheDialogUntilItAgrees)
{
    // The gate, the counter and the answer are declared before the task, so they outlive it. The
    // check below uses them by reference.
    TestGate gate;
    int checks = 0;
    bool answer = false;
    AppTextInputDialog::Options options = textInputOptions();
    options.onConfirm = [&](QString) -> QCoro::Task<bool> {
        // Counted before the wait, so a second call would show even while the first is still held
        // at the gate.
        ++checks;
        co_await gate.wait();
        // The answer is read after the gate opens, so the test can set it until then.
        co_return answer;
    };
    auto shown = test::startTask(AppTextInputDialog::show(options));
    ASSERT_TRUE(waitOpen());
    type(QStringLiteral("ab"));
    // Kept because the submitting flag is read again after the check. The pointer stays valid as
    // long as the dialog is open, which the false answer ensures.
    QQuickItem *view = test::openDialog();
    click(part(QStringLiteral("textInputConfirm")));
    EXPECT_TRUE(view->property("submitting").toBool());
    EXPECT_TRUE(part(QStringLiteral("textInputField"))->property("readOnly").toBool());
    click(part(QStringLiteral("textInputConfirm")));
    EXPECT_EQ(checks, 1) << "confirms while checking do nothing";

    gate.open();
    EXPECT_TRUE(test::runUntil([&] { return !view->property("submitting").toBool(); }));
    EXPECT_FALSE(shown.done()) << "a false check keeps it open";

    // The gate is already open, so this second check runs through without waiting. It agrees, and
    // the dialog ends with the typed text.
    answer = true;
    click(part(QStringLiteral("textInputConfirm")));
    EXPECT_EQ(shown.result(), QStringLiteral("ab"));
    EXPECT_EQ(checks, 2);
}

TEST_F(NoticeDialogsTest, PdfModalCopiesAndClosesAndAnEmptyAddressDoesNothing)
{
    // Neither a share callback nor an address is given. Copy must then leave the dialog open and
    // show no toast, so the close button is what ends it.
    auto empty = test::startTask(PdfUrlModal::show({}, QString()));
    ASSERT_TRUE(waitOpen());
    EXPECT_FALSE(part(QStringLiteral("pdfShare"))->isVisible()) << "no share on the desktop";
    click(part(QStringLiteral("pdfCopy")));
    EXPECT_FALSE(empty.done());
    EXPECT_TRUE(toasts().isEmpty());
    click(part(QStringLiteral("pdfClose")));
    empty.result();
    ASSERT_TRUE(waitClosed());

    const QString address = QStringLiteral("https://files.example.invalid/words.pdf");
    auto copied = test::startTask(PdfUrlModal::show({}, address));
    ASSERT_TRUE(waitOpen());
    click(part(QStringLiteral("pdfCopy")));
    // No close click comes before this: a successful copy ends the modal by itself.
    copied.result();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), address);
    EXPECT_EQ(toasts(), QStringList{"已复制"});
}

TEST_F(NoticeDialogsTest, PdfModalTitleTakesTheThemesTitleGradient)
{
    auto shown = test::startTask(PdfUrlModal::show({}, QStringLiteral("https://files.example.invalid/a.pdf")));
    ASSERT_TRUE(waitOpen());
    QQuickItem *title = part(QStringLiteral("pdfTitle"));
    ASSERT_NE(title, nullptr);
    const QVariant gradient = title->property("gradient");
    // The type is checked first because value() returns a default gradient when the variant holds
    // something that cannot be converted, and the comparison would then report a misleading
    // difference.
    ASSERT_EQ(gradient.metaType(), QMetaType::fromType<core::AppLinearGradient>());
    EXPECT_EQ(gradient.value<core::AppLinearGradient>(), core::AppGradients::light().titleGradient);
    EXPECT_GT(title->height(), 0);
    // Taken before the close click, while the modal is still showing.
    test::saveScreenshot(window, "pdf-modal");
    click(part(QStringLiteral("pdfClose")));
    shown.result();
}

TEST_F(NoticeDialogsTest, PdfShareRunsOnceAtATimeAndTellsFailures)
{
    // The button is hidden on the desktop, so support has to be forced on for it to be clickable.
    // TearDown takes the override back.
    PdfUrlModal::setShareSupportedForTests(true);
    struct Case
    {
        const char *name;
        std::function<void()> fail; // throws, or does nothing for success
        QStringList toasts;
    };
    const std::vector<Case> cases{
        {"success", [] {}, {}},
        {"a failed envelope shows its message", [] {
             // A ResponseError carries text meant for the user, which is expected word for word.
             // The runtime_error's "disk" must not appear, and a general message takes its place.
             core::ResponseBase envelope;
             envelope.code = -1;
             envelope.msg = QStringLiteral("请安装微信");
             throw core::ResponseError(envelope);
         },
         {"请安装微信"}},
        {"anything else", [] { throw std::runtime_error("disk"); }, {"暂时无法打开微信，请稍后重试"}},
    };
    for (const Case &c : cases) {
        core::AppToast::resetForTests();
        TestGate gate;
        int shares = 0;
        auto shown = test::startTask(PdfUrlModal::show(
            [&]() -> QCoro::Task<void> {
                ++shares;
                // Holds the share open, so that the second click arrives while the first is still
                // running.
                co_await gate.wait();
                // Thrown inside the coroutine, the error is kept in the task and rethrown where
                // the modal awaits it.
                c.fail();
            },
            QStringLiteral("https://files.example.invalid/a.pdf")));
        ASSERT_TRUE(waitOpen());
        QQuickItem *share = part(QStringLiteral("pdfShare"));
        ASSERT_TRUE(share->isVisible());
        click(share);
        click(share);
        EXPECT_EQ(shares, 1) << c.name;
        // While a share runs, the button's label is the visible sign of it. The usual label coming
        // back is used below to tell that the share has ended.
        EXPECT_EQ(share->property("text").toString(), "正在准备文件…");
        gate.open();
        EXPECT_TRUE(test::runUntil([&] { return share->property("text").toString() == "分享文件到微信"; })) << c.name;
        // For the success case the expected list is empty, so a share that worked must stay
        // silent.
        EXPECT_EQ(toasts(), c.toasts) << c.name;
        EXPECT_FALSE(shown.done()) << "the modal stays open after a share";
        click(part(QStringLiteral("pdfClose")));
        shown.result();
        ASSERT_TRUE(waitClosed());
    }
}

TEST_F(NoticeDialogsTest, ContactPopupDefaults)
{
    auto shown = test::startTask(ContactServicePopup::show());
    ASSERT_TRUE(waitOpen());
    EXPECT_EQ(part(QStringLiteral("contactTitle"))->property("text").toString(), "微信扫码添加答疑老师");
    // With no arguments there is no code to show, so the text stands in for the picture. The two
    // must not be visible together.
    EXPECT_TRUE(part(QStringLiteral("contactEmptyQr"))->isVisible());
    EXPECT_EQ(part(QStringLiteral("contactEmptyQr"))->property("text").toString(), "客户端未安装微信");
    EXPECT_FALSE(part(QStringLiteral("contactQr"))->isVisible());
    click(part(QStringLiteral("contactConfirm")));
    shown.result();
}

// Gives its data at once, without a loading phase. The text is only whitespace, so a view that
// looked just for an empty string would show it as data.
const platform::Provider<platform::AsyncValue<QString>> testTipsProvider{
    [](platform::Ref &) { return platform::AsyncValue<QString>::data(QStringLiteral(" \n\t ")); },
    {.name = "testTipsProvider"}};

TEST_F(NoticeDialogsTest, BlankTipsCountAsEmpty)
{
    // Declared before the dialog's task, so the container is still there when the task is
    // destroyed.
    platform::Container scope;
    auto shown = test::startTask(AiUseTipsDialog::show(scope, testTipsProvider, {}));
    ASSERT_TRUE(waitOpen());
    QQuickItem *content = part(QStringLiteral("tipsContent"));
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(test::runUntil([&] { return content->property("shownState").toString() == "empty"; }))
        << content->property("shownState").toString().toStdString();
    click(part(QStringLiteral("tipsConfirm")));
    shown.result();
}

TEST_F(NoticeDialogsTest, TheSpokenTipsAreTheTextDataRestrictedWithARetry)
{
    test::ScriptedClient api;
    // Replaces the HTTP client for the whole container, so every request made through that
    // provider is answered from the scripted replies.
    platform::Container scope{{.overrides = {core::apiHttpClientProvider.overrideWithValue(api.client)}}};
    const struct
    {
        const char *name;
        platform::Json reply;
        // A present value says only that the load succeeds. Its text is not compared; the checks
        // below depend on the type of the reply's data.
        std::optional<QString> tips; // none: the load fails
    } cases[] = {
        {"a text", {{"code", 200}, {"msg", "ok"}, {"data", "<p>Say <b>hi</b></p><script>x()</script>"}}, QString()},
        {"a number", {{"code", 200}, {"msg", "ok"}, {"data", 123}}, QString()},
        {"no data", {{"code", 200}, {"msg", "ok"}}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        api.api->replies = {c.reply};
        // Drops the value loaded for the case before, so that the new reply is really asked for.
        scope.invalidate(aiUseTipsProvider);
        // The subscription is held until the end of the iteration, so the provider has a listener
        // while its state is polled.
        const auto watching = scope.listen(aiUseTipsProvider, [](const auto &) {});
        ASSERT_TRUE(test::runUntil([&] { return !scope.read(aiUseTipsProvider).isLoading(); }));
        const auto value = scope.read(aiUseTipsProvider);
        EXPECT_EQ(api.last().path, QStringLiteral("scene/getAiInfo"));
        if (!c.tips) {
            EXPECT_TRUE(value.hasError());
            continue;
        }
        ASSERT_TRUE(value.hasValue());
        const QString tips = value.value();
        // For the text, "hi" must survive and the script element must be gone. A number is not an
        // error but counts as an empty text, while missing data fails the load.
        if (c.reply["data"].is_string()) {
            EXPECT_TRUE(tips.contains(QStringLiteral("hi")));
            EXPECT_FALSE(tips.contains(QStringLiteral("script")));
        } else {
            EXPECT_TRUE(tips.isEmpty());
        }
    }

    // The dialog: its title and the error view's retry that asks again.
    api.api->replies = {platform::Json{{"code", 200}, {"msg", "ok"}}};
    auto shown = test::startTask(SpokenAiTipsDialog::show(scope));
    ASSERT_TRUE(waitOpen());
    EXPECT_EQ(part(QStringLiteral("tipsTitle"))->property("text").toString(), QStringLiteral("用户使用功能提示"));
    QQuickItem *content = part(QStringLiteral("tipsContent"));
    ASSERT_TRUE(test::runUntil([&] { return content->property("shownState").toString() == "error"; }));
    // Counted after the first load has failed, so the difference below is what the retry alone has
    // sent.
    const std::size_t asked = api.api->requests.size();
    api.api->replies = {platform::Json{{"code", 200}, {"msg", "ok"}, {"data", "<p>Tap to talk</p>"}}};
    // Calls the JavaScript function that the error view holds as its retry action. The good reply
    // has to be in place before this.
    content->property("retryAction").value<QJSValue>().call();
    ASSERT_TRUE(test::runUntil([&] { return content->property("shownState").toString() == "data"; }));
    EXPECT_EQ(api.api->requests.size(), asked + 1);
    click(part(QStringLiteral("tipsConfirm")));
    shown.result();
}

// The update state a fake controller reports.
struct FakeUpdate
{
    core::AppUpdateState state;
    // Must be set before an update starts, because updateNow dereferences it.
    TestGate *gate = nullptr;
    bool succeeds = true;
    int runs = 0;
    // Set once the model exists. The model is built from source(), so neither can be complete
    // first; the callbacks reach this field through the struct when they run.
    AppUpdateDialogModel *model = nullptr;

    // The callbacks capture this struct's address, so it must stay where it is and outlive the
    // model that uses them.
    AppUpdateDialogModel::Source source()
    {
        return {.state = [this]() -> std::optional<core::AppUpdateState> { return state; },
                .updateNow = [this]() -> QCoro::Task<bool> {
                    // A call during a running update ends with false and is not counted, so runs
                    // holds only the updates that really started.
                    if (state.installing)
                        co_return false;
                    ++runs;
                    // The state changes before the notification, so a listener that reads it at
                    // once sees the new value.
                    state.installing = true;
                    model->stateChanged();
                    co_await gate->wait();
                    state.installing = false;
                    // The error is stored before the one notification that also reports the end of
                    // the run, so no state of "ended without a result" is announced in between.
                    if (!succeeds)
                        state.errorMessage = QStringLiteral("更新失败，请重试");
                    model->stateChanged();
                    co_return succeeds;
                }};
    }
};

TEST_F(NoticeDialogsTest, UpdateDialogForcedAndOptional)
{
    struct Case
    {
        const char *name;
        // 1 makes the update forced, with no visible cancel button. The cases use 0 for an
        // optional one.
        qint64 appSwitch;
        // Back is pressed before the update.
        bool back;
        bool succeeds;
        // Whether the dialog is gone once the update has ended (back
        // closes an optional dialog before any update).
        bool closesAfter;
    };
    const std::vector<Case> cases{
        {"forced: back does nothing, stays open after success", 1, true, true, false},
        {"optional: back closes it", 0, true, true, true},
        {"optional: closes after success", 0, false, true, true},
        {"optional, failed: the error replaces the message", 0, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestGate gate;
        FakeUpdate update{.gate = &gate, .succeeds = c.succeeds};
        core::AppUpdateBean offer;
        offer.appSwitch = c.appSwitch;
        offer.updateMsg = QStringLiteral("新版本 2.0");
        AppUpdateDialogModel model(offer, update.source());
        // The fake calls the model when an update starts, so this has to come before the first
        // click on confirm.
        update.model = &model;
        auto shown = test::startTask(AppDialogs::show(AppUpdateDialog::viewUrl(),
                                                      {{QStringLiteral("model"), QVariant::fromValue<QObject *>(&model)}},
                                                      {.barrierDismissible = false, .canPop = false}));
        ASSERT_TRUE(waitOpen());
        QQuickItem *cancel = part(QStringLiteral("confirmPopupCancel"));
        EXPECT_EQ(cancel->isVisible(), c.appSwitch != 1);
        if (c.back) {
            press(Qt::Key_Escape);
            test::processPending();
            // Escape ends the optional dialog and leaves the forced one open, although both are
            // shown with the same options.
            EXPECT_EQ(shown.done(), c.appSwitch != 1);
        }

        if (!shown.done()) {
            EXPECT_EQ(model.message(), "新版本 2.0");
            click(part(QStringLiteral("confirmPopupConfirm")));
            EXPECT_TRUE(model.running());
            EXPECT_EQ(model.confirmLabel(), "更新中…");
            click(part(QStringLiteral("confirmPopupConfirm")));
            // The gate is still shut here, so the first run cannot have ended before the second
            // click.
            EXPECT_EQ(update.runs, 1) << "a second run is refused";
            gate.open();
            EXPECT_TRUE(test::runUntil([&] { return !model.running(); }));
            // When the dialog is to stay open, this condition holds at once and proves little. The
            // pending events are therefore processed and the state is checked again below.
            EXPECT_TRUE(test::runUntil([&] { return shown.done() == c.closesAfter; }));
            test::processPending();
            EXPECT_EQ(shown.done(), c.closesAfter);
            // A failure puts the error in place of the offer's text; after a success the offer's
            // text is unchanged.
            EXPECT_EQ(model.message(), c.succeeds ? "新版本 2.0" : "更新失败，请重试");
        } else {
            EXPECT_EQ(update.runs, 0);
        }
        // Besides the forced dialog, the optional one whose update failed is still open here. Its
        // task has to end before the model, a local of this loop, goes away.
        if (!shown.done()) {
            // Only a test takes a forced dialog away.
            for (QQuickItem *item : AppDialogs::openItems())
                QMetaObject::invokeMethod(qvariant_cast<QObject *>(item->property("dialogHandle")), "dismiss");
        }
        shown.result();
        ASSERT_TRUE(waitClosed());
    }
}

} // namespace
} // namespace movra::shared

#include "notice_dialogs_test.moc"
