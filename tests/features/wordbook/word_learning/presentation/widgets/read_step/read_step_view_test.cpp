// The read step in a window: its recorder on scripted microphones fed with
// the generated WAVs, the fake player, the fake clock, frames drawn by hand
// and a scripted evaluator.

#include "features/wordbook/word_learning/presentation/widgets/read_step/word_learning_read_step_model.h"
#include "features/wordbook/word_learning/presentation/pages/word_learning_qml.h"

#include "tests/shared/widgets/picker_fakes.h"
#include "tests/shared/widgets/scripted_recording_runtime.h"
#include "tests/shared/widgets/widget_window.h"
#include "tests/support/await_task.h"

#include "core/keyboard/next_frame.h"
#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/async/clock.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/quick_scene.h"
#include "vanto_audio/src/scope/audio_scope_host.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace movra::features::wordbook {
namespace {

using namespace std::chrono_literals;
namespace recorderFakes = vanto_audio::test;
using shared::VoiceEvaluationBean;

// The directory is fixed at build time. A file that cannot be opened fails the test but still
// returns, with empty data.
QByteArray readFixture(const char *name)
{
    QFile file(QStringLiteral(MOVRA_RECORDING_FIXTURES_DIR "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Builds the map form of a phone that the QML views take. An empty colour is stored as an invalid
// QVariant, so the key is present without a value.
QVariantMap readPhone(const QString &letters, const QVariant &score, const QString &color = {})
{
    QVariantMap phone{{"ipaId", letters}, {"phone", letters}, {"phoneSymbol", letters}, {"phoneScore", score}};
    phone.insert(QStringLiteral("wordsColor"), color.isEmpty() ? QVariant() : QVariant(color));
    return phone;
}

// Makes an evaluation of one word whose phones score 50, 60, 70 and so on, so each bubble can be
// told apart by its score. With three phones the tests expect exactly "50", "60", "70".
VoiceEvaluationBean readEvaluation(const QString &score, int phones)
{
    VoiceEvaluationBean bean;
    bean.score = score;
    shared::VoiceEvaluationWordBean word;
    std::vector<shared::VoiceEvaluationPhoneBean> list;
    for (int i = 0; i < phones; ++i) {
        shared::VoiceEvaluationPhoneBean phone;
        phone.ipaId = QStringLiteral("p%1").arg(i);
        phone.phone = QStringLiteral("a");
        phone.phoneSymbol = QStringLiteral("æ");
        phone.phoneScore = 50 + 10 * i;
        list.push_back(phone);
    }
    word.phoneList = list;
    bean.textScoreList = std::vector<shared::VoiceEvaluationWordBean>{word};
    return bean;
}

// Gives the window `size` with its layout mode and sizing.
void useReadTestWindowSize(QQuickWindow &window, QSize size)
{
    core::syncWindowLayout(size);
    // The design size is looked up from the current layout mode, so the mode has to be synced
    // first. With the two swapped, the sizing would use the design size of the previous window.
    core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), size);
    window.resize(size);
    window.contentItem()->setSize(size);
    movra::test::processPending();
}

// Runs the whole read step with its outside world replaced. The recorder takes its sound from
// script, the player writes to log, time moves only through clock, and steps meant for the next
// frame wait in frames until drawFrame. A test calls makeStep, then usually record, and waits for
// the model, the toasts or the log to show the outcome. Since the pieces are shared pointers, a
// test can change the script between recordings.
class ReadStepWindowTest : public movra::test::WidgetWindow
{
protected:
    void SetUp() override
    {
        // The module must be registered on the engine before makeStep compiles QML that imports
        // it.
        registerWordLearningQml(engine);
        WidgetWindow::SetUp();
        // Turns the standard paths to Qt's test locations, and the preferences go into a temporary
        // directory, so a run does not touch the user's own data.
        QStandardPaths::setTestModeEnabled(true);
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(prefs.filePath(QStringLiteral("p.json"))));
        // Steps are collected instead of run, which lets a test look at the state before the frame
        // and after it.
        core::NextFrame::setScheduler([this](std::function<void()> step) { frames.push_back(std::move(step)); });
        script->wav = readFixture("spoken_apple.wav");
        script->effective = vanto_audio::RecorderConfig{};
        runtime = recorderFakes::makeScriptedRecordingRuntime(log, recorders, store);
        // The host carries the runtime and later becomes the parent of the step, so both are set
        // up before any step is made.
        host.setRuntime(runtime);
        host.setSize(window.size());
        host.setParentItem(window.contentItem());
        permissions = std::make_shared<shared::picker_fakes::FakePermissionService>();
        // With permission granted, a click on the record button can lead straight to recording.
        permissions->granted = true;
        shared::PermissionService::setInstance(permissions);
        shared::PermissionRequest::resetForTests();
        core::AppToast::resetForTests();
        // Only the address of owner is handed over, to name who the session belongs to; its value
        // plays no part here.
        stepSession = runtime->session(&owner);
    }
    void TearDown() override
    {
        // The step goes first, while the host, the session and the scheduler it may still use are
        // in place.
        step.reset();
        // The layout mode and the size adapter are shared by the whole process, so the usual phone
        // size is put back for the tests that follow.
        useSize(QSize(390, 844));
        // The scheduler's lambda holds a pointer to this fixture and must be gone before the
        // fixture is destroyed.
        core::NextFrame::setScheduler({});
        shared::PermissionService::setInstance(nullptr);
        shared::PermissionRequest::resetForTests();
        core::AppToast::resetForTests();
        core::AppStorage::resetForTests();
        WidgetWindow::TearDown();
    }

    void useSize(QSize size)
    {
        useReadTestWindowSize(window, size);
        // The host does not follow the window by itself here, so it is given the same size.
        host.setSize(size);
    }
    // The step for apple (autoId 7) with a scripted evaluator answering `answer`.
    void makeStep(std::optional<VoiceEvaluationBean> answer, QVariantMap word = appleWord(),
                  QSize size = QSize(390, 844))
    {
        // The wrapper adds a scores list to the step. Each onScored call assigns a new list with
        // the score at the end, which tests read back as a property.
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Movra.Features.Wordbook.WordLearning\n"
                          "WordLearningReadStep {\n"
                          "  property var scores: []\n"
                          "  onScored: function(s) { scores = scores.concat([s]) } }",
                          QUrl());
        // Creation is split in two so that the parent, size, word and session are set before
        // completeCreate. Code that runs on completion then finds them in place.
        QObject *made = component.beginCreate(engine.rootContext());
        step.reset(qobject_cast<QQuickItem *>(made));
        ASSERT_NE(step, nullptr) << component.errorString().toStdString();
        step->setParentItem(&host);
        step->setSize(size);
        step->setProperty("word", word);
        step->setProperty("audioSession", QVariant::fromValue<QObject *>(stepSession.get()));
        component.completeCreate();
        model = qobject_cast<WordLearningReadStepModel *>(step->property("logic").value<QObject *>());
        ASSERT_NE(model, nullptr);
        // The scripted evaluator notes the path of the recording and answers at once. The length
        // of evaluated is therefore the number of times a score was asked for, and an empty answer
        // stands for a failed evaluation.
        model->setEvaluator([this, answer](QString path, QString, qint64) -> QCoro::Task<std::optional<VoiceEvaluationBean>> {
            evaluated << path;
            co_return answer;
        });
        movra::test::processPending();
    }
    // A complete word: tests leave out autoId or wordName to see scoring refused, and expect
    // wordVoiceEn as the source of the standard pronunciation.
    static QVariantMap appleWord()
    {
        return {{"autoId", 7},
                {"wordName", "apple"},
                {"wordSymbolEn", "ˈæpl"},
                {"wordVoiceEn", "https://cdn.example/apple.mp3"}};
    }

