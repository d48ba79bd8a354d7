/*
 * Opens the sentence pronunciation sheet in a test window and checks what it shows and which audio
 * it starts or stops. The fixture builds an audio runtime on scripted recorders, puts it on a
 * scope host, and opens the sheet from an item under that host. Tests then find child items by
 * name and read their properties, while the evaluation stays pending until answer() is called.
 * openSheet() has to come before recordThroughController(), since it fills `controller`, and
 * answer() needs an earlier ask, since it completes the latest slot. Two tests feed recorder
 * events straight to the controller; another clicks the record button and so goes through the
 * runtime.
 */
#include "features/wordbook/word_learning/presentation/widgets/sentence_sheet/sentence_pronunciation_sheet.h"

#include "tests/features/wordbook/word_learning/presentation/widgets/bars/bars_window.h"
#include "tests/features/wordbook/word_learning/presentation/qml_type_error_log.h"
#include "tests/features/wordbook/word_learning/presentation/widgets/sentence_sheet/sentence_sheet_fakes.h"
#include "tests/shared/widgets/picker_fakes.h"
#include "tests/shared/widgets/scripted_recording_runtime.h"
#include "tests/shared/widgets/screenshot_dir.h"
#include "tests/platform/state/deferred.h"

#include "core/toast/app_toast.h"
#include "platform/async/clock.h"
#include "shared/widgets/app_dialogs.h"
#include "vanto_audio/src/scope/audio_scope_host.h"

#include <QPointer>
#include <QStandardPaths>

#include <optional>

