// The choice practice's sounds on the engine's fake player: what each play
// loads and which phase it shows, the voice of each setting, a play
// superseded by a newer one or by any stop, a failed clip, and disposal.

#include "features/wordbook/vocabulary_choice_practice/vocabulary_choice_practice_audio_session.h"

#include "tests/features/wordbook/vocabulary_choice_practice/choice_practice_api.h"
#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"
#include "tests/support/await_task.h"

namespace movra::features::wordbook::vocabulary_choice_practice {
namespace {

using Phase = VocabularyChoicePracticeAudioPhase;
using vanto_audio::PlayResult;

// Optional voices let a row tell a missing field (nullopt) from one that is present but empty.
UserBookWordsStudyItemBean wordOf(std::optional<QString> voice, std::optional<QString> voiceEn)
{
    UserBookWordsStudyItemBean word;
    word.name = QStringLiteral("apple");
    word.voice = std::move(voice);
    word.voiceEn = std::move(voiceEn);
    return word;
}

const QString kUs = QStringLiteral("https://audio.example/apple-us.mp3");
const QString kUk = QStringLiteral("https://audio.example/apple-uk.mp3");
const QString kDing = QStringLiteral("assets/mp3/ding.mp3");
const QString kFailure = QStringLiteral("assets/mp3/failure.mp3");

class ChoicePracticeAudioSessionTest : public wordbook::test::SessionAudioFixture
{
protected:
    // Built on the `session` of the base fixture, which exists by then because base classes are
    // constructed first.
    VocabularyChoicePracticeAudioSession sounds{session};
};

TEST(ChoicePracticeVoiceTest, EachSettingTakesItsVoiceElseTheOther)
{
    // Both forms of absence are covered: the American row has an empty voice, the British row has
    // no voiceEn at all, and each falls back to the other clip. With neither, the answer is an
    // empty string and not an error.
    const struct
    {
        const char *name;
        std::optional<QString> voice;
        std::optional<QString> voiceEn;
        WordAudioType type;
        QString expected;
    } rows[] = {
        {"American", kUs, kUk, WordAudioType::us, kUs},
        {"British", kUs, kUk, WordAudioType::en, kUk},
        {"American without voice", QString(), kUk, WordAudioType::us, kUk},
        {"British without voiceEn", kUs, std::nullopt, WordAudioType::en, kUs},
        {"neither", std::nullopt, std::nullopt, WordAudioType::us, QString()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(VocabularyChoicePracticeAudioSession::wordVoice(wordOf(row.voice, row.voiceEn), row.type),
                  row.expected);
    }
}

TEST_F(ChoicePracticeAudioSessionTest, EachPlayLoadsItsSourceUnderItsPhase)
{
    // The lambdas only describe the plays; nothing sounds until row.play() is called in the loop.
    // The failure clip is the odd one, because it sounds while the phase stays idle.
    const struct
    {
        const char *name;
        std::function<QCoro::Task<PlayResult>()> play;
        QString source;
        Phase phase;
    } rows[] = {
        {"the word", [&] { return sounds.playWord(wordOf(kUs, kUk), WordAudioType::us); }, kUs, Phase::playingWord},
        {"the word after a right answer",
         [&] { return sounds.playWord(wordOf(kUs, kUk), WordAudioType::en, Phase::correctWordVoice); }, kUk,
         Phase::correctWordVoice},
        {"the ding", [&] { return sounds.playCorrect(); }, kDing, Phase::correctDing},
        {"the failure clip", [&] { return sounds.playFailure(); }, kFailure, Phase::idle},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The task is kept and awaited later, since it completes only after the fake player is
        // told to finish. Awaiting it here would wait for an end that nobody triggers.
        auto playing = row.play();
        ASSERT_TRUE(startsNext(row.source));
        EXPECT_EQ(sounds.phase(), row.phase);
        player()->finish();
        EXPECT_EQ(movra::test::await(std::move(playing)), PlayResult::completed);
        EXPECT_EQ(sounds.phase(), Phase::idle);
    }
}

TEST_F(ChoicePracticeAudioSessionTest, AWordWithoutVoiceCompletesAtOnce)
{
    auto sounding = sounds.playWord(wordOf(kUs, kUk), WordAudioType::us);
    ASSERT_TRUE(startsNext(kUs));
    // Taken while the first word is sounding, to show that a play with nothing to load leaves the
    // counter, and so the running play, untouched.
    const quint64 generation = sounds.generation();
    // One voice is missing and the other empty, so there is nothing to fall back on. The answer is
    // completed rather than failed, which lets a caller carry on as after a real sound.
    EXPECT_EQ(movra::test::await(sounds.playWord(wordOf(std::nullopt, QString()), WordAudioType::en)),
              PlayResult::completed);
    EXPECT_EQ(sounds.generation(), generation) << "the running play is not superseded";
    EXPECT_EQ(sounds.phase(), Phase::playingWord);
    // The first play must still be alive here: finishing the player completes it, where a
    // superseded one would have answered interrupted.
    player()->finish();
    EXPECT_EQ(movra::test::await(std::move(sounding)), PlayResult::completed);
    EXPECT_TRUE(nothingMorePlays());
}

TEST_F(ChoicePracticeAudioSessionTest, ANewerPlaySupersedesTheRunningOne)
{
    auto first = sounds.playWord(wordOf(kUs, kUk), WordAudioType::us);
    ASSERT_TRUE(startsNext(kUs));
    auto second = sounds.playCorrect();
    // The first task ends without finish() being called, because starting the second play is what
    // interrupts it.
    EXPECT_EQ(movra::test::await(std::move(first)), PlayResult::interrupted);
    ASSERT_TRUE(startsNext(kDing));
    // Checked after the first task has ended, so a late reset to idle by the older play would show
    // up here.
    EXPECT_EQ(sounds.phase(), Phase::correctDing) << "the superseded play leaves the phase alone";
    player()->finish();
    EXPECT_EQ(movra::test::await(std::move(second)), PlayResult::completed);
    EXPECT_EQ(sounds.phase(), Phase::idle);
}

TEST_F(ChoicePracticeAudioSessionTest, AnyStopOfTheSessionSupersedesThePlay)
{
    // Stopped by its owner.
    auto ding = sounds.playCorrect();
    ASSERT_TRUE(startsNext(kDing));
    // The stop goes to the session directly and not through `sounds`, so the phase has to follow
    // the session's own state.
    movra::test::await(session->stop());
    EXPECT_EQ(sounds.phase(), Phase::idle);
    EXPECT_EQ(movra::test::await(std::move(ding)), PlayResult::interrupted);

    // Interrupted from outside: another session takes the player.
    auto word = sounds.playWord(wordOf(kUs, kUk), WordAudioType::us);
    ASSERT_TRUE(startsNext(kUs));
    // The address of this local serves as the other session's owner key. It must stay alive until
    // disposeSession() is called with the same address.
    int otherOwner = 0;
    auto other = runtime->session(&otherOwner);
    vanto_audio::AudioRequest request;
    request.source = vanto_audio::AssetAudioSource{QStringLiteral("assets/mp3/press2.mp3")};
    request.purpose = vanto_audio::AudioPurpose::feedback;
    auto taking = other->playRequest(request);
    // Nothing stops the word explicitly; the other session's request alone is enough to end it as
    // interrupted.
    EXPECT_EQ(movra::test::await(std::move(word)), PlayResult::interrupted);
    EXPECT_EQ(sounds.phase(), Phase::idle);
    // Awaited before its session is disposed, so no request is left running at the end of the
    // test.
    movra::test::await(std::move(taking));
    runtime->disposeSession(&otherOwner);
}

TEST_F(ChoicePracticeAudioSessionTest, AClipThatFailsAnswersFailedWithThePhaseIdle)
{
    // Registered before the play starts, so the load of the ding fails. The failure comes back as
    // a result value, and no finish() is needed to end the task.
    log->failingSources << kDing;
    EXPECT_EQ(movra::test::await(sounds.playCorrect()), PlayResult::failed);
    EXPECT_EQ(sounds.phase(), Phase::idle);
}

TEST_F(ChoicePracticeAudioSessionTest, DisposeEndsThePlayOnceAndNothingPlaysAfterIt)
{
    auto ding = sounds.playCorrect();
    ASSERT_TRUE(startsNext(kDing));
    sounds.dispose();
    EXPECT_EQ(movra::test::await(std::move(ding)), PlayResult::interrupted);
    // Read after the first dispose, so the comparison shows that a second dispose does not raise
    // the counter again.
    const quint64 generation = sounds.generation();
    sounds.dispose();
    EXPECT_EQ(sounds.generation(), generation);
    // After dispose a play still returns a task that ends, with interrupted instead of completed,
    // so a caller awaiting it is not left hanging.
    EXPECT_EQ(movra::test::await(sounds.playCorrect()), PlayResult::interrupted);
    EXPECT_EQ(movra::test::await(sounds.playWord(wordOf(kUs, kUk), WordAudioType::us)), PlayResult::interrupted);
    EXPECT_TRUE(nothingMorePlays());
}

} // namespace
} // namespace movra::features::wordbook::vocabulary_choice_practice