    // Draws one frame: runs the steps scheduled before it.
    void drawFrame()
    {
        // The list is moved out before it runs. A step that schedules another one then adds it to
        // the next frame, and the loop does not walk a vector that is growing.
        auto due = std::move(frames);
        frames.clear();
        for (auto &frameStep : due)
            frameStep();
        movra::test::processPending();
    }
    // Reads the phase from the recorder's state map and gives an empty string when the recorder
    // item is not there, so waiting for a phase simply goes on until it appears.
    QString phase() const
    {
        QObject *recorder = find(step.get(), QStringLiteral("read_step_record_recorder"));
        return recorder ? recorder->property("recordingState").toMap().value(QStringLiteral("phase")).toString()
                        : QString();
    }
    // Records for `length` and stops.
    void record(platform::Millis length)
    {
        // A step made just before is laid out at the next frame.
        ASSERT_TRUE(movra::test::waitForFrame(window));
        click(find(step.get(), QStringLiteral("readRecordButton")));
        // The clock must not move before the recorder has started, or the length would not count
        // as recorded time.
        ASSERT_TRUE(movra::test::runUntil([&] { return phase() == QLatin1String("recording"); }));
        EXPECT_TRUE(model->recording());
        EXPECT_FALSE(shows("readScoreArea")) << "nothing while recording";
        // The length passes on the fake clock only, so a recording of 1500 ms does not hold the
        // test up.
        clock.advance(length);
        click(find(step.get(), QStringLiteral("readRecordButton")));
        // Idle means that the recorder is done, not that the score has come. Callers wait for the
        // score or the toast themselves.
        ASSERT_TRUE(movra::test::runUntil([&] { return phase() == QLatin1String("idle"); }));
    }
    // Visible alone is not enough: an item folded to a height of 0 counts as not shown, and so
    // does one that is not found.
    bool shows(const char *name) const
    {
        QQuickItem *item = find(step.get(), QString::fromLatin1(name));
        return item && item->isVisible() && item->height() > 0;
    }
    // Walks the visual tree depth first, parents before children, and includes the starting item.
    // Items come back in child order, so the bubbles can be compared with a list of scores in
    // sequence.
    static QList<QQuickItem *> allNamed(QQuickItem *item, const QString &name)
    {
        QList<QQuickItem *> found;
        if (item->objectName() == name)
            found << item;
        for (QQuickItem *child : item->childItems())
            found << allNamed(child, name);
        return found;
    }
    // One bubble per phone with its score, drawn inside the step. The area
    // takes its place with the score, before the row has laid its bubbles out.
    void expectPhoneBubbles(const QStringList &scores)
    {
        EXPECT_TRUE(shows("readResultArea")) << "together with the score";
        ASSERT_TRUE(movra::test::runUntil([&] { return shows("readPhoneRow"); }));
        const QList<QQuickItem *> bubbles = allNamed(step.get(), QStringLiteral("readScoreBubble"));
        QStringList shown;
        for (QQuickItem *bubble : bubbles) {
            EXPECT_TRUE(bubble->isVisible() && bubble->width() > 0 && bubble->height() > 0);
            // The box is mapped into the step's coordinates, which takes in any offset or scaling
            // of the row between them. Comparing the bubble's own size would miss a bubble drawn
            // past the edge.
            const QRectF box = bubble->mapRectToItem(step.get(), QRectF(0, 0, bubble->width(), bubble->height()));
            EXPECT_TRUE(QRectF(0, 0, step->width(), step->height()).contains(box)) << "outside the step";
            shown << find(bubble, QStringLiteral("readPhoneScore"))->property("text").toString();
        }
        EXPECT_EQ(shown, scores);
    }
    QStringList toasts() const
    {
        QStringList texts;
        for (const core::ToastRequest &request : core::AppToast::pending())
            texts << request.message;
        return texts;
    }
    QStringList loads() const
    {
        QStringList sources;
        for (const QString &call : log->calls) {
            if (call.startsWith(QLatin1String("load ")))
                sources << call.mid(5).section(QLatin1Char(' '), 0, 0);
        }
        return sources;
    }

