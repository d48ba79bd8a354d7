/*
 * Drives the chat bar controller through its whole recording cycle with no real recorder behind
 * it. The controller asks for a start or stop through one toggle, and the test then reports the
 * phases back by hand, so it can look at the bar between a request and its effect. Results come
 * out as signals, which the fixture gathers into lists. The chosen input mode goes through
 * process-wide storage, which is why the fixture sets up a fresh store and drops it again. The
 * last test runs a bar that has no recorder port and speaks through signals instead.
 */
#include "shared/widgets/ai_chat_bar_controller.h"
#include "shared/widgets/ai_chat_input_controller.h"
#include "shared/widgets/ai_chat_storage.h"

#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/test_support.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::shared {
namespace {

// Plays the recorder control: toggles are counted, the test moves the
// phases, and a stop asks the bar's keep check as the control does.
class ChatBarFakeRecorder final : public AiChatRecorderPort
{
public:
    explicit ChatBarFakeRecorder(AiChatBarController &bar) : bar_(bar) {}

    // Starts and stops both land here, since the port has one toggle for the two. record() reports
    // phases directly and leaves the count alone.
    int toggles = 0;
    // Empty until the bar installs its check. Both stop helpers call it, and calling an empty
    // std::function throws, so the recorder must be set on the bar first.
    std::function<bool()> keep;

    // Moves no phase: the bar stays in its last reported phase until the test reports the next
    // one.
    void toggle() override { ++toggles; }
    void setKeepRecordingCheck(std::function<bool()> check) override { keep = std::move(check); }

    void record()
    {
        bar_.recorderPhaseChanged(QStringLiteral("starting"));
        bar_.recorderPhaseChanged(QStringLiteral("recording"));
    }
    // The stop of a recording that passed the quality check.
    void stopWithFile(const QString &path)
    {
        bar_.recorderPhaseChanged(QStringLiteral("stopping"));
        // Asked between stopping and idle, while the bar still knows what was tapped during this
        // recording. A false answer means the path is not handed over at all.
        if (keep())
            bar_.recordingAccepted(path);
        bar_.recorderPhaseChanged(QStringLiteral("idle"));
    }
    // The stop of a recording the quality check refused.
    void stopRejected(const QString &message)
    {
        bar_.recorderPhaseChanged(QStringLiteral("stopping"));
        // The refusal text passes the same check as a file, so a cancelled recording that was also
        // too short shows no message.
        if (keep())
            bar_.recordingMessage(message);
        bar_.recorderPhaseChanged(QStringLiteral("idle"));
    }

private:
    AiChatBarController &bar_;
};

class AiChatBarTest : public ::testing::Test
{
protected:
    AiChatBarTest()
    {
        // The storage is process-wide. A file in this test's own temporary directory means no mode
        // chosen in another test can be read here.
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        bar.setRecorder(&recorder);
        QObject::connect(&bar, &AiChatBarController::recorded, [this](const QString &p) { recorded << p; });
        QObject::connect(&bar, &AiChatBarController::error, [this](const QString &m) { errors << m; });
        QObject::connect(&bar, &AiChatBarController::sent, [this](const QString &t) { sentTexts << t; });
    }
    // Runs before the members are destroyed, so the storage is let go while its directory still
    // exists.
    ~AiChatBarTest() override { core::AppStorage::resetForTests(); }

