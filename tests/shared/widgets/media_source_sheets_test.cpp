/*
 * Opens the source sheets and the microphone permission dialogs in a window and answers them by
 * clicks and signals. A request runs as a coroutine started without being awaited: it writes its
 * result to a shared Outcome while the test finds the popup, acts on it and runs the event loop
 * until done is set. Two of the tests go through three window sizes and save screenshots on the
 * way.
 */
#include "shared/widgets/pickers/media_source_sheets.h"
#include "shared/widgets/pickers/permission_request.h"

#include "tests/shared/widgets/picker_fakes.h"
#include "tests/shared/widgets/screenshot_dir.h"
#include "tests/shared/widgets/widget_window.h"

namespace movra::shared {
namespace {

// The done flag is separate from the value because an empty value is itself an answer, given when
// a sheet is dismissed.
template<typename T>
struct Outcome
{
    bool done = false;
    std::optional<T> value;
};

// Value is deduced from the task and T is named by the caller, so tasks of bool and of an optional
// source both fit. The shared pointer lives in the coroutine frame, which keeps the result valid
// if the test returns early.
template<typename T, typename Value>
QCoro::Task<void> watchPickerTask(QCoro::Task<Value> task, std::shared_ptr<Outcome<T>> out)
{
    out->value = co_await std::move(task);
    out->done = true;
}

class MediaSourceSheetsTest : public movra::test::WidgetWindow
{
protected:
    void SetUp() override
    {
        movra::test::WidgetWindow::SetUp();
        PermissionService::setInstance(permissions);
        PermissionRequest::resetForTests();
        core::AppToast::resetForTests();
    }
    void TearDown() override
    {
        PermissionService::setInstance(nullptr);
        PermissionRequest::resetForTests();
        core::AppToast::resetForTests();
        movra::test::WidgetWindow::TearDown();
    }

    void resizeTo(QSize size)
    {
        // Comes first because the next line chooses its design size by the current layout.
        core::syncWindowLayout(size);
        core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), size);
        window.resize(size);
        window.contentItem()->setSize(size);
        layer->setSize(size);
        movra::test::processPending();
    }

    // Returns with the sheet open and unanswered; events are processed once so that its items can
    // be found.
    auto openSheet(bool video, bool withCamera)
    {
        auto out = std::make_shared<Outcome<MediaSource>>();
        watchPickerTask<MediaSource>(video ? VideoSourceSheet::show(withCamera) : ImageSourceSheet::show(withCamera),
                                     out);
        movra::test::processPending();
        return out;
    }

    // The size goes into the name, as in video-source-sheet-400x800, so the three sizes do not
    // overwrite each other.
    void shoot(const char *name, QSize size)
    {
        movra::test::processPending();
        movra::test::saveScreenshot(window, QStringLiteral("%1-%2x%3").arg(name).arg(size.width()).arg(size.height())
                                         .toLatin1().constData());
    }

    std::shared_ptr<picker_fakes::FakePermissionService> permissions = std::make_shared<picker_fakes::FakePermissionService>();
};

const QSize kPickerSizes[] = {{400, 800}, {800, 1280}, {1280, 720}};