    platform::FakeClock clock;
    // Declared after clock so that it is destroyed before it; the fake clock is in use for as long
    // as the fixture lives.
    platform::ScopedClock useClock{clock};
    QTemporaryDir prefs;
    std::vector<std::function<void()>> frames;
    std::shared_ptr<recorderFakes::FakeMediaPlayer::Log> log = std::make_shared<recorderFakes::FakeMediaPlayer::Log>();
    std::shared_ptr<recorderFakes::RecorderScript> script = std::make_shared<recorderFakes::RecorderScript>();
    std::shared_ptr<recorderFakes::FakeFileStore> store = std::make_shared<recorderFakes::FakeFileStore>();
    // Holds the same script object as the member above, so a WAV swapped in later reaches the next
    // recording. script has to be declared first for this.
    recorderFakes::FakeRecorderBackends recorders{script, {}};
    vanto_audio::AudioRuntime::Ptr runtime;
    vanto_audio::AudioScopeHost host;
    std::shared_ptr<shared::picker_fakes::FakePermissionService> permissions;
    int owner = 0;
    vanto_audio::AudioSession::Ptr stepSession;
    std::unique_ptr<QQuickItem> step;
    // Belongs to the current step and is not owned here; makeStep sets it anew each time it
    // replaces the step.
    WordLearningReadStepModel *model = nullptr;
    QStringList evaluated;
};