namespace movra::features::wordbook {
namespace {

using namespace std::chrono_literals;
using test::sentenceScores;
namespace recorderFakes = vanto_audio::test;

// The sheet opened as the learn step opens it, from an item under an audio
// scope whose runtime records through a scripted microphone, on the fake
// clock; the evaluation is answered by hand.
class SentencePronunciationSheetTest : public movra::test::WordLearningBarsWindow
{
protected:
    // The base fixture goes first because the host takes its size and parent from `window`. The
    // host has its runtime before the opener is placed under it.
    void SetUp() override
    {
        movra::test::WordLearningBarsWindow::SetUp();
        QStandardPaths::setTestModeEnabled(true);
        // Fills the script that `recorders` was given at construction, before the runtime that
        // takes those recorders is built.
        script->wav = recorderFakes::secondOfWav(10'000);
        script->effective = vanto_audio::RecorderConfig{};
        runtime = recorderFakes::makeScriptedRecordingRuntime(log, recorders, store);
        host.setRuntime(runtime);
        host.setSize(window.size());
        host.setParentItem(window.contentItem());
        opener.setParentItem(&host);
        permissions = std::make_shared<shared::picker_fakes::FakePermissionService>();
        permissions->granted = true;
        // The permission service, the permission request and the toasts are static state shared by
        // the whole process. Each test starts from its own fake and a reset, and TearDown() clears
        // them again so that nothing leaks into the next test.
        shared::PermissionService::setInstance(permissions);
        shared::PermissionRequest::resetForTests();
        core::AppToast::resetForTests();
        sentenceSession = runtime->session(&sessionOwner);
    }
    // Tests may end with the sheet still open. Open dialogs are deleted first and the pending work
    // is run while the task, the runtime and the window still exist; only then is the task
    // dropped, and the base fixture goes last.
    void TearDown() override
    {
        for (QQuickItem *open : shared::AppDialogs::openItems())
            delete open;
        movra::test::processPending();
        showing.reset();
        shared::PermissionService::setInstance(nullptr);
        shared::PermissionRequest::resetForTests();
        core::AppToast::resetForTests();
        movra::test::WordLearningBarsWindow::TearDown();
    }

    // Speaker and text are both set and differ, so a test can tell which of the two the sheet
    // shows and sends for evaluation.
    static DialogueContentBean catSentence()
    {
        DialogueContentBean sentence;
        sentence.name = QStringLiteral("Tom");
        sentence.text = QStringLiteral("I like cats.");
        sentence.textCh = QStringLiteral("我喜欢猫。");
        sentence.textVoiceEn = QStringLiteral("https://cdn.example/cats.mp3");
        return sentence;
    }
    // The open sheet's view, with its controller in `controller`.
    QQuickItem *openSheet(DialogueContentBean sentence = catSentence())
    {
        // The task is kept, not awaited, so the test can go on while the sheet is open. The
        // closing test later waits for it to become ready.
        showing.emplace(SentencePronunciationSheet::show(&opener, sentenceSession, evaluation.callback(),
                                                         std::move(sentence)));
        // The dialog appears only once events have run. If it does not come in time the result is
        // null, which each test asserts on before it looks up a child.
        if (!movra::test::runUntil([] { return !shared::AppDialogs::openItems().isEmpty(); }))
            return nullptr;
        QQuickItem *sheet = find(shared::AppDialogs::openItems().last(), QStringLiteral("sentencePronunciationSheet"));
        if (sheet)
            controller = qobject_cast<SentencePronunciationSheetController *>(
                sheet->property("controller").value<QObject *>());
        return sheet;
    }
    // A recording made and stopped through the controller, as the recorder
    // reports it; its evaluation is on its way.
    void recordThroughController()
    {
        // The phase goes to recording and back to idle before the path is handed over. The path is
        // just text to the scripted evaluation, which stores it in `asks`; the ask is there as
        // soon as this returns.
        controller->recorderPhaseChanged(QStringLiteral("recording"));
        controller->recorderPhaseChanged(QStringLiteral("idle"));
        controller->recordingFinished(QStringLiteral("/tmp/sentence_pronunciation_test.mp3"));
    }
    // A missing item counts as not shown, and so does one inside a hidden parent, because
    // isVisible() takes the ancestors into account.
    bool shown(QQuickItem *sheet, const char *name)
    {
        QQuickItem *item = child(sheet, name);
        return item && item->isVisible();
    }
    // For items known to exist, unlike shown(), which accepts a missing one.
    QString textOf(QQuickItem *sheet, const char *name) { return child(sheet, name)->property("text").toString(); }
    // The messages still waiting in the toast queue; SetUp() empties it, so they come from the
    // running test.
    QStringList toasts() const
    {
        QStringList messages;
        for (const auto &request : core::AppToast::pending())
            messages << request.message;
        return messages;
    }

    // Declared before the members below, so the fake clock is in place when they are built and is
    // still there when they are destroyed.
    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    std::shared_ptr<recorderFakes::FakeMediaPlayer::Log> log = std::make_shared<recorderFakes::FakeMediaPlayer::Log>();
    // Must stay above `recorders`, whose initialiser uses it.
    std::shared_ptr<recorderFakes::RecorderScript> script = std::make_shared<recorderFakes::RecorderScript>();
    std::shared_ptr<recorderFakes::FakeFileStore> store = std::make_shared<recorderFakes::FakeFileStore>();
    recorderFakes::FakeRecorderBackends recorders{script, {}};
    vanto_audio::AudioRuntime::Ptr runtime;
    // Declared before `opener`, its visual child, so the opener is destroyed first.
    vanto_audio::AudioScopeHost host;
    QQuickItem opener;
    std::shared_ptr<shared::picker_fakes::FakePermissionService> permissions;
    // Only the address matters: it identifies the owner of `sentenceSession`.
    int sessionOwner = 0;
    vanto_audio::AudioSession::Ptr sentenceSession;
    test::ScriptedSentenceEvaluation evaluation;
    std::optional<QCoro::Task<void>> showing;
    // Turns null by itself when the controller is deleted, which is how the closing test sees that
    // it was released.
    QPointer<SentencePronunciationSheetController> controller;
};

// Follows one recording through three stages: the hint before it, the identifying line while the
// answer is pending, and the score with its stars, sub-scores and colours.
TEST_F(SentencePronunciationSheetTest, ARecordingScored90ShowsFourAndAHalfStarsAndTheSubScores)
{
    QQuickItem *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(controller, nullptr);
    // The sentence, not its speaker's name.
    EXPECT_EQ(textOf(sheet, "sentenceText"), QStringLiteral("I like cats."));
    // Before any recording: the hint, no score line, no own-recording button.
    EXPECT_TRUE(shown(sheet, "sentenceScoreHint"));
    EXPECT_FALSE(shown(sheet, "sentenceSubScoreItems"));
    EXPECT_FALSE(shown(sheet, "sentenceScore"));
    EXPECT_FALSE(shown(sheet, "sentenceMineButton"));

    QQuickItem *record = child(sheet, "sentenceRecordButton");
    recordThroughController();
    // One recording makes one ask. Its slot is still unfilled, so the sheet stays in the
    // identifying stage until answer() below.
    ASSERT_EQ(evaluation.asks.size(), 1u);
    EXPECT_EQ(evaluation.asks[0].text, QStringLiteral("I like cats."));
    EXPECT_TRUE(shown(sheet, "sentenceIdentifying"));
    EXPECT_EQ(record->property("recordState").toString(), QStringLiteral("identifying"));

    // Chosen to put one sub-score in each colour band: 88 lies in the green one, 55 in the red
    // one, and the fluency left out has no value and is shown as a dash.
    evaluation.answer(sentenceScores("90", "88", "55", std::nullopt));
    ASSERT_TRUE(movra::test::runUntil([&] { return shown(sheet, "sentenceScore"); }));
    EXPECT_FALSE(shown(sheet, "sentenceIdentifying"));
    EXPECT_EQ(textOf(sheet, "sentenceScoreText"), QStringLiteral("90分"));
    // 90 of 100 points on five stars is 90 / 100 * 5 = 4.5, so star0 to star3 are full and star4
    // is half.
    QQuickItem *stars = child(sheet, "sentenceStars");
    QStringList kinds;
    for (int i = 0; i < 5; ++i)
        kinds << find(stars, QStringLiteral("star%1").arg(i))->property("kind").toString();
    EXPECT_EQ(kinds, (QStringList{"full", "full", "full", "full", "half"}));

    const struct
    {
        const char *item;
        const char *label;
        const char *value;
    } subScores[] = {
        {"subScore_completion", "完整度", "88分"},
        {"subScore_accuracy", "准确度", "55分"},
        {"subScore_fluency", "流利度", "-分"},
    };
    EXPECT_FALSE(shown(sheet, "sentenceScoreHint"));
    // The full line width is taken from the container's parent; each item is then measured by its
    // own parent, the cell it sits in.
    const qreal third = child(sheet, "sentenceSubScoreItems")->parentItem()->width() / 3;
    for (const auto &sub : subScores) {
        QQuickItem *item = child(sheet, sub.item);
        ASSERT_NE(item, nullptr) << sub.item;
        // Each score has a third of the line.
        EXPECT_DOUBLE_EQ(item->parentItem()->width(), third) << sub.item;
        EXPECT_EQ(textOf(item, "subScoreLabel"), QString::fromUtf8(sub.label)) << sub.item;
        EXPECT_EQ(textOf(item, "subScoreValue"), QString::fromUtf8(sub.value)) << sub.item;
    }
    // The band colours: green from 81, red below 61, grey without a value.
    const auto colourOf = [&](const char *item) {
        return child(child(sheet, item), "subScoreValue")->property("color").value<QColor>();
    };
    EXPECT_NE(colourOf("subScore_completion"), colourOf("subScore_accuracy"));
    EXPECT_NE(colourOf("subScore_accuracy"), colourOf("subScore_fluency"));
    // 90 and 88 fall in the same band, so the total has the colour of the completion score.
    EXPECT_EQ(child(sheet, "sentenceScoreText")->property("color").value<QColor>(), colourOf("subScore_completion"));

    EXPECT_TRUE(shown(sheet, "sentenceMineButton"));
    EXPECT_TRUE(toasts().isEmpty());
    EXPECT_FALSE(log->calls.join(' ').contains(QStringLiteral("assets/mp3/"))) << "no feedback clip";
    const struct
    {
        QSize size;
        const char *shot;
    } sizes[] = {{{400, 800}, "sentence_sheet_scored_400x800"},
                 {{800, 1280}, "sentence_sheet_scored_800x1280"},
                 {{1280, 720}, "sentence_sheet_scored_1280x720"}};
    // The score has to stay visible when the open sheet is resized, from a narrow portrait window
    // to a landscape one.
    for (const auto &at : sizes) {
        resizeTo(at.size);
        EXPECT_TRUE(shown(sheet, "sentenceScore")) << at.shot;
        movra::test::saveScreenshot(window, at.shot);
    }
}

// The answer comes in after the sheet has gone. The evaluation belongs to the fixture and outlives
// the sheet, so the late result can still be delivered; it must not reopen a dialog, raise a toast
// or cause a QML type error.
TEST_F(SentencePronunciationSheetTest, ClosingWhileIdentifyingShowsNothingAfterwards)
{
    // Set up before the sheet opens, so that errors from its opening are caught as well as those
    // from its closing.
    movra::test::QmlTypeErrorLog typeErrors(engine);
    QQuickItem *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    recordThroughController();
    ASSERT_TRUE(movra::test::runUntil([&] { return shown(sheet, "sentenceIdentifying"); }));
    EXPECT_EQ(textOf(sheet, "sentenceIdentifying"), QStringLiteral("识别中..."));

    click(child(sheet, "sentenceSheetClose"));
    // Three steps of closing, waited for in turn: the dialog leaves the open list, the show() task
    // finishes, and the controller is deleted. Answering before the last one would test a sheet
    // that is still partly alive.
    ASSERT_TRUE(movra::test::runUntil([] { return shared::AppDialogs::openItems().isEmpty(); }));
    ASSERT_TRUE(movra::test::runUntil([&] { return showing->isReady(); }));
    ASSERT_TRUE(movra::test::runUntil([&] { return controller.isNull(); })) << "disposed and released";

    evaluation.answer(sentenceScores("90", "90", "90", "90"));
    // Lets whatever the late answer resumed run before the checks; without it they could pass too
    // early.
    movra::test::processPending();
    EXPECT_TRUE(shared::AppDialogs::openItems().isEmpty());
    EXPECT_TRUE(toasts().isEmpty());
    // Nothing of the sheet trips over its parts going away.
    EXPECT_EQ(typeErrors.text(), "");
}

// Clicks the real button instead of calling the controller, so that the recording is made by the
// runtime and its effect on other sessions can be seen.
TEST_F(SentencePronunciationSheetTest, TheRecordButtonRecordsInThePagesScopeOnItsRuntime)
{
    // A sound of the page under the sheet is playing.
    int pageOwner = 0;
    // Its own owner gives the page a session apart from the sheet's, placed explicitly in the
    // host's scope.
    auto pageSession = runtime->session(&pageOwner, host.scope());
    auto playing = movra::test::capture(pageSession->playRequestAndWait(
        vanto_audio::AudioRequest{vanto_audio::UrlAudioSource{QStringLiteral("https://cdn.example/page.mp3")},
                                  vanto_audio::AudioPurpose::sentence}));
    // The sound must really be playing first, or finding it stopped later would prove nothing.
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return pageSession->snapshot().status == vanto_audio::AudioSessionStatus::playing; }));