    QTemporaryDir dir;
    AiChatBarController bar;
    // Must stay below bar, because members are built in declaration order and this one binds a
    // reference to it.
    ChatBarFakeRecorder recorder{bar};
    QStringList recorded;
    QStringList errors;
    QStringList sentTexts;
};

// Separate controllers stand in for later visits to the chat. They share nothing with the first
// bar but the storage, so what they start with must have been stored.
TEST_F(AiChatBarTest, TheModeStartsInVoiceAndAChoiceHoldsForTheNextBar)
{
    bar.initialize();
    EXPECT_EQ(bar.inputMode(), 1);
    // The starting mode 1 is not written back: the stored status is still unset after
    // initialize().
    EXPECT_FALSE(AiChatStorage::audioStatus());

    bar.changeAudioStatus(2);
    EXPECT_EQ(bar.inputMode(), 2);
    EXPECT_TRUE(bar.autofocus());
    EXPECT_EQ(AiChatStorage::audioStatus(), 2);

    AiChatBarController next;
    next.initialize();
    EXPECT_EQ(next.inputMode(), 2);
    EXPECT_FALSE(next.autofocus()) << "a stored mode does not focus the field";

    // Storing 1 has to replace the stored 2. Were the write skipped because 1 is also the default,
    // the third bar would come up in mode 2.
    next.changeAudioStatus(1);
    AiChatBarController third;
    third.initialize();
    EXPECT_EQ(third.inputMode(), 1);
}

TEST_F(AiChatBarTest, SendingTrimsAndRefusesBlankOrVetoedText)
{
    // Reads the messages of the toasts still pending, so that a refusal with a notice can be told
    // from a silent one.
    const auto toasts = [] {
        QStringList texts;
        for (const core::ToastRequest &request : core::AppToast::pending())
            texts << request.message;
        return texts;
    };
    struct Case
    {
        const char *name;
        QString text;
        // What the canSend check answers in this row.
        bool allowed;
        // Expected both as the return value of send() and as whether the sent signal fires.
        bool sends;
    };
    // Blank text is refused even though canSend allows it. "  hello  " goes out as "hello", and
    // the same word is held back when canSend says no.
    const std::vector<Case> cases = {
        {"spaces only", QStringLiteral("   "), true, false},
        {"word with spaces", QStringLiteral("  hello  "), true, true},
        {"canSend false", QStringLiteral("hello"), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sentTexts.clear();
        // Pending toasts are shared state: the notice from the blank row would otherwise still be
        // there in the next row.
        core::AppToast::resetForTests();
        bar.setCanSend([&] { return c.allowed; });
        EXPECT_EQ(bar.send(c.text), c.sends);
        EXPECT_EQ(sentTexts, c.sends ? QStringList{QStringLiteral("hello")} : QStringList{});
        // Blank text alone brings a notice. The vetoed row expects none, so whoever supplies
        // canSend has to tell the user why.
        EXPECT_EQ(toasts(), c.text.trimmed().isEmpty() ? QStringList{QStringLiteral("请输入要发送的内容")} : QStringList{});
    }
    core::AppToast::resetForTests();
}

// The check is asked at each tap and its answer is not kept: flipping the captured flag is enough
// to let the second talk() through.
TEST_F(AiChatBarTest, TalkingAsksCanRecordFirst)
{
    bool allowed = false;
    bar.setCanRecord([&] { return allowed; });
    bar.talk();
    EXPECT_EQ(recorder.toggles, 0);
    allowed = true;
    bar.talk();
    EXPECT_EQ(recorder.toggles, 1);
}

TEST_F(AiChatBarTest, FinishingKeepsTheFileCancellingDiscardsItSilently)
{
    // Counts changes of the recording state, not of the phase: the four phases of one full
    // recording give two signals, one on and one off.
    QSignalSpy recordingChanges(&bar, &AiChatBarController::recordingChanged);
    recorder.record();
    EXPECT_TRUE(bar.recording());
    bar.finish();
    recorder.stopWithFile(QStringLiteral("/rec/a.wav"));
    EXPECT_EQ(recorded, QStringList{QStringLiteral("/rec/a.wav")});
    EXPECT_FALSE(bar.recording());
    EXPECT_EQ(recordingChanges.count(), 2);

    recorder.record();
    bar.cancel();
    // One toggle from finish() and one from cancel(). Both ask the recorder to stop, and the
    // difference shows when the keep check is asked.
    EXPECT_EQ(recorder.toggles, 2);
    recorder.stopWithFile(QStringLiteral("/rec/b.wav"));
    EXPECT_EQ(recorded.size(), 1) << "the cancelled file is not handed on";
    EXPECT_TRUE(errors.isEmpty());

    // No tap ends this recording. Its message getting through also shows that the cancel before it
    // left no mark behind.
    recorder.record();
    recorder.stopRejected(QStringLiteral("录音时间太短，请重新录制"));
    EXPECT_EQ(errors, QStringList{QStringLiteral("录音时间太短，请重新录制")}) << "passed on unchanged";
}

// A cancel during the start has to be remembered twice over: as a stop to ask for once recording
// begins, and as a mark that drops the file.
TEST_F(AiChatBarTest, ACancelWhileStartingStopsThatRecordingOnceItRunsAndDropsIt)
{
    bar.recorderPhaseChanged(QStringLiteral("starting"));
    bar.cancel(); // the control cannot stop a start: the stop waits for it
    EXPECT_EQ(recorder.toggles, 0);
    bar.recorderPhaseChanged(QStringLiteral("recording"));
    // Waits on the event loop, as the stop need not be asked for inside the phase report itself.
    ASSERT_TRUE(movra::test::runUntil([&] { return recorder.toggles == 1; }));
    recorder.stopWithFile(QStringLiteral("/rec/cancelled.wav"));
    EXPECT_TRUE(recorded.isEmpty()) << "the cancelled recording is not sent";
    EXPECT_TRUE(errors.isEmpty());

    // The next recording is kept, and so is one after a start that failed.
    recorder.record();
    bar.finish();
    recorder.stopWithFile(QStringLiteral("/rec/kept.wav"));
    EXPECT_EQ(recorded, QStringList{QStringLiteral("/rec/kept.wav")});
    bar.recorderPhaseChanged(QStringLiteral("starting"));
    bar.cancel();
    // The cancelled start ends without ever recording. Going idle must clear both the waiting stop
    // and the drop mark, or the next recording would suffer for them.
    bar.recorderPhaseChanged(QStringLiteral("idle"));
    recorder.record();
    // Gives a stop that was posted late its chance to run. Without this the count below could be
    // checked too early.
    movra::test::processPending();
    // The two toggles are the delayed stop of the first recording and the finish() of the kept
    // one.
    EXPECT_EQ(recorder.toggles, 2) << "nothing stops the later recording";
    bar.finish();
    recorder.stopWithFile(QStringLiteral("/rec/after.wav"));
    EXPECT_EQ(recorded.size(), 2);

    // A mark set during a recording is cleared by an interruption.
    recorder.record();
    bar.cancel();
    // An interruption ends the recording with no keep check asked, so the mark has to be cleared
    // here or on the idle that follows.
    bar.recordingInterrupted();
    bar.recorderPhaseChanged(QStringLiteral("idle"));
    recorder.record();
    recorder.stopWithFile(QStringLiteral("/rec/next.wav"));
    EXPECT_EQ(recorded.size(), 3);
}

// The stop is already under way, and because start and stop share one toggle, another request
// would not be a harmless repeat.
TEST_F(AiChatBarTest, TapsWhileStoppingDoNothing)
{
    recorder.record();
    bar.recorderPhaseChanged(QStringLiteral("stopping"));
    bar.finish();
    bar.cancel();
    bar.talk();
    EXPECT_EQ(recorder.toggles, 0);
}

TEST_F(AiChatBarTest, DraftsSwitchToTheKeyboardAndFocusAfterTheFrameUnlessRecording)
{
    AiChatInputController input;
    bar.setInputController(&input);
    QStringList drafts;
    int focusRequests = 0;
    QObject::connect(&bar, &AiChatBarController::draftReady, [&](const QString &t) { drafts << t; });
    QObject::connect(&bar, &AiChatBarController::focusRequested, [&] { ++focusRequests; });

    // A draft of nothing but spaces is dropped before it reaches the view.
    input.fillText(QStringLiteral("   "));
    EXPECT_TRUE(drafts.isEmpty());

    recorder.record();
    // Refused, not queued: after the stop, the list further down holds the later draft alone.
    input.fillText(QStringLiteral("While recording"));
    EXPECT_TRUE(drafts.isEmpty());
    recorder.stopWithFile(QStringLiteral("/rec/x.wav"));

    input.fillText(QStringLiteral(" How are you? "));
    // Unlike send(), which trims, the draft keeps its outer spaces, as the user may still edit it.
    EXPECT_EQ(drafts, QStringList{QStringLiteral(" How are you? ")}) << "the untrimmed draft";
    EXPECT_EQ(bar.inputMode(), 2);
    // A draft changes the stored mode as well, so the next bar also opens on the keyboard.
    EXPECT_EQ(AiChatStorage::audioStatus(), 2);
    EXPECT_EQ(focusRequests, 0) << "focus waits for the next frame";
    ASSERT_TRUE(movra::test::runUntil([&] { return focusRequests == 1; }));
}

} // namespace
} // namespace movra::shared