TEST_F(ReadStepWindowTest, TheStandardPronunciationPlaysAfterTheNextFrameOnlyWhileTheStepIsCurrent)
{
    makeStep(readEvaluation(QStringLiteral("90"), 3));
    // isCurrent has not been set yet, so even a drawn frame must not start the sound.
    drawFrame();
    EXPECT_TRUE(loads().isEmpty()) << "another step is current";

    step->setProperty("isCurrent", true);
    EXPECT_TRUE(loads().isEmpty()) << "nothing before the frame";
    drawFrame();
    ASSERT_TRUE(movra::test::runUntil([&] { return loads().size() == 1; }));
    EXPECT_EQ(loads(), QStringList{QStringLiteral("https://cdn.example/apple.mp3")});

    // Away again before the frame: nothing more.
    step->setProperty("isCurrent", false);
    step->setProperty("isCurrent", true);
    // The short spell as current may have asked for a playback, but the step is no longer current
    // when the frame comes. The count must stay at the one load from before.
    step->setProperty("isCurrent", false);
    drawFrame();
    movra::test::processPending();
    EXPECT_EQ(loads().size(), 1);
}

TEST_F(ReadStepWindowTest, RejectedRecordingsEndInTheRecordersMessageWithNothingKept)
{
    const struct
    {
        const char *name;
        const char *wav;
        // Silence lasts 1500 ms, a length that is accepted in the other tests, so it is turned
        // down for its content. The other row is turned down for its 200 ms.
        platform::Millis length;
        QString message;
    } cases[] = {
        {"silence", "silence.wav", 1500ms, QStringLiteral("未检测到声音，请靠近麦克风重试")},
        {"too short", "short_200ms.wav", 200ms, QStringLiteral("录音时间太短，请重新录制")},
    };
    // One step serves both cases, so the checks after the loop cover both: no evaluation, no score
    // reported and no sound loaded.
    makeStep(readEvaluation(QStringLiteral("90"), 3));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The wait below ends on the first pending toast, so one left by the previous case would
        // satisfy it too early.
        core::AppToast::resetForTests();
        script->wav = readFixture(c.wav);
        record(c.length);
        ASSERT_TRUE(movra::test::runUntil([&] { return !toasts().isEmpty(); }));
        EXPECT_EQ(toasts(), QStringList{c.message});
        EXPECT_FALSE(model->recording());
        EXPECT_FALSE(model->evaluating());
        EXPECT_FALSE(model->hasRecording());
        // The model gives -1 when there is no score, which keeps it apart from a real score of 0.
        EXPECT_EQ(model->score(), -1);
        EXPECT_FALSE(shows("readIdentifying"));
        EXPECT_FALSE(find(step.get(), QStringLiteral("readPlayStandard"))->isVisible());
        EXPECT_FALSE(find(step.get(), QStringLiteral("readPlayMine"))->isVisible());
    }
    EXPECT_TRUE(evaluated.isEmpty());
    EXPECT_TRUE(step->property("scores").toList().isEmpty());
    EXPECT_TRUE(loads().isEmpty());
}

