// The reading test's voice loop on the fake player and the fake clock:
// activation, scoring with its feedback clip, stale and refused recordings,
// playback, and the stand-in's scripted evaluations through the real
// gateway.

#include "features/wordbook/word_pronunciation_assessment/word_pronunciation_assessment_voice_session.h"

#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"
#include "tests/shared/support/api_client_fixture.h"
#include "tests/support/await_task.h"

#include "platform/http/http_client.h"
#include "shared/evaluation/voice_evaluation_gateway.h"
#include "tools/api_stand_in/reading_test_stand_in.h"
#include "tools/api_stand_in/stand_in_server.h"
#include "vanto_audio/src/audio/audio_slot.h"

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::wordbook::word_pronunciation_assessment {
namespace {

using platform::Json;
using shared::VoiceEvaluationBean;
using vanto_audio::PronunciationPlayback;

// The directory is a macro that must expand to a string literal, since it is joined to the file
// name at compile time.
const QString kSpoken = QStringLiteral(MOVRA_RECORDING_FIXTURES_DIR "/spoken_apple.wav");
const QString kAppleUrl = QStringLiteral("https://cdn.example/apple.mp3");
const QString kPearUrl = QStringLiteral("https://cdn.example/pear.mp3");
// Compared letter for letter with the path the player is given, so the spelling here has to follow
// the asset's.
const QString kGreat = QStringLiteral("assets/mp3/greate.mp3");
const QString kGood = QStringLiteral("assets/mp3/good.mp3");
const QString kTryAgain = QStringLiteral("assets/mp3/try_again.mp3");

// The score is text, as the evaluation carries it, so a test can give a decimal, a word or no
// score at all. One word entry is always included, which lets tests check that the word scores
// travel with the result.
VoiceEvaluationBean scoredBean(std::optional<QString> score)
{
    VoiceEvaluationBean bean;
    bean.score = std::move(score);
    shared::VoiceEvaluationWordBean word;
    word.words = QStringLiteral("apple");
    bean.textScoreList = std::vector<shared::VoiceEvaluationWordBean>{word};
    return bean;
}

// Drives one voice session and records what leaves it: results handed on in stored, evaluator
// calls in asked, state signals in changes. The inherited helpers check playback in order, so each
// sound a step causes has to be accounted for before the next step is checked.
class ReadingVoiceTest : public wordbook::test::SessionAudioFixture
{
protected:
    using Evaluator = WordPronunciationAssessmentVoiceSession::Evaluator;

    // The session calls back into stored and changes, which are declared after voice and would be
    // destroyed before it. Dropping the session here keeps those callbacks from reaching vectors
    // that are gone.
    ~ReadingVoiceTest() override { voice.reset(); }

    // Replaces any earlier session. stored, asked and changes are left as they are, so a test that
    // loops over cases clears what it counts.
    void make(Evaluator evaluate)
    {
        voice = std::make_unique<WordPronunciationAssessmentVoiceSession>(
            session, std::move(evaluate),
            [this](qint64 id, WordPronunciationAssessmentResult result) { stored.emplace_back(id, std::move(result)); });
        // The connection belongs to the session as sender and ends with it, so a replaced session
        // no longer adds to changes.
        QObject::connect(voice.get(), &WordPronunciationAssessmentVoiceSession::stateChanged, [this] { ++changes; });
    }
    // Answers each call with the same bean and notes the arguments. An empty bean stands for an
    // evaluation that gave no answer.
    Evaluator answering(std::optional<VoiceEvaluationBean> bean)
    {
        // The arguments are taken by value, so the coroutine owns them and does not depend on the
        // caller's strings.
        return [this, bean](QString path, QString word, qint64 id) -> QCoro::Task<std::optional<VoiceEvaluationBean>> {
            asked.push_back({path, word, id});
            co_return bean;
        };
    }
    // Activates apple (id 7) and lets its sound play through.
    void activateApple(std::optional<WordPronunciationAssessmentResult> result = std::nullopt, qint64 id = 7,
                       QString name = QStringLiteral("apple"))
    {
        // The word's sound is checked off here, so later checks in a test see only what follows
        // activation. A failed ASSERT leaves this helper alone; the calling test goes on.
        movra::test::await(voice->activateWord(std::move(result), kAppleUrl, std::move(name), id));
        ASSERT_TRUE(playsThrough(kAppleUrl));
    }
    // Goes through a whole recording: start, stop, submit. It returns what the session answers,
    // which is empty when the recording was refused or its answer was dropped.
    std::optional<WordPronunciationAssessmentResult> recordAndSubmit(const QString &path = kSpoken)
    {
        voice->recordingChanged(true);
        voice->recordingChanged(false);
        // Evaluating is already on when the recording stops, before a path is submitted. Each way
        // out of submitRecording therefore has to turn it off again.
        EXPECT_TRUE(voice->value().evaluating);
        return movra::test::await(voice->submitRecording(path));
    }

    struct Asked
    {
        QString path;
        QString word;
        qint64 id = 0;
    };
    std::unique_ptr<WordPronunciationAssessmentVoiceSession> voice;
    std::vector<std::pair<qint64, WordPronunciationAssessmentResult>> stored;
    std::vector<Asked> asked;
    int changes = 0;
};

TEST_F(ReadingVoiceTest, AScoreIsStoredShownAndAnsweredByItsBandsClip)
{
    // Scores above 80 get the first clip, those above 60 up to 80 the second, and the rest the
    // third, so 81/80 and 61/60 test both edges. The rate is the score divided by 20: 85 gives
    // 4.25. The division uses the rounded score: 85.5 becomes 86 and gives 4.3, not 4.275. An
    // absent or unreadable score counts as 0 and is still a result.
    const struct
    {
        const char *name;
        std::optional<QString> score;
        int expected;
        double rate;
        QString clip;
    } cases[] = {
        {"90", QStringLiteral("90"), 90, 4.5, kGreat},
        {"81", QStringLiteral("81"), 81, 4.05, kGreat},
        {"80", QStringLiteral("80"), 80, 4.0, kGood},
        {"61", QStringLiteral("61"), 61, 3.05, kGood},
        {"60", QStringLiteral("60"), 60, 3.0, kTryAgain},
        {"85 keeps its quarter star", QStringLiteral("85"), 85, 4.25, kGreat},
        {"a decimal score rounds half up", QStringLiteral("85.5"), 86, 4.3, kGreat},
        {"no score reads as 0", std::nullopt, 0, 0.0, kTryAgain},
        {"an unreadable score reads as 0", QStringLiteral("good"), 0, 0.0, kTryAgain},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        stored.clear();
        asked.clear();
        make(answering(scoredBean(c.score)));
        activateApple();

        const auto result = recordAndSubmit();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->score, c.expected);
        EXPECT_DOUBLE_EQ(result->rate, c.rate);
        EXPECT_EQ(result->recordedPath, kSpoken);
        ASSERT_EQ(result->textScoreList.size(), 1u);
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].first, 7);
        // The callback gets the same result as the caller, handed on once and under the id of the
        // active word.
        EXPECT_EQ(stored[0].second, *result);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].path, kSpoken);
        EXPECT_EQ(asked[0].word, QStringLiteral("apple"));
        EXPECT_EQ(asked[0].id, 7);
        EXPECT_EQ(voice->value().score, c.expected);
        EXPECT_DOUBLE_EQ(voice->value().rate, c.rate);
        EXPECT_FALSE(voice->value().evaluating);
        EXPECT_EQ(voice->value().recordedPath, kSpoken);
        // The feedback clip plays once and nothing follows it.
        ASSERT_TRUE(playsThrough(c.clip));
        EXPECT_TRUE(nothingMorePlays());
    }
}

