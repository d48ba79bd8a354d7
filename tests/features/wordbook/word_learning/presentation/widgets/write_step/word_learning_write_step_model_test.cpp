/*
 * Drives the write step's model with no view, from typed keys to judgement, sound, server request
 * and completion. Each test builds the model through the fixture, feeds it keys and confirms, then
 * reads its state and the counts of its signals. Sounds go to the audio fixture's player, which a
 * test ends by hand, and time moves only when a test advances the clock. In the judgement read
 * back, -1 means editing, 1 right and 2 wrong. Tests that loop over rows must bring the state they
 * share with earlier rows, such as stored options, requests and heard sounds, up to date first.
 */
#include "features/wordbook/word_learning/presentation/widgets/write_step/word_learning_write_step_model.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/single_word_spelling/single_word_spelling_audio_session.h"

#include "core/keyboard/keyboard_avoidance_controller.h"
#include "core/keyboard/keyboard_input_session.h"
#include "core/keyboard/keyboard_mode_controller.h"
#include "core/keyboard/keyboard_mode_provider.h"
#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"
#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <optional>

namespace movra::features::wordbook {
namespace {

using platform::Millis;

// Returns the messages of the pending toasts in order, so that comparing the whole list catches an
// extra toast as well as a missing one.
QStringList toastTexts()
{
    QStringList texts;
    for (const core::ToastRequest &request : core::AppToast::pending())
        texts << request.message;
    return texts;
}

// Storage is ready after SetUp, but the model and its spies are null until makeStep runs, so a
// test can store options before the step is made.
class WriteStepModelTest : public test::SessionAudioFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Preferences live in the test's temporary directory, so options stored by one test do not
        // reach the next.
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath("prefs.json")));
        core::AppToast::resetForTests();
    }
    void TearDown() override
    {
        // The model goes first because it was given a bare pointer to the container.
        model.reset();
        container.reset();
        core::AppToast::resetForTests();
        core::AppStorage::resetForTests();
    }

    // The step on the fixture's session, showing "apple" (id 42) under
    // session id "s1".
    void makeStep(qint64 wordsBasicId = 42, const QString &wordName = QStringLiteral("apple"))
    {
        // The real repository runs over the scripted client, so a test can check the request path
        // and body as well as the model's reaction to the reply.
        container = std::make_unique<platform::Container>(platform::ContainerOptions{
            .overrides = {wordBookRepositoryProvider.overrideWithValue(std::make_shared<WordBookRepository>(scripted.client)),
                          core::keyboardModeProvider.overrideWithValue(mode)}});
        model = std::make_unique<WordLearningWriteStepModel>();
        model->setContainer(container.get());
        model->setSessionId(QStringLiteral("s1"));
        model->setAudioSession(session.get());
        SingleWordSpellingParams params;
        params.form = QStringLiteral("undefined");
        params.wordName = wordName;
        params.chinese = {QStringLiteral("n. 苹果")};
        params.wordVoiceEn = QStringLiteral("https://cdn.example/apple-en.mp3");
        params.wordVoiceUs = QStringLiteral("https://cdn.example/apple-us.mp3");
        params.wordsBasicId = wordsBasicId;
        model->setParams(params);
        // No QML engine creates the model here, so the two construction steps are called by hand,
        // after the properties are in place.
        model->classBegin();
        model->componentComplete();
        // The spies attach last: signals sent while the step is being set up are not counted, and
        // each makeStep starts the counts at zero.
        rights = std::make_unique<QSignalSpy>(model.get(), &WordLearningWriteStepModel::rightAnswered);
        completions = std::make_unique<QSignalSpy>(model.get(), &WordLearningWriteStepModel::completionRequested);
        focusRequests = std::make_unique<QSignalSpy>(model->keyboardSession()->focusNode(),
                                                     &core::KeyboardFocusNode::focusRequested);
        unfocusRequests = std::make_unique<QSignalSpy>(model->keyboardSession()->focusNode(),
                                                       &core::KeyboardFocusNode::unfocusRequested);
    }

    // Sends one keyInput per character, as separate key presses. It cannot send a delete, which is
    // an empty string passed to keyInput directly.
    void typeKeys(const QString &keys)
    {
        for (const QChar key : keys)
            model->keyInput(QString(key));
    }

    QTemporaryDir dir;
    movra::test::ScriptedClient scripted;
    // In-app keyboard mode without handwriting; the store hook does nothing, so a mode change is
    // not written anywhere through it.
    std::shared_ptr<core::KeyboardModeController> mode = std::make_shared<core::KeyboardModeController>(
        QStringLiteral("custom"),
        core::KeyboardModeController::Hooks{
            .supported = true, .handwritingSupported = [] { return false; }, .store = [](const QString &) {}});
    std::unique_ptr<platform::Container> container;
    std::unique_ptr<WordLearningWriteStepModel> model;
    std::unique_ptr<QSignalSpy> rights;
    std::unique_ptr<QSignalSpy> completions;
    std::unique_ptr<QSignalSpy> focusRequests;
    std::unique_ptr<QSignalSpy> unfocusRequests;
};