TEST_F(ReadStepWindowTest, AScoredRecordingShowsScoreStarsAndPhonesAndBringsThePlayButtons)
{
    // Each layout with the step about as large as the word card gives it.
    const struct
    {
        const char *name;
        QSize window;
        QSize step;
    } layouts[] = {
        {"phone", QSize(400, 800), QSize(380, 480)},
        {"tablet portrait", QSize(800, 1280), QSize(760, 860)},
        {"tablet landscape", QSize(1280, 720), QSize(1240, 440)},
    };
    for (const auto &layout : layouts) {
        SCOPED_TRACE(layout.name);
        useSize(layout.window);
        // The fixture is shared by the layouts, and the checks count one evaluation and look for a
        // load in the log. Both would be met by the previous layout's entries if they stayed.
        evaluated.clear();
        log->calls.clear();
        makeStep(readEvaluation(QStringLiteral("90"), 3), appleWord(), layout.step);
        // The play buttons stay hidden until there is a recording to compare with.
        EXPECT_FALSE(find(step.get(), QStringLiteral("readPlayStandard"))->isVisible());

        record(1500ms);
        ASSERT_TRUE(movra::test::runUntil([&] { return model->score() == 90; }));
        expectPhoneBubbles({"50", "60", "70"});
        ASSERT_EQ(evaluated.size(), 1);
        EXPECT_TRUE(evaluated[0].contains(QStringLiteral("word_pronunciation"))) << evaluated[0].toStdString();
        EXPECT_EQ(step->property("scores").toList(), QVariantList{90});
        // A score of 90 also starts a result sound, which is loaded only after scoring and so has
        // to be waited for.
        ASSERT_TRUE(movra::test::runUntil([&] { return loads().contains(QStringLiteral("assets/mp3/greate.mp3")); }));

        QQuickItem *scoreText = find(step.get(), QStringLiteral("readScoreText"));
        ASSERT_NE(scoreText, nullptr);
        EXPECT_EQ(scoreText->property("text").toString(), QStringLiteral("90分"));
        EXPECT_TRUE(shows("wordLearningStarRow"));
        QQuickItem *standard = find(step.get(), QStringLiteral("readPlayStandard"));
        QQuickItem *mine = find(step.get(), QStringLiteral("readPlayMine"));
        EXPECT_TRUE(standard->isVisible() && standard->isEnabled());
        EXPECT_TRUE(mine->isVisible() && mine->isEnabled());

        // A new recording: the score and phones go at once and the buttons take no taps.
        click(find(step.get(), QStringLiteral("readRecordButton")));
        ASSERT_TRUE(movra::test::runUntil([&] { return phase() == QLatin1String("recording"); }));
        // The old score is dropped when recording starts, not when the new result arrives.
        EXPECT_EQ(model->score(), -1);
        EXPECT_FALSE(shows("readScoreArea"));
        EXPECT_FALSE(shows("readPhoneRow"));
        // The buttons are only disabled here, unlike before the first recording, when they are
        // hidden.
        EXPECT_FALSE(standard->isEnabled());
        EXPECT_FALSE(mine->isEnabled());

        // Scored again: the phones come back.
        clock.advance(1500ms);
        click(find(step.get(), QStringLiteral("readRecordButton")));
        // The second evaluation must be counted as well, so that the 90 seen is the new result and
        // not a leftover of the first.
        ASSERT_TRUE(movra::test::runUntil([&] { return model->score() == 90 && evaluated.size() == 2; }));
        expectPhoneBubbles({"50", "60", "70"});
    }
}