TEST_F(ReadingVoiceTest, ARecordingThatCannotBeScoredNeverReachesTheEvaluator)
{
    // Each row breaks one condition and keeps the others valid, so the refusal can only come from
    // that one.
    const struct
    {
        const char *name;
        QString word;
        qint64 id;
        QString path;
    } cases[] = {
        {"an empty path", QStringLiteral("apple"), 7, QString()},
        {"a word without id", QStringLiteral("apple"), 0, kSpoken},
        {"a word without name", QString(), 7, kSpoken},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        stored.clear();
        make(answering(scoredBean(QStringLiteral("90"))));
        // The sound still plays for a word without an id or a name; only scoring needs them.
        activateApple(std::nullopt, c.id, c.word);
        EXPECT_FALSE(recordAndSubmit(c.path));
        EXPECT_TRUE(asked.empty());
        EXPECT_TRUE(stored.empty());
        // The helper saw evaluating turned on, so this shows that a refusal clears it.
        EXPECT_FALSE(voice->value().evaluating);
        EXPECT_FALSE(voice->value().validRecording);
        // -1 means no score. It differs from 0, which is a real score with a clip of its own.
        EXPECT_EQ(voice->value().score, -1);
        EXPECT_TRUE(nothingMorePlays());
    }
    // Nothing active at all (cleared): the same.
    make(answering(scoredBean(QStringLiteral("90"))));
    movra::test::await(voice->clear());
    // The path is a good one here, so the refusal comes from there being no active word.
    EXPECT_FALSE(recordAndSubmit());
    EXPECT_TRUE(asked.empty());
}

