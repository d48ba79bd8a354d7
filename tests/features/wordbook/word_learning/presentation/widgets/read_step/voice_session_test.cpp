// The read step's voice session on the fake player and the fake clock;
// scoring through the evaluation gateway against the in-process stand-in,
// whose "outside/evaluate" rule scripts each answer.

#include "features/wordbook/word_learning/presentation/widgets/read_step/word_learning_voice_session.h"

#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"
#include "tests/shared/support/api_client_fixture.h"
#include "tests/support/await_task.h"

#include "platform/http/http_client.h"
#include "shared/evaluation/voice_evaluation_gateway.h"
#include "tools/api_stand_in/stand_in_server.h"
#include "vanto_audio/src/audio/audio_slot.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using platform::Json;
using shared::VoiceEvaluationBean;

const QString kSpokenApple = QStringLiteral(MOVRA_RECORDING_FIXTURES_DIR "/spoken_apple.wav");
const QString kAppleUrl = QStringLiteral("https://cdn.example/apple.mp3");
const QString kGreat = QStringLiteral("assets/mp3/greate.mp3");
const QString kGood = QStringLiteral("assets/mp3/good.mp3");
const QString kTryAgain = QStringLiteral("assets/mp3/try_again.mp3");

VoiceEvaluationBean beanScored(const QString &score)
{
    VoiceEvaluationBean bean;
    bean.score = score;
    return bean;
}

// Holds one session at a time, with its evaluator chosen through make. The members below note what
// the evaluator was asked, which scores were reported and how often the state changed.
class WordLearningVoiceSessionTest : public test::SessionAudioFixture
{
protected:
    using Evaluate = WordLearningVoiceSession::Evaluate;

    // Replaces the earlier session, which is destroyed once the new one is built. The lists and
    // the counter are not reset here, so a test that calls make in a loop clears what it judges
    // per round.
    void make(Evaluate evaluate, QString name = QStringLiteral("apple"), qint64 id = 7)
    {
        voice = std::make_unique<WordLearningVoiceSession>(
            session, std::move(evaluate), [this](int score) { scores.push_back(score); }, std::move(name), id);
        voice->setStandardUrl(kAppleUrl);
        // Connected after the standard address is set, so that setup step is not counted as a
        // change.
        QObject::connect(voice.get(), &WordLearningVoiceSession::stateChanged, [this] { ++changes; });
    }
    // An evaluator that answers `bean` and notes what it was asked.
    Evaluate answering(std::optional<VoiceEvaluationBean> bean)
    {
        // The arguments are taken by value, so the coroutine keeps its own copies. `bean` and
        // `this` stay in the lambda itself, so whoever holds the evaluator has to keep it alive
        // while a call runs.
        return [this, bean](QString path, QString word, qint64 id) -> QCoro::Task<std::optional<VoiceEvaluationBean>> {
            asked.push_back({path, word, id});
            co_return bean;
        };
    }
    // Records, stops and submits `path`; the submit's answer.
    bool recordAndSubmit(const QString &path = kSpokenApple)
    {
        // Starting and stopping already puts the session in its evaluating state, before there is
        // a path. submitRecording then hands over the file and ends that state, scored or not.
        voice->recordingChanged(true);
        voice->recordingChanged(false);
        EXPECT_TRUE(voice->value().pronunciation.evaluating);
        return movra::test::await(voice->submitRecording(path));
    }

    struct Asked
    {
        QString path;
        QString word;
        qint64 id = 0;
    };
    std::unique_ptr<WordLearningVoiceSession> voice;
    std::vector<int> scores;
    std::vector<Asked> asked;
    int changes = 0;
};

// Through the real gateway: the stand-in's evaluation answers as each rule
// scripts it.
class WordLearningVoiceStandInTest : public WordLearningVoiceSessionTest
{
protected:
    WordLearningVoiceStandInTest()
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
    // Runs before the members are destroyed, so the server stops while the gateway still exists.
    // The session in the base class goes last, and its evaluator holds its own share of the
    // gateway.
    ~WordLearningVoiceStandInTest() override { server->stop(); }

    Evaluate throughGateway()
    {
        return [gateway = gateway](QString path, QString word,
                                   qint64 id) -> QCoro::Task<std::optional<VoiceEvaluationBean>> {
            auto request = vanto_audio::VoiceEvaluationRequest::word(path, word, QString::number(id));
            auto scored = co_await gateway->evaluate(std::move(request));
            co_return scored.data;
        };
    }
    // The word ids the stand-in was sent, since the last look.
    std::vector<std::string> sentWordIds()
    {
        std::vector<std::string> ids;
        for (const tools::ReceivedCall &call : server->calls()) {
            for (const auto &[name, value] : call.formFields) {
                if (name == "wordBasicId")
                    ids.push_back(value);
            }
        }
        server->clearCalls();
        return ids;
    }