TEST_F(MediaSourceSheetsTest, TheSheetsAnswerTheChosenSource)
{
    struct Case
    {
        bool video;
        bool withCamera;
        const char *tap; // nullptr: beside the panel
        std::optional<MediaSource> expected;
        const char *title;
    };
    const Case cases[] = {
        {false, true, "mediaSourceCamera", MediaSource::camera, "选择图片"},
        {false, true, "mediaSourceLibrary", MediaSource::library, "选择图片"},
        {true, true, "mediaSourceCancel", std::nullopt, "选择视频"},
        {true, false, nullptr, std::nullopt, "选择视频"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tap ? c.tap : "barrier");
        auto out = openSheet(c.video, c.withCamera);
        ASSERT_FALSE(AppDialogs::openItems().isEmpty());
        QQuickItem *sheet = AppDialogs::openItems().last();
        QQuickItem *camera = find(sheet, QStringLiteral("mediaSourceCamera"));
        ASSERT_NE(camera, nullptr);
        // Without a camera the entry is still created and just hidden, which is why it can be
        // asserted to exist.
        EXPECT_EQ(camera->isVisible(), c.withCamera);
        auto *title = find(sheet, QStringLiteral("mediaSourceTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->property("text").toString(), QString::fromUtf8(c.title));
        // The entries' own signal: their taps are Qt's.
        if (c.tap)
            QMetaObject::invokeMethod(find(sheet, QString::fromLatin1(c.tap)), "chosen");
        else
            clickAt({window.width() / 2.0, 10});
        ASSERT_TRUE(movra::test::runUntil([&] { return out->done; }));
        EXPECT_EQ(out->value, c.expected);
        // The answer may come before the sheet has closed, and the next round takes the last open
        // item, so the list has to be empty first.
        ASSERT_TRUE(movra::test::runUntil([&] { return AppDialogs::openItems().isEmpty(); }));
    }
}

TEST_F(MediaSourceSheetsTest, SheetsAtTheThreeSizes)
{
    for (const QSize size : kPickerSizes) {
        resizeTo(size);
        for (const bool video : {false, true}) {
            auto out = openSheet(video, true);
            shoot(video ? "video-source-sheet" : "image-source-sheet", size);
            // A point near the top edge lies beside the panel, so the sheet closes without a
            // choice.
            clickAt({size.width() / 2.0, 10});
            ASSERT_TRUE(movra::test::runUntil([&] { return out->done; }));
            EXPECT_EQ(out->value, std::nullopt);
        }
        auto out = openSheet(false, false);
        shoot("image-source-sheet-no-camera", size);
        clickAt({size.width() / 2.0, 10});
        ASSERT_TRUE(movra::test::runUntil([&] { return out->done; }));
    }
}

// Only the very first refusal ends with a plain false; from the second request on, a refusal leads
// to the guide to the settings. That memory outlasts the rounds, as it is reset per test, so the
// first size asks twice and the other two once: four calls in all.
TEST_F(MediaSourceSheetsTest, ThePermissionDialogsAskAndGuide)
{
    permissions->requestAnswers = {PermissionStatus::denied, PermissionStatus::denied, PermissionStatus::denied,
                                   PermissionStatus::denied, PermissionStatus::denied, PermissionStatus::denied};
    bool first = true;
    for (const QSize size : kPickerSizes) {
        SCOPED_TRACE(size.width());
        resizeTo(size);
        auto out = std::make_shared<Outcome<bool>>();
        watchPickerTask<bool>(requestMicrophonePermission(window.contentItem()), out);
        movra::test::processPending();
        ASSERT_NE(find("confirmPopupDialog"), nullptr);
        EXPECT_EQ(find("confirmPopupTitle")->property("text").toString(), QStringLiteral("使用麦克风"));
        shoot("microphone-explanation", size);
        // Neither the barrier nor Esc closes the explanation.
        clickAt({5, 5});
        press(Qt::Key_Escape);
        ASSERT_NE(find("confirmPopupDialog"), nullptr);
        // With no cancel button shown, confirming is the one way on from the explanation.
        EXPECT_FALSE(find("confirmPopupCancel")->isVisible());
        click("confirmPopupConfirm");
        if (first) {
            ASSERT_TRUE(movra::test::runUntil([&] { return out->done; }));
            EXPECT_EQ(out->value, false);
            first = false;
            out = std::make_shared<Outcome<bool>>();
            watchPickerTask<bool>(requestMicrophonePermission(window.contentItem()), out);
            movra::test::processPending();
            click("confirmPopupConfirm");
        }
        // Both dialogs use the same object names, so the title has to be awaited to know that the
        // guide has replaced the explanation.
        ASSERT_TRUE(movra::test::runUntil([&] { return find("confirmPopupTitle") != nullptr
                                                  && find("confirmPopupTitle")->property("text").toString()
                                                         == QStringLiteral("麦克风权限被禁用"); }));
        shoot("microphone-settings-guide", size);
        click("confirmPopupCancel");
        ASSERT_TRUE(movra::test::runUntil([&] { return out->done; }));
        EXPECT_EQ(out->value, false);
        EXPECT_EQ(find("confirmPopupDialog"), nullptr);
    }
    EXPECT_EQ(picker_fakes::pendingToasts(), QStringList{"请允许麦克风权限后再录音"});
}

} // namespace
} // namespace movra::shared