TEST_F(ReadingVoiceTest, LeavingTheWordDuringScoringStoresAndShowsNothing)
{
    // Holds the evaluation open until complete() is called, which lets the test act while scoring
    // is under way.
    vanto_audio::AudioSlot<std::optional<VoiceEvaluationBean>> answer;
    int calls = 0;
    make([&answer, &calls](QString, QString, qint64) -> QCoro::Task<std::optional<VoiceEvaluationBean>> {
        ++calls;
        // The wait runs on a copy in the coroutine's own frame. Copies share the outcome, so
        // completing answer wakes it.
        auto pending = answer;
        co_return co_await pending.wait();
    });
    activateApple();
    voice->recordingChanged(true);
    voice->recordingChanged(false);
    auto submitting = voice->submitRecording(kSpoken);
    // Makes sure the evaluator was really called. Without this wait the word could change before
    // scoring began, which is a different case.
    ASSERT_TRUE(movra::test::runUntil([&] { return calls == 1; }));

    // Apple's answer is still open when pear becomes active, so the answer that arrives next
    // belongs to a word no longer shown.
    movra::test::await(voice->activateWord(std::nullopt, kPearUrl, QStringLiteral("pear"), 8));
    ASSERT_TRUE(playsThrough(kPearUrl));
    answer.complete(scoredBean(QStringLiteral("95")));
    // The late 95 is dropped whole: the submitter gets an empty result, nothing is stored under
    // either id and pear's state stays unscored.
    EXPECT_FALSE(movra::test::await(std::move(submitting)));
    EXPECT_TRUE(stored.empty());
    EXPECT_EQ(voice->value().score, -1);
    EXPECT_FALSE(voice->value().evaluating);
    EXPECT_FALSE(voice->value().hasRecording());
    EXPECT_TRUE(nothingMorePlays()) << "no feedback for the dropped answer";
}

TEST_F(ReadingVoiceTest, ANewRecordingDuringTheFeedbackClearsTheScoreButNotTheStoredResult)
{
    make(answering(scoredBean(QStringLiteral("90"))));
    activateApple();
    ASSERT_TRUE(recordAndSubmit());
    // Only waits for the clip to start, so the feedback is still sounding when the next recording
    // begins.
    ASSERT_TRUE(startsNext(kGreat));
    EXPECT_EQ(voice->value().playback, PronunciationPlayback::feedback);

    voice->recordingChanged(true);
    // Lets the stop of the feedback take effect before the player's status is read.
    movra::test::processPending();
    EXPECT_TRUE(voice->value().recording);
    EXPECT_EQ(voice->value().score, -1);
    EXPECT_FALSE(voice->value().textScoreList);
    EXPECT_FALSE(voice->value().hasRecording());
    EXPECT_NE(session->snapshot().status, vanto_audio::AudioSessionStatus::playing) << "the feedback stopped";
    // Only the shown score is cleared; the 90 handed on before is neither withdrawn nor repeated.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].second.score, 90);

    // The second recording's result is the one handed on last.
    make(answering(scoredBean(QStringLiteral("70"))));
    // stored is deliberately not cleared after the new session is made, so the 70 is expected as
    // its second entry.
    activateApple();
    ASSERT_TRUE(recordAndSubmit());
    ASSERT_TRUE(playsThrough(kGood));
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored.back().second.score, 70);
}