    std::unique_ptr<tools::StandInServer> server;
    std::shared_ptr<shared::VoiceEvaluationGateway> gateway;
};

// The rows sit on both sides of each band edge: 81 plays the great clip, 80 and 61 the good one,
// 60 the try-again one. The band and the rate follow the rounded score. 85.5 becomes 86 and so 86
// / 20 = 4.3, not 4.275, and 80.4 becomes 80, which stays in the good band.
TEST_F(WordLearningVoiceStandInTest, EachScoreIsReportedShownAndAnsweredByItsBandsClip)
{
    const struct
    {
        const char *name;
        Json rule;
        int score;
        double rate;
        QString clip;
    } cases[] = {
        {"90", {{"data", {{"score", "90"}}}}, 90, 4.5, kGreat},
        {"81", {{"data", {{"score", "81"}}}}, 81, 4.05, kGreat},
        {"80", {{"data", {{"score", "80"}}}}, 80, 4.0, kGood},
        {"61", {{"data", {{"score", "61"}}}}, 61, 3.05, kGood},
        {"60", {{"data", {{"score", "60"}}}}, 60, 3.0, kTryAgain},
        {"a decimal score rounds half up", {{"data", {{"score", "85.5"}}}}, 86, 4.3, kGreat},
        {"a decimal score under a band", {{"data", {{"score", "80.4"}}}}, 80, 4.0, kGood},
        {"no score reads as 0", {{"data", Json::object()}}, 0, 0.0, kTryAgain},
        {"a slow reply still counts", {{"data", {{"score", "90"}}}, {"delayMs", 300}}, 90, 4.5, kGreat},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Json rule = c.rule;
        rule["path"] = "outside/evaluate";
        rule["times"] = 1;
        server->setRule(tools::StandInRule::fromJson(rule));
        scores.clear();
        make(throughGateway());

        ASSERT_TRUE(recordAndSubmit());
        EXPECT_EQ(scores, std::vector<int>{c.score});
        EXPECT_EQ(voice->value().score(), c.score);
        EXPECT_DOUBLE_EQ(voice->value().rate(), c.rate);
        EXPECT_FALSE(voice->value().pronunciation.evaluating);
        EXPECT_EQ(voice->value().pronunciation.recordedPath, kSpokenApple);
        const std::vector<std::string> ids = sentWordIds();
        // all_of is true for an empty list, so the check that something was sent has to come with
        // it.
        EXPECT_FALSE(ids.empty());
        EXPECT_TRUE(std::all_of(ids.begin(), ids.end(), [](const std::string &id) { return id == "7"; }));
        ASSERT_TRUE(playsThrough(c.clip));
        EXPECT_TRUE(nothingMorePlays());
    }
}

// A refused request is not the same as an answer without a score. The latter counts as 0 and plays
// the try-again clip, while this one leaves the score at -1, reports nothing and stays silent.
TEST_F(WordLearningVoiceStandInTest, AFailedEvaluationKeepsNoScoreButTheRecording)
{
    server->setRule(tools::StandInRule::fromJson({{"path", "outside/evaluate"}, {"status", 500}, {"times", 1}}));
    make(throughGateway());

    EXPECT_FALSE(recordAndSubmit());
    EXPECT_TRUE(scores.empty());
    EXPECT_EQ(voice->value().score(), -1);
    EXPECT_FALSE(voice->value().evaluation.has_value());
    EXPECT_FALSE(voice->value().pronunciation.evaluating);
    EXPECT_TRUE(voice->value().hasRecording()) << "the play buttons stay";
    EXPECT_TRUE(nothingMorePlays());
}