    QQuickItem *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    QQuickItem *record = child(sheet, "sentenceRecordButton");
    ASSERT_NE(record, nullptr);
    click(record);
    ASSERT_TRUE(movra::test::runUntil([&] {
        return record->property("recordState").toString() == QLatin1String("recording");
    }));
    // On the opener's runtime: the page's sound stopped for the recording.
    ASSERT_NE(runtime->recordingSession(), nullptr);
    EXPECT_EQ(pageSession->snapshot().status, vanto_audio::AudioSessionStatus::stopped);
    // The interrupted play request has to finish too, so a caller awaiting it is not left hanging.
    ASSERT_TRUE(movra::test::runUntil([&] { return playing->done; }));

    // Covering the page cancels the recording in the sheet above it.
    host.setActive(false);
    // Both ends must settle: the runtime lets go of the recording session and the button returns
    // to idle.
    ASSERT_TRUE(movra::test::runUntil([&] {
        return runtime->recordingSession() == nullptr
               && record->property("recordState").toString() == QLatin1String("idle");
    }));
    EXPECT_TRUE(evaluation.asks.empty()) << "nothing of the cancelled recording is scored";
}

// The translation is hidden by opacity, not by visibility, so it keeps its place in the layout and
// the scores below do not jump.
TEST_F(SentencePronunciationSheetTest, TheHiddenTranslationKeepsItsSpace)
{
    QQuickItem *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    QQuickItem *translation = child(sheet, "sentenceTranslation");
    QQuickItem *eye = child(sheet, "translationSwitch");
    QQuickItem *scores = child(sheet, "sentenceSubScores");
    EXPECT_EQ(translation->property("text").toString(), QStringLiteral("我喜欢猫。"));
    EXPECT_EQ(translation->opacity(), 1.0);
    EXPECT_TRUE(eye->property("asset").toString().endsWith("eyes-show.png"));
    const qreal height = translation->height();
    const qreal scoresAt = scores->mapToScene(QPointF()).y();
    // With a height of zero the comparison after the click would hold even if the space were lost.
    ASSERT_GT(height, 0);

    click(eye);
    EXPECT_EQ(translation->opacity(), 0.0);
    EXPECT_EQ(translation->height(), height);
    EXPECT_EQ(scores->mapToScene(QPointF()).y(), scoresAt);
    EXPECT_TRUE(eye->property("asset").toString().endsWith("eyes-hide.png"));

    click(eye);
    EXPECT_EQ(translation->opacity(), 1.0);
}

} // namespace
} // namespace movra::features::wordbook