// The judgement, rightAnswered and the wish to hide the panel come at once, while the completion
// and the unfocus wait for the success sound to end. A second confirm in between must add nothing.
TEST_F(WriteStepModelTest, TwoQuickConfirmsRecordTheWordAndCompleteOnce)
{
    makeStep();
    model->setCurrent(true);
    typeKeys(QStringLiteral("applx"));
    model->keyInput(QString()); // deletes the x at the caret
    model->keyInput(QStringLiteral("e"));
    EXPECT_EQ(model->inputValue(), "apple");
    EXPECT_TRUE(model->panelWanted());

    model->confirm();
    model->confirm(); // while the success sound plays
    EXPECT_EQ(rights->count(), 1);
    EXPECT_TRUE(model->busy());
    EXPECT_EQ(model->inputCorrectly(), 1);
    EXPECT_FALSE(model->panelWanted());
    ASSERT_TRUE(startsNext(QString::fromLatin1(SingleWordSpellingAudioSession::kSuccessSound)));
    EXPECT_EQ(unfocusRequests->count(), 0);
    // Ending the sound by hand is what lets the step go on, so the checks above surely ran while
    // it was still playing.
    player()->finish();

    ASSERT_TRUE(movra::test::runUntil([&] { return !model->busy(); }));
    EXPECT_EQ(completions->count(), 1);
    EXPECT_EQ(unfocusRequests->count(), 1);
    EXPECT_EQ(rights->count(), 1);
    EXPECT_TRUE(nothingMorePlays());
    // A right answer sends nothing to the server.
    EXPECT_TRUE(scripted.api->requests.empty());
}

// The right answer is reported before the sound ends, so rightAnswered stays at 1 in both rows;
// only the completion is withheld.
TEST_F(WriteStepModelTest, ARightAnswerCutShortOrEditedDuringItsSoundDoesNotComplete)
{
    struct Row
    {
        const char *name;
        bool leaveStep; // the session stops (the pupil left the step)
        bool typeMore;  // the pupil typed again while the sound played
    };
    for (const Row &row : {Row{"left the step", true, false}, Row{"typed again", false, true}}) {
        SCOPED_TRACE(row.name);
        // The record of loads runs on across rows. Moving the mark to its present size makes
        // startsNext look at this row's sound, not at one from the row before.
        heard = loads().size();
        makeStep();
        typeKeys(QStringLiteral("apple"));
        model->confirm();
        ASSERT_TRUE(startsNext(QString::fromLatin1(SingleWordSpellingAudioSession::kSuccessSound)));
        if (row.leaveStep)
            movra::test::await(session->stop());
        if (row.typeMore) {
            // The answer is now "apples". The sound is then allowed to end normally, which shows
            // that its end alone does not complete the step.
            model->keyInput(QStringLiteral("s"));
            player()->finish();
        }
        // Busy has to clear in both rows, and the counts are read only then, when a completion
        // would already have been sent.
        ASSERT_TRUE(movra::test::runUntil([&] { return !model->busy(); }));
        EXPECT_EQ(rights->count(), 1);
        EXPECT_EQ(completions->count(), 0);
        EXPECT_EQ(unfocusRequests->count(), 0);
    }
}