// Covers two moments at which a new recording wipes the previous attempt: while its answer is
// still awaited, and after its score is shown. In the first, the late 95 must be neither stored
// nor reported, and the submit ends with false.
TEST_F(WordLearningVoiceSessionTest, ANewRecordingClearsTheScoreAndDropsALateAnswer)
{
    vanto_audio::AudioSlot<std::optional<VoiceEvaluationBean>> answer;
    int calls = 0;
    make([&answer, &calls](QString, QString, qint64) -> QCoro::Task<std::optional<VoiceEvaluationBean>> {
        ++calls;
        // The slot is copied into the coroutine, and completing `answer` in the test still wakes
        // the copy, so copies share one result.
        auto pending = answer;
        co_return co_await pending.wait();
    });
    voice->recordingChanged(true);
    voice->recordingChanged(false);
    auto submitting = voice->submitRecording(kSpokenApple);
    // Waits until the evaluator has been asked; otherwise the second recording could begin before
    // there is an answer to drop.
    ASSERT_TRUE(movra::test::runUntil([&] { return calls == 1; }));

    voice->recordingChanged(true); // the pupil records again before the answer
    EXPECT_TRUE(voice->value().pronunciation.recording);
    EXPECT_FALSE(voice->value().pronunciation.evaluating);
    answer.complete(beanScored(QStringLiteral("95")));
    EXPECT_FALSE(movra::test::await(std::move(submitting)));
    EXPECT_TRUE(scores.empty());
    EXPECT_EQ(voice->value().score(), -1);
    EXPECT_TRUE(nothingMorePlays()) << "no feedback for the dropped answer";

    // A scored attempt, then a new recording: the score goes at once.
    make(answering(beanScored(QStringLiteral("70"))));
    ASSERT_TRUE(recordAndSubmit());
    ASSERT_TRUE(playsThrough(kGood));
    EXPECT_EQ(voice->value().score(), 70);
    // Starting is enough to clear the score and the text scores; the session does not wait for the
    // stop or the next answer.
    voice->recordingChanged(true);
    EXPECT_EQ(voice->value().score(), -1);
    EXPECT_FALSE(voice->value().textScoreList().has_value());
}

// An id must be above zero, and the name and the path must not be empty. The check happens on
// submit, not on stop, which is why recordAndSubmit still sees the evaluating state first. The
// submit then drops that state and marks the recording as not valid.
TEST_F(WordLearningVoiceSessionTest, AWordWithoutIdOrNameOrARecordingWithoutPathIsNeverScored)
{
    const struct
    {
        const char *name;
        QString word;
        qint64 id;
        QString path;
    } cases[] = {
        {"no id", QStringLiteral("apple"), 0, kSpokenApple},
        {"a negative id", QStringLiteral("apple"), -3, kSpokenApple},
        {"no name", QString(), 7, kSpokenApple},
        {"no recording path", QStringLiteral("apple"), 7, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        make(answering(beanScored(QStringLiteral("90"))), c.word, c.id);
        EXPECT_FALSE(recordAndSubmit(c.path));
        EXPECT_TRUE(asked.empty());
        EXPECT_TRUE(scores.empty());
        EXPECT_FALSE(voice->value().pronunciation.evaluating);
        EXPECT_FALSE(voice->value().pronunciation.validRecording);
        EXPECT_EQ(voice->value().score(), -1);
    }
    EXPECT_TRUE(nothingMorePlays());
}

// The id reaches the evaluator as a qint64; turning it into text is left to the evaluator, as
// throughGateway does.
TEST_F(WordLearningVoiceSessionTest, TheEvaluatorGetsThePathTheNameAndTheIdAsAnInteger)
{
    make(answering(beanScored(QStringLiteral("88"))), QStringLiteral("apple"), 1015001);
    ASSERT_TRUE(recordAndSubmit());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].path, kSpokenApple);
    EXPECT_EQ(asked[0].word, QStringLiteral("apple"));
    EXPECT_EQ(asked[0].id, 1015001);
    ASSERT_TRUE(playsThrough(kGreat));
}

// An absent evaluation is treated like a failure, unlike a bean with no score in it. In the second
// half recordingError ends a recording that was neither stopped nor submitted, and the session
// must not be left recording or evaluating.
TEST_F(WordLearningVoiceSessionTest, AnEmptyEvaluationOrAFailedRecordingKeepsNothing)
{
    make(answering(std::nullopt));
    EXPECT_FALSE(recordAndSubmit());
    EXPECT_EQ(voice->value().score(), -1);
    EXPECT_FALSE(voice->value().pronunciation.evaluating);

    voice->recordingChanged(true);
    voice->recordingError();
    EXPECT_FALSE(voice->value().pronunciation.recording);
    EXPECT_FALSE(voice->value().pronunciation.validRecording);
    EXPECT_FALSE(voice->value().pronunciation.evaluating);
    EXPECT_TRUE(nothingMorePlays());
}