TEST_F(ReadStepWindowTest, AFailedScoringOrAWordWithoutIdShowsTheScoringMessage)
{
    // asked is the number of evaluator calls expected. Without an id or a name the evaluator is
    // not reached, although it would have answered 90, and the pupil sees the same message as
    // after a failed evaluation.
    const struct
    {
        const char *name;
        std::optional<VoiceEvaluationBean> answer;
        QVariantMap word;
        int asked;
    } cases[] = {
        {"no evaluation", std::nullopt, appleWord(), 1},
        {"a word without id", readEvaluation(QStringLiteral("90"), 3), QVariantMap{{"wordName", "apple"}}, 0},
        {"a word without name", readEvaluation(QStringLiteral("90"), 3), QVariantMap{{"autoId", 7}}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::AppToast::resetForTests();
        evaluated.clear();
        makeStep(c.answer, c.word);
        record(1500ms);
        ASSERT_TRUE(movra::test::runUntil([&] { return !toasts().isEmpty(); }));
        EXPECT_EQ(toasts(), QStringList{QStringLiteral("评分失败，请稍后重试")});
        EXPECT_EQ(evaluated.size(), c.asked);
        EXPECT_EQ(model->score(), -1);
        EXPECT_FALSE(model->evaluating());
        EXPECT_FALSE(shows("readScoreText"));
        EXPECT_TRUE(step->property("scores").toList().isEmpty());
    }
}

// The result views alone, at the phone and tablet sizes.
class ReadResultViewsTest : public movra::test::WidgetWindow
{
protected:
    void SetUp() override
    {
        registerWordLearningQml(engine);
        WidgetWindow::SetUp();
    }
    void TearDown() override
    {
        // Puts back the size that other tests start from, since the layout mode and sizing outlive
        // this fixture.
        useSize(QSize(390, 844));
        WidgetWindow::TearDown();
    }
    void useSize(QSize size) { useReadTestWindowSize(window, size); }
    QQuickItem *makeView(const QByteArray &qml)
    {
        // The import line goes in front of the given text, which may itself begin with further
        // imports, as the one for the default text colour does.
        return makeFromText("import Movra.Features.Wordbook.WordLearning\n" + qml);
    }
    // The phones are all alike because the layout choice under test depends on their number alone.
    static QVariantList phonesOf(int count)
    {
        QVariantList phones;
        for (int i = 0; i < count; ++i)
            phones << readPhone(QStringLiteral("a"), 80);
        return phones;
    }
};

TEST_F(ReadResultViewsTest, PhonesShowAsBubblesOrTheScoreCardByCountAndLayout)
{
    // The sizes pick the layout: 400 x 800 is the phone, with its limit between 8 and 9, and the
    // larger two have theirs between 10 and 11. No phones at all gives the score card.
    const struct
    {
        const char *name;
        QSize size;
        int phones;
        const char *shown;
    } cases[] = {
        {"eight on a phone", QSize(400, 800), 8, "phones"},
        {"nine on a phone", QSize(400, 800), 9, "card"},
        {"nine on a tablet", QSize(800, 1280), 9, "phones"},
        {"ten in landscape", QSize(1280, 720), 10, "phones"},
        {"eleven in landscape", QSize(1280, 720), 11, "card"},
        {"no phones", QSize(800, 1280), 0, "card"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        useSize(c.size);
        std::unique_ptr<QQuickItem> area(makeView("WordLearningReadResultArea { width: 360 }"));
        ASSERT_NE(area, nullptr);
        // The list has the shape of an evaluation: one entry for the word, with its phones inside.
        area->setProperty("textScoreList", QVariantList{QVariantMap{{"phoneList", phonesOf(c.phones)}}});
        area->setProperty("score", 75);
        area->setProperty("phonetic", QStringLiteral("ˈæpl"));
        movra::test::processPending();
        EXPECT_EQ(area->property("shown").toString(), QString::fromLatin1(c.shown));
        QQuickItem *row = find(area.get(), QStringLiteral("readPhoneRow"));
        // Wrapping shown in QByteArray compares the text; two plain char pointers would compare
        // addresses.
        EXPECT_EQ(row->isVisible(), QByteArray(c.shown) == "phones");
        EXPECT_EQ(find(area.get(), QStringLiteral("readWordScoreCard"))->isVisible(), QByteArray(c.shown) == "card");
        // A wide row is scaled down into the area.
        if (QByteArray(c.shown) == "phones") {
            // implicitWidth is the row before scaling, so it is multiplied by the scale to get the
            // drawn width. Half a pixel is allowed for rounding.
            EXPECT_LE(row->implicitWidth() * row->scale(), area->width() + 0.5);
        }
    }
    // Without per-word results: nothing.
    std::unique_ptr<QQuickItem> empty(makeView("WordLearningReadResultArea { width: 360; textScoreList: [] }"));
    // An empty result list differs from a word without phones: it shows nothing and takes no
    // height, where the other falls back to the card.
    EXPECT_EQ(empty->property("shown").toString(), QStringLiteral("none"));
    EXPECT_EQ(empty->implicitHeight(), 0);
}

TEST_F(ReadResultViewsTest, BubblesAndTheCardTakeThePassPairFromSixty)
{
    useSize(QSize(400, 800));
    const QColor passMain = QColor(0xE2, 0xF7, 0xDA);
    const QColor failMain = QColor(0xFF, 0xE3, 0xDD);
    const struct
    {
        const char *name;
        QVariant score;
        QColor main;
        QString digits;
        // The heights fit 20 + score / 4: 60 gives 35, 59 gives 34.75, and a missing score keeps
        // the base of 20.
        double barRpx;
    } cases[] = {
        {"60", 60, passMain, QStringLiteral("60"), 35},
        {"59", 59, failMain, QStringLiteral("59"), 34.75},
        {"no score", QVariant(), failMain, QStringLiteral("0"), 20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QQuickItem> bubble(makeView("WordLearningReadScoreBubble {}"));
        ASSERT_NE(bubble, nullptr);
        bubble->setProperty("phone", readPhone(QStringLiteral("ap"), c.score));
        movra::test::processPending();
        EXPECT_EQ(bubble->property("mainColor").value<QColor>(), c.main);
        EXPECT_EQ(find(bubble.get(), QStringLiteral("readPhoneScore"))->property("text").toString(), c.digits);
        QQuickItem *bar = find(bubble.get(), QStringLiteral("readScoreBar"));
        // The factor from rpx to pixels is 375 / 750, so 35 rpx is expected to be 17.5 high.
        EXPECT_NEAR(bar->height(), c.barRpx * 375.0 / 750.0, 0.01);

        std::unique_ptr<QQuickItem> card(makeView("WordLearningReadWordScoreCard { wordName: \"apple\" }"));
        // The card is given a whole number, so a missing score goes in as 0, which takes the
        // failing colour just as the bubble does without a score.
        card->setProperty("score", c.score.isValid() ? c.score.toInt() : 0);
        movra::test::processPending();
        EXPECT_EQ(card->property("mainColor").value<QColor>(), c.main);
        EXPECT_EQ(find(card.get(), QStringLiteral("readCardHeading"))->property("text").toString(),
                  QStringLiteral("apple"));
    }
}

TEST_F(ReadResultViewsTest, APhonesLettersTakeItsColourOrTheDefaultText)
{
    const struct
    {
        const char *name;
        QString color;
        bool own;
    } cases[] = {
        {"a hex colour", QStringLiteral("#27AE60"), true},
        {"not a colour", QStringLiteral("green-ish"), false},
        {"absent", QString(), false},
    };
    // The default colour is read from the theme through a plain Text, so the test still holds when
    // the theme's colour changes.
    std::unique_ptr<QQuickItem> plain(makeView("import Movra.Core.Theme\nText { color: Theme.colors.textPrimary }"));
    ASSERT_NE(plain, nullptr);
    const QColor defaultText = plain->property("color").value<QColor>();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QQuickItem> bubble(makeView("WordLearningReadScoreBubble {}"));
        bubble->setProperty("phone", readPhone(QStringLiteral("ap"), 90, c.color));
        movra::test::processPending();
        const QColor shown = find(bubble.get(), QStringLiteral("readPhoneLetters"))->property("color").value<QColor>();
        // Only the hex value can be turned into a colour. "green-ish" and the absent value must
        // both end in the theme's text colour.
        EXPECT_EQ(shown, c.own ? QColor(c.color) : defaultText);
    }
}

} // namespace
} // namespace movra::features::wordbook