// The sound plays in every row. The request needs the option on and a non-zero word id, and the
// toast also needs the server to accept.
TEST_F(WriteStepModelTest, AWrongAnswerPlaysItsSoundAndTellsOfTheWrongWordBookOnlyOnceTheServerTookIt)
{
    struct Row
    {
        const char *name;
        std::optional<bool> storedOption; // nothing stored: on
        qint64 wordsBasicId;
        platform::Json reply;
        bool sent;
        bool toast;
    };
    const platform::Json taken{{"code", 200}, {"msg", "ok"}, {"data", nullptr}};
    // The refusal is in the reply's own code, so a reply that merely arrives must not be enough
    // for the toast.
    const platform::Json refused{{"code", 500}, {"msg", "单词不存在"}};
    const Row rows[] = {
        {"option never stored", std::nullopt, 42, taken, true, true},
        {"option on", true, 42, taken, true, true},
        {"option off: sound, no toast", false, 42, taken, false, false},
        {"word without id", std::nullopt, 0, taken, false, false},
        {"refused by the server", true, 42, refused, true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Removing the key differs from storing false: an absent option counts as on, so the first
        // row still sends its request.
        if (row.storedOption)
            core::AppStorage::setBool("spellExerciseOption.addToWrongBook", *row.storedOption);
        else
            core::AppStorage::remove("spellExerciseOption.addToWrongBook");
        core::AppToast::resetForTests();
        scripted.api->requests.clear();
        scripted.api->replies = {row.reply};
        heard = loads().size();
        makeStep(row.wordsBasicId);

        // One p short of "apple", so the answer is judged wrong.
        typeKeys(QStringLiteral("aple"));
        model->confirm();
        EXPECT_EQ(model->inputCorrectly(), 2);
        // Unlike a right answer, a wrong one does not keep the step busy while its sound plays, so
        // the pupil can type on at once.
        EXPECT_FALSE(model->busy());
        ASSERT_TRUE(startsNext(QString::fromLatin1(SingleWordSpellingAudioSession::kWrongSound)));
        if (row.sent) {
            // The request goes out asynchronously, so it is waited for before its path and body
            // are read.
            ASSERT_TRUE(movra::test::runUntil([&] { return !scripted.api->requests.empty(); }));
            EXPECT_EQ(scripted.last().url().path(), "/userWrongWord/addUserWrongWord");
            EXPECT_EQ(*scripted.last().jsonBody(), (platform::Json{{"wordsBasicIdList", {row.wordsBasicId}}}));
        }
        // Lets outstanding work run before counting, so that an unwanted request or toast has its
        // chance to appear in the rows that expect none.
        movra::test::processPending();
        EXPECT_EQ(scripted.api->requests.size(), row.sent ? 1u : 0u);
        EXPECT_EQ(toastTexts(), row.toast ? QStringList{QStringLiteral("已加入错词本")} : QStringList{});
        EXPECT_EQ(rights->count(), 0);
        EXPECT_TRUE(model->panelWanted() == false); // not current in this test

        // Typing again returns to editing with the text kept.
        model->keyInput(QStringLiteral("x"));
        EXPECT_EQ(model->inputCorrectly(), -1);
        EXPECT_EQ(model->inputValue(), "aplex");
    }
}

// The tip lasts 1200 ms from the first tap: still there at 1000 + 199 = 1199, gone one millisecond
// later. Had the second tap at 1000 restarted the timer, the tip would have stayed until 2200.
TEST_F(WriteStepModelTest, TheTipShowsForItsTimeWithoutBeingExtendedAndGoesWithANewWord)
{
    makeStep();
    model->tipTapped();
    EXPECT_TRUE(model->tipVisible());
    clock.advance(Millis(1000));
    model->tipTapped(); // while shown: the timer keeps its end
    clock.advance(Millis(199));
    EXPECT_TRUE(model->tipVisible());
    clock.advance(Millis(1));
    EXPECT_FALSE(model->tipVisible());

    // Shown again, then a new word: hidden at once, field unfocused, and
    // no late timer shows or hides anything.
    model->tipTapped();
    ASSERT_TRUE(model->tipVisible());
    // A changed session id alone counts as a new word here; the params stay the same.
    model->setSessionId(QStringLiteral("s2"));
    EXPECT_FALSE(model->tipVisible());
    EXPECT_EQ(unfocusRequests->count(), 1);
    // The timer must be cancelled, not just ignored, or it could fire during the next word.
    EXPECT_EQ(clock.pendingTimers(), 0);

    // The new word starts with an empty answer of its own.
    EXPECT_EQ(model->inputValue(), "");
}

// With no name there is nothing to show, so the tap must neither show the tip nor start its timer.
TEST_F(WriteStepModelTest, AWordWithoutANameHasNoTip)
{
    makeStep(42, QString());
    model->tipTapped();
    EXPECT_FALSE(model->tipVisible());
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(WriteStepModelTest, BecomingCurrentAsksForTheKeyboardUnlessTheAnswerIsRight)
{
    makeStep();
    model->setCurrent(true);
    EXPECT_EQ(focusRequests->count(), 1);
    // The word is answered while the step is not current, so becoming current again meets an
    // answer already judged right: the request count stays at 1 and the panel stays unwanted.
    model->setCurrent(false);
    typeKeys(QStringLiteral("apple"));
    model->confirm();
    model->setCurrent(true);
    EXPECT_EQ(focusRequests->count(), 1);
    EXPECT_FALSE(model->panelWanted());

    // Tapping the field goes back to editing and asks again.
    model->fieldTapped();
    // The tap takes the judgement from 1 back to -1, and with it the reason for holding the
    // keyboard back.
    EXPECT_EQ(model->inputCorrectly(), -1);
    EXPECT_EQ(focusRequests->count(), 2);
    EXPECT_TRUE(model->panelWanted());
}

// The stored accent picks the recording and an empty address falls back to the other one: with
// American chosen but missing, the British address is played.
TEST_F(WriteStepModelTest, TheSoundButtonPlaysTheWordInThePupilsAccentFallingBackToTheOther)
{
    struct Row
    {
        const char *name;
        std::optional<int> audioType; // stored "audio_type"; 1 American
        const char *british;
        const char *american;
        const char *played; // nullptr: nothing
    };
    const Row rows[] = {
        {"British by default", std::nullopt, "https://cdn.example/en.mp3", "https://cdn.example/us.mp3",
         "https://cdn.example/en.mp3"},
        {"American chosen", 1, "https://cdn.example/en.mp3", "https://cdn.example/us.mp3", "https://cdn.example/us.mp3"},
        {"American missing", 1, "https://cdn.example/en.mp3", "", "https://cdn.example/en.mp3"},
        {"no recording", std::nullopt, "", "", nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.audioType)
            core::AppStorage::setInt("audio_type", *row.audioType);
        else
            core::AppStorage::remove("audio_type");
        heard = loads().size();
        makeStep();
        // Only the two recordings are replaced; the rest of the params stay as makeStep set them.
        SingleWordSpellingParams params = model->params();
        params.wordVoiceEn = QString::fromLatin1(row.british);
        params.wordVoiceUs = QString::fromLatin1(row.american);
        model->setParams(params);
        model->playWordVoice();
        if (row.played) {
            ASSERT_TRUE(startsNext(QString::fromLatin1(row.played)));
            EXPECT_TRUE(model->wordPlaying());
            player()->finish();
            ASSERT_TRUE(movra::test::runUntil([&] { return !model->wordPlaying(); }));
        }
        // For the row without recordings this is the whole check: the button loads nothing at all.
        EXPECT_TRUE(nothingMorePlays());
    }
}

TEST_F(WriteStepModelTest, DisposingForgetsTheWatchedFieldAndStopsTheStep)
{
    makeStep();
    // These two are locals and are destroyed before TearDown resets the model, so the model must
    // have let go of them by the end of the test.
    core::KeyboardAvoidanceController avoidance;
    QQuickItem field;
    model->setAvoidance(&avoidance);
    model->setField(&field);
    avoidance.reportViewport(800, 0);
    model->playWordVoice();
    ASSERT_TRUE(startsNext("https://cdn.example/apple-en.mp3"));
    model->tipTapped();
    // Earlier steps may already have logged stops, so the check below waits for one more than this
    // count instead of for any stop.
    const qsizetype stopsBefore = log->calls.count(QStringLiteral("stop"));

    model->dispose();
    EXPECT_TRUE(model->keyboardSession()->isDisposed());
    EXPECT_FALSE(model->tipVisible());
    EXPECT_EQ(clock.pendingTimers(), 0);
    EXPECT_EQ(avoidance.lift(), 0);
    // The stop reaches the player asynchronously, after dispose has returned.
    ASSERT_TRUE(movra::test::runUntil([&] { return log->calls.count(QStringLiteral("stop")) > stopsBefore; }));

    // Nothing answers afterwards.
    model->confirm();
    model->tipTapped();
    EXPECT_EQ(rights->count(), 0);
    EXPECT_FALSE(model->tipVisible());
    EXPECT_TRUE(nothingMorePlays());
}

} // namespace
} // namespace movra::features::wordbook