// The result is stored before its feedback clip starts: a clip cut then
// still answers the stored result, so the page reports no failure.
TEST_F(ReadingVoiceTest, AFeedbackClipCutBeforeItStartsStillAnswersTheStoredResult)
{
    struct Case
    {
        const char *name;
        // Returns a task so that both kinds of cut can be started and awaited in the same way.
        std::function<QCoro::Task<void>()> cut;
    };
    const Case cases[] = {
        {"a new recording",
         [this]() -> QCoro::Task<void> {
             // This call returns at once, so the coroutine around it is finished as soon as it has
             // run.
             voice->recordingChanged(true);
             co_return;
         }},
        {"another word", [this] { return voice->activateWord(std::nullopt, kPearUrl, QStringLiteral("pear"), 8); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        stored.clear();
        make(answering(scoredBean(QStringLiteral("90"))));
        activateApple();
        // From here a requested clip stays in loading, which keeps the feedback from starting
        // until the test lets it go.
        player()->holdLoads = true;
        voice->recordingChanged(true);
        voice->recordingChanged(false);
        auto submitting = voice->submitRecording(kSpoken);
        // heard counts the loads already accounted for, so a greater size means the feedback clip
        // was requested. The next line consumes that entry.
        ASSERT_TRUE(movra::test::runUntil([&] { return loads().size() > heard; }));
        EXPECT_EQ(loads().at(heard++), kGreat);
        // The clip is still held in loading, so a stored result at this point proves that storing
        // comes first.
        ASSERT_EQ(stored.size(), 1u);

        // Started while the clip is held, but awaited only after the release. Awaiting it earlier
        // would leave the load held for as long as the wait lasted.
        auto cutting = c.cut();
        // Switched off before the held load is released, so later loads, such as pear's sound, are
        // not held as well.
        player()->holdLoads = false;
        player()->releaseLoad();
        movra::test::await(std::move(cutting));
        const auto result = movra::test::await(std::move(submitting));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->score, 90);
        EXPECT_EQ(stored.size(), 1u);
        // Marks whatever the cut loaded itself as heard, so the next case counts from a known
        // point.
        heard = loads().size();
    }
}

TEST_F(ReadingVoiceTest, ActivationRestoresAStoredResultOrClearsIt)
{
    // This evaluator has no answer to give; the scores seen in this test come from the result
    // passed to activateWord.
    make(answering(std::nullopt));
    const WordPronunciationAssessmentResult kept{
        .rate = 4.25, .score = 85, .textScoreList = scoredBean(QStringLiteral("85")).textScoreList.value(),
        .recordedPath = kSpoken};
    // The stored result comes back complete, with score, rate, word scores and recording, without
    // a new evaluation.
    activateApple(kept);
    EXPECT_EQ(voice->value().score, 85);
    EXPECT_DOUBLE_EQ(voice->value().rate, 4.25);
    EXPECT_EQ(voice->value().recordedPath, kSpoken);
    EXPECT_EQ(voice->value().textScoreList, kept.textScoreList);
    EXPECT_EQ(voice->activeWordId(), 7);

    // Another word without a result: nothing shown; then nothing active.
    movra::test::await(voice->activateWord(std::nullopt, kPearUrl, QStringLiteral("pear"), 8));
    ASSERT_TRUE(playsThrough(kPearUrl));
    EXPECT_EQ(voice->value().score, -1);
    EXPECT_FALSE(voice->value().hasRecording());
    movra::test::await(voice->clear());
    // Comparing with a default state catches a field that clear() leaves behind. The active id
    // returns to 0, the value for no word.
    EXPECT_EQ(voice->value(), WordPronunciationAssessmentVoiceState{});
    EXPECT_EQ(voice->activeWordId(), 0);
    // With no active word both calls finish without an error and without a sound.
    movra::test::await(voice->playWord());
    movra::test::await(voice->playStandard());
    EXPECT_TRUE(nothingMorePlays());
}

TEST_F(ReadingVoiceTest, PlaysTheStandardTheRecordingAndPlainPhonesOnly)
{
    make(answering(scoredBean(QStringLiteral("50"))));
    activateApple();
    movra::test::await(voice->playRecording()); // nothing recorded yet
    EXPECT_TRUE(nothingMorePlays());

    movra::test::await(voice->playStandard());
    // Checked while the clip is sounding, because playback names its kind only until the player
    // finishes and then returns to none.
    ASSERT_TRUE(startsNext(kAppleUrl));
    EXPECT_EQ(voice->value().playback, PronunciationPlayback::standard);
    player()->finish();
    movra::test::processPending();
    EXPECT_EQ(voice->value().playback, PronunciationPlayback::none);

    // A score of 50 lies in the lowest band, so its clip has to be played off before the recording
    // is asked for.
    ASSERT_TRUE(recordAndSubmit());
    ASSERT_TRUE(playsThrough(kTryAgain));
    movra::test::await(voice->playRecording());
    ASSERT_TRUE(startsNext(kSpoken));
    EXPECT_EQ(voice->value().playback, PronunciationPlayback::recording);
    player()->finish();
    movra::test::processPending();

    movra::test::await(voice->playPhone(QStringLiteral("ae")));
    ASSERT_TRUE(playsThrough(wordbook::test::manVoiceClip(QStringLiteral("ae"))));
    // The id becomes part of the clip's path, so an empty id or one with a slash or a dot plays
    // nothing. Only a plain id such as "ae" reaches the player.
    for (const char *id : {"", "../x", "a/b", "ae.mp3", "/etc/passwd"}) {
        SCOPED_TRACE(id);
        movra::test::await(voice->playPhone(QString::fromLatin1(id)));
        EXPECT_TRUE(nothingMorePlays());
    }
    // The recording is left running, so the same phone that played above is now silent.
    voice->recordingChanged(true);
    movra::test::await(voice->playPhone(QStringLiteral("ae")));
    movra::test::await(voice->playWord());
    EXPECT_TRUE(nothingMorePlays()) << "nothing plays while recording";
}

TEST_F(ReadingVoiceTest, AfterDisposeNothingChangesOrPlays)
{
    vanto_audio::AudioSlot<std::optional<VoiceEvaluationBean>> answer;
    make([&answer](QString, QString, qint64) -> QCoro::Task<std::optional<VoiceEvaluationBean>> {
        auto pending = answer;
        co_return co_await pending.wait();
    });
    activateApple();
    voice->recordingChanged(true);
    voice->recordingChanged(false);
    auto submitting = voice->submitRecording(kSpoken);
    // Gives the submission the chance to reach the open answer before the session is disposed.
    movra::test::processPending();
    voice->dispose();
    // A second dispose has to do nothing.
    voice->dispose();
    // Counted after disposal, so a signal sent by dispose() itself would not matter. Everything
    // below must leave the count unchanged.
    const int before = changes;
    answer.complete(scoredBean(QStringLiteral("90")));
    // The caller still gets its task finished, with an empty result, though the answer arrived
    // after disposal.
    EXPECT_FALSE(movra::test::await(std::move(submitting)));
    voice->recordingChanged(true);
    voice->recordingFailed();
    movra::test::await(voice->activateWord(std::nullopt, kPearUrl, QStringLiteral("pear"), 8));
    movra::test::await(voice->playStandard());
    EXPECT_EQ(changes, before);
    EXPECT_TRUE(stored.empty());
    EXPECT_TRUE(nothingMorePlays());
}

// Through the real gateway against the stand-in, each answer as a rule scripts it.
class ReadingVoiceStandInTest : public ReadingVoiceTest
{
protected:
    // The server is started before its base address is read for the client, and the gateway is
    // built on that client.
    ReadingVoiceStandInTest()
    {
        tools::StandInOptions options;
        options.dataDir = MOVRA_STAND_IN_DATA_DIR;
        server = std::make_unique<tools::StandInServer>(options);
        server->start();
        shared::OutsideAddressPolicy policy;
        policy.allowLoopback = true;
        gateway = std::make_shared<shared::VoiceEvaluationGateway>(
            movra::test::makeTestApiClient(QString::fromStdString(server->baseUrl())),
            std::make_shared<platform::HttpClient>(platform::HttpClientOptions{}), policy);
    }
    ~ReadingVoiceStandInTest() override
    {
        // The session goes before the server stops. The base destructor also drops it, but that
        // runs after this one, when the server would already be down.
        voice.reset();
        server->stop();
    }
    Evaluator throughGateway()
    {
        // The evaluator holds its own share of the gateway, so it does not depend on the fixture's
        // member.
        return [gateway = gateway](QString path, QString word,
                                   qint64 id) -> QCoro::Task<std::optional<VoiceEvaluationBean>> {
            auto request = vanto_audio::VoiceEvaluationRequest::word(path, word, QString::number(id));
            auto scored = co_await gateway->evaluate(std::move(request));
            // Only the data is passed on, so the session sees a failed evaluation as one without a
            // bean.
            co_return scored.data;
        };
    }
    int evaluateCalls()
    {
        int count = 0;
        // The path is counted with or without its leading slash, so the count does not hang on how
        // the server writes it.
        for (const tools::ReceivedCall &call : server->calls())
            count += call.path == "/outside/evaluate" || call.path == "outside/evaluate" ? 1 : 0;
        return count;
    }
    void script(Json rule)
    {
        // The rule is a copy, so the fields added here do not change the case it came from. times
        // is 1 because each case submits one recording.
        rule["path"] = "outside/evaluate";
        rule["times"] = 1;
        server->setRule(tools::StandInRule::fromJson(rule));
    }

    std::unique_ptr<tools::StandInServer> server;
    std::shared_ptr<shared::VoiceEvaluationGateway> gateway;
};

TEST_F(ReadingVoiceStandInTest, ScriptedEvaluationsGiveTheirScoresPhonesAndClips)
{
    // An empty score marks the row where the evaluation fails; its phones and clip are not looked
    // at. The other rows repeat the edges of the bands, this time through the real request and
    // reply, and one delays the reply.
    const struct
    {
        const char *name;
        Json rule;
        std::optional<int> score;
        std::size_t phones;
        QString clip;
    } cases[] = {
        {"90 with 8 phones", {{"data", tools::readingTestEvaluation("90", 8)}}, 90, 8, kGreat},
        {"81 with 9 phones", {{"data", tools::readingTestEvaluation("81", 9)}}, 81, 9, kGreat},
        {"80 with 10 phones", {{"data", tools::readingTestEvaluation("80", 10)}}, 80, 10, kGood},
        {"61", {{"data", tools::readingTestEvaluation("61", 3)}}, 61, 3, kGood},
        {"60", {{"data", tools::readingTestEvaluation("60", 3)}}, 60, 3, kTryAgain},
        {"85.5", {{"data", tools::readingTestEvaluation("85.5", 4)}}, 86, 4, kGreat},
        {"no score", {{"data", tools::readingTestEvaluation(std::nullopt, 2)}}, 0, 2, kTryAgain},
        {"a slow reply", {{"data", tools::readingTestEvaluation("90", 8)}, {"delayMs", 300}}, 90, 8, kGreat},
        {"a failure", {{"status", 500}}, std::nullopt, 0, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        script(c.rule);
        stored.clear();
        make(throughGateway());
        activateApple();
        const auto result = recordAndSubmit();
        EXPECT_FALSE(voice->value().evaluating);
        // A failure differs from a refusal: the recording was valid, so it stays with the session
        // and can be played, but no result is stored and no clip answers it.
        if (!c.score) {
            EXPECT_FALSE(result);
            EXPECT_TRUE(stored.empty());
            EXPECT_EQ(voice->value().score, -1);
            EXPECT_TRUE(voice->value().hasRecording()) << "the recording stays playable";
            EXPECT_TRUE(nothingMorePlays());
            continue;
        }
        ASSERT_TRUE(result);
        EXPECT_EQ(result->score, *c.score);
        ASSERT_EQ(result->textScoreList.size(), 1u);
        const auto &phones = result->textScoreList[0].phoneList.value();
        ASSERT_EQ(phones.size(), c.phones);
        EXPECT_EQ(phones[0].ipaId, QString::fromLatin1(tools::kReadingTestPhoneIds[0]));
        ASSERT_TRUE(playsThrough(c.clip));
        // Every phone the stand-in names has its bundled clip, which plays.
        const QString last = phones.back().ipaId.value_or(QString());
        // The phone counts run from 2 to 10, so the last phone differs between several rows and
        // more than one clip gets played.
        movra::test::await(voice->playPhone(last));
        ASSERT_TRUE(playsThrough(wordbook::test::manVoiceClip(last)));
    }
}

TEST_F(ReadingVoiceStandInTest, ARefusedRecordingNeverReachesTheStandIn)
{
    make(throughGateway());
    activateApple(std::nullopt, 0);
    // Cleared after the activation, so the checks below cover only what the two submissions and
    // the second activation cause.
    server->clearCalls();
    EXPECT_FALSE(recordAndSubmit());
    // The word is valid this time and the path is empty, which tests the other reason for a
    // refusal.
    activateApple();
    EXPECT_FALSE(recordAndSubmit(QString()));
    // Neither the evaluation itself nor a call with voiceEvaluation in its path may appear, so the
    // refusal has to come before the gateway sends such a request.
    EXPECT_EQ(evaluateCalls(), 0);
    for (const tools::ReceivedCall &call : server->calls())
        EXPECT_EQ(call.path.find("voiceEvaluation"), std::string::npos) << call.path;
}

} // namespace
} // namespace movra::features::wordbook::word_pronunciation_assessment