// The playback mark is 2 for the standard clip and 3 for the pupil's own recording; the feedback
// clip and the phones leave the playback at none. Without a source, be it no recording, an empty
// phone or an empty address, the call ends and no clip starts.
TEST_F(WordLearningVoiceSessionTest, PlaysTheStandardTheRecordingAndAPhoneAndMarksThePlayback)
{
    make(answering(beanScored(QStringLiteral("50"))));
    movra::test::await(voice->playRecording()); // nothing recorded yet
    EXPECT_TRUE(nothingMorePlays());

    movra::test::await(voice->playStandard());
    ASSERT_TRUE(startsNext(kAppleUrl));
    EXPECT_EQ(voice->value().playback(), WordLearningVoicePlayback::standard);
    EXPECT_EQ(wordLearningVoicePlaybackMark(voice->value().playback()), 2);
    player()->finish();
    movra::test::processPending();
    EXPECT_EQ(voice->value().playback(), WordLearningVoicePlayback::none);

    ASSERT_TRUE(recordAndSubmit());
    ASSERT_TRUE(playsThrough(kTryAgain));
    EXPECT_EQ(voice->value().playback(), WordLearningVoicePlayback::none) << "feedback is no mark";
    movra::test::await(voice->playRecording());
    ASSERT_TRUE(startsNext(kSpokenApple));
    EXPECT_EQ(wordLearningVoicePlaybackMark(voice->value().playback()), 3);
    player()->finish();
    movra::test::processPending();

    voice->playPhone(QStringLiteral("ae"));
    ASSERT_TRUE(playsThrough(test::manVoiceClip(QStringLiteral("ae"))));
    voice->playPhone(QString());
    EXPECT_TRUE(nothingMorePlays());
    EXPECT_EQ(voice->value().playback(), WordLearningVoicePlayback::none) << "a phone is no mark";

    voice->setStandardUrl(QString());
    movra::test::await(voice->playStandard());
    EXPECT_TRUE(nothingMorePlays());
}

// The accepted ids use letters of either case, digits, an underscore or a hyphen. A dot, a slash,
// a backslash, a trailing space or a letter outside ASCII makes phoneClip return nothing, and
// playPhone then stays silent. The whole id has to fit: "ae " fails although "ae" plays.
TEST_F(WordLearningVoiceSessionTest, OnlyAPlainPhoneIdPlaysItsBundledClip)
{
    make(answering(std::nullopt));
    for (const char *id : {"ae", "ch", "ng"}) {
        SCOPED_TRACE(id);
        voice->playPhone(QString::fromLatin1(id));
        ASSERT_TRUE(playsThrough(test::manVoiceClip(QString::fromLatin1(id))));
    }
    for (const char *id : {"i_2", "ch-1", "OO"})
        EXPECT_EQ(WordLearningVoiceSession::phoneClip(QString::fromLatin1(id)), test::manVoiceClip(QString::fromLatin1(id)));
    for (const char *id : {"../x", "a/b", "..", "a.mp3", "ae ", "https://x.example/a", "\\a", "ʃ"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(WordLearningVoiceSession::phoneClip(QString::fromUtf8(id)));
        voice->playPhone(QString::fromUtf8(id));
        EXPECT_TRUE(nothingMorePlays());
    }
}

// The answer is still awaited when the session is disposed, so the test covers both the late score
// and the calls made afterwards. They must return without a state change, a reported score or a
// clip.
TEST_F(WordLearningVoiceSessionTest, AfterDisposeNothingChangesOrPlays)
{
    vanto_audio::AudioSlot<std::optional<VoiceEvaluationBean>> answer;
    make([&answer](QString, QString, qint64) -> QCoro::Task<std::optional<VoiceEvaluationBean>> {
        auto pending = answer;
        co_return co_await pending.wait();
    });
    voice->recordingChanged(true);
    voice->recordingChanged(false);
    auto submitting = voice->submitRecording(kSpokenApple);
    movra::test::processPending();
    voice->dispose();
    voice->dispose();
    // Taken after dispose, so a change raised by dispose itself would not count.
    const int before = changes;
    answer.complete(beanScored(QStringLiteral("90")));
    EXPECT_FALSE(movra::test::await(std::move(submitting)));
    voice->recordingChanged(true);
    voice->recordingError();
    movra::test::await(voice->playStandard());
    EXPECT_EQ(changes, before);
    EXPECT_TRUE(scores.empty());
    EXPECT_TRUE(nothingMorePlays());
}

} // namespace
} // namespace movra::features::wordbook