namespace movra::shared {
namespace {

// With no port set, the bar emits toggleRequested and nothing asks a keep check. The bar itself
// must then drop what a cancelled recording reports.
TEST(AiChatBarWithoutPortTest, AsksItsViewToToggleAndDropsWhatACancelledRecordingGives)
{
    AiChatBarController bar;
    int toggles = 0;
    QStringList recorded;
    QStringList errors;
    QObject::connect(&bar, &AiChatBarController::toggleRequested, [&] { ++toggles; });
    QObject::connect(&bar, &AiChatBarController::recorded, [&](const QString &p) { recorded << p; });
    QObject::connect(&bar, &AiChatBarController::error, [&](const QString &m) { errors << m; });

    bar.talk();
    EXPECT_EQ(toggles, 1);
    bar.recorderPhaseChanged(QStringLiteral("starting"));
    bar.recorderPhaseChanged(QStringLiteral("recording"));
    bar.cancel();
    EXPECT_EQ(toggles, 2);
    bar.recorderPhaseChanged(QStringLiteral("stopping"));
    // Reported straight to the bar with no check in between, so the silence is the bar's own
    // doing.
    bar.recordingMessage(QStringLiteral("录音时间太短，请重新录制"));
    bar.recorderPhaseChanged(QStringLiteral("idle"));
    EXPECT_TRUE(errors.isEmpty()) << "a cancelled recording is dropped silently";

    bar.talk();
    // Goes from idle to recording with no starting phase, and finish() still works.
    bar.recorderPhaseChanged(QStringLiteral("recording"));
    bar.finish();
    // The file arrives while recording is still the last phase reported. It is kept, so the
    // earlier cancel does not reach into this recording.
    bar.recordingAccepted(QStringLiteral("/rec/kept.wav"));
    EXPECT_EQ(recorded, QStringList{QStringLiteral("/rec/kept.wav")});
}

} // namespace
} // namespace movra::shared
