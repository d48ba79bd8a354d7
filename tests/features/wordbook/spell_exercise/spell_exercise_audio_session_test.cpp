// The spelling sounds on the engine's fake player: which sources each cue
// loads, in order, the announcement modes, the phonics clip name check and
// the playing-word flag.

#include "features/wordbook/spell_exercise/spell_exercise_audio_session.h"

#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::spell_exercise {
namespace {

using platform::Json;

// Each address is different, so the source that gets loaded tells which field of the word it was
// taken from.
const QString kApple = QStringLiteral("https://audio.example/apple-us.mp3");
const QString kAppleEn = QStringLiteral("https://audio.example/apple-en.mp3");
const QString kAppleWhole = QStringLiteral("https://audio.example/apple-whole.mp3");
const QString kAppleChinese = QStringLiteral("https://audio.example/apple-zh.mp3");
const QString kAp = QStringLiteral("https://audio.example/ap.mp3");

// apple: two syllables with addresses, two phonics pieces, the second with
// `clip` as its clip name.
SpellExerciseState spellAudioState(int typeId, const char *mode, const char *clip = "le_sound", bool chinese = true)
{
    // "ple" has no letterVoice on purpose: the second syllable is the case of a split without an
    // address. The phonics pieces carry clip names instead of addresses.
    Json word = {{"autoId", 5},
                 {"name", "apple"},
                 {"voice", kApple.toStdString()},
                 {"voiceEn", kAppleEn.toStdString()},
                 {"enSyllableSplitData",
                  {{"wordVoice", kAppleWhole.toStdString()},
                   {"letterSplitDataList",
                    Json::array({{{"wordsLetter", "ap"}, {"letterVoice", kAp.toStdString()}}, {{"wordsLetter", "ple"}}})}}},
                 {"exercisePhonicsSplitData",
                  {{"letterSplitDataList",
                    Json::array({{{"wordsLetter", "a"}, {"letterSymbolFile", "a_short"}},
                                 {{"wordsLetter", "pple"}, {"letterSymbolFile", clip}}})}}}};
    // Without the flag the key is absent from the JSON, not empty.
    if (chinese)
        word["chineseVoice"] = kAppleChinese.toStdString();
    // The state is filled by hand, with no controller behind it. Two blank options are enough,
    // because the sounds depend on how many tiles there are: a board with one tile gets no split
    // after its word.
    SpellExerciseState state;
    state.currentObj = UserBookWordsStudyItemBean::fromJson(word);
    state.showCurrentTypeId = typeId;
    state.form.name = QString::fromUtf8(mode);
    state.selectOptions.resize(2);
    state.selectCursorIndex = 0;
    return state;
}

// `sounds` is a member of the derived class, so it is built after the fixture's `session` and
// destroyed before it.
class SpellExerciseAudioSessionTest : public wordbook::test::SessionAudioFixture
{
protected:
    SpellExerciseAudioSession sounds{session};
};

// Each row is checked twice: wordUrl must pick the address, and playWord must load that same
// address. The Chinese and silent modes are tried with the us type, whose English address exists,
// so a fallback to kApple would show up as a failure.
TEST_F(SpellExerciseAudioSessionTest, TheWordFollowsTheAnnouncementModeAndTheExerciseType)
{
    const struct
    {
        const char *name;
        SpellExerciseState state;
        WordAudioType type;
        QString expected; // empty: nothing plays
    } rows[] = {
        {"English, phonics, us", spellAudioState(kPhonicsTiles, "英文"), WordAudioType::us, kApple},
        {"English, letters, en", spellAudioState(kTypedLetters, "英文"), WordAudioType::en, kAppleEn},
        {"English, syllables: the whole-word address", spellAudioState(kSyllableTiles, "英文"), WordAudioType::us,
         kAppleWhole},
        {"Chinese", spellAudioState(kPhonicsTiles, "中文"), WordAudioType::us, kAppleChinese},
        {"Chinese without its address", spellAudioState(kPhonicsTiles, "中文", "x", false), WordAudioType::us, {}},
        {"silent", spellAudioState(kPhonicsTiles, "不播报"), WordAudioType::us, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SpellExerciseAudioSession::wordUrl(row.state, row.type), row.expected);
        sounds.playWord(row.state, row.type);
        if (row.expected.isEmpty()) {
            // A cue with nothing to play must leave the flag down too; a flag raised here would
            // have no clip end to lower it.
            EXPECT_TRUE(nothingMorePlays());
            EXPECT_FALSE(sounds.playingWord());
            continue;
        }
        // The clip is started but not finished, which leaves a moment to see the flag raised. The
        // finish below is then made by hand, and pending events run before the flag is read again.
        ASSERT_TRUE(startsNext(row.expected));
        EXPECT_TRUE(sounds.playingWord());
        player()->finish();
        movra::test::processPending();
        EXPECT_FALSE(sounds.playingWord());
    }
}

// For syllables the split's own address is played. For phonics the clip name becomes a file name,
// in the man folder for en and the woman folder for us: "le-2" with us gives
// assets/woman/le-2.mp3. A name with a slash or a dot plays nothing, so it cannot lead out of the
// folder or change the extension.
TEST_F(SpellExerciseAudioSessionTest, SplitsPlayTheirAddressOrAPlainlyNamedClip)
{
    const struct
    {
        const char *name;
        SpellExerciseState state;
        WordAudioType type;
        // The cursor passed here wins over the one in the state, which is 0 in these rows. With
        // cursor 1 the syllable row is silent, where the state's 0 would have played kAp. There
        // are two splits, so 2 is the first index past the end.
        std::optional<int> cursor;
        QString expected;
    } rows[] = {
        {"syllable", spellAudioState(kSyllableTiles, "英文"), WordAudioType::us, 0, kAp},
        {"syllable without address", spellAudioState(kSyllableTiles, "英文"), WordAudioType::us, 1, {}},
        {"phonics, en: man", spellAudioState(kPhonicsTiles, "英文"), WordAudioType::en, 1,
         QStringLiteral("assets/man/le_sound.mp3")},
        {"phonics, us: woman", spellAudioState(kPhonicsTiles, "英文", "le-2"), WordAudioType::us, 1,
         QStringLiteral("assets/woman/le-2.mp3")},
        {"a path in the clip name", spellAudioState(kPhonicsTiles, "英文", "../x"), WordAudioType::en, 1, {}},
        {"a dot in the clip name", spellAudioState(kPhonicsTiles, "英文", "le.mp3"), WordAudioType::en, 1, {}},
        {"past the splits", spellAudioState(kPhonicsTiles, "英文"), WordAudioType::en, 2, {}},
        {"letter mode", spellAudioState(kTypedLetters, "英文"), WordAudioType::en, 0, {}},
        {"letter mode, no cursor", spellAudioState(kTypedLetters, "英文"), WordAudioType::en, -1, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        sounds.playCurrentSplit(row.state, row.type, row.cursor);
        if (row.expected.isEmpty()) {
            EXPECT_TRUE(nothingMorePlays());
            continue;
        }
        ASSERT_TRUE(playsThrough(row.expected));
    }
}

// A feedback cue is a short clip followed by a word or split when the state allows one, so each
// call is checked for its sources in order.
TEST_F(SpellExerciseAudioSessionTest, FeedbackCuesPlayTheirClipsThenTheirFollowUps)
{
    const SpellExerciseState phonics = spellAudioState(kPhonicsTiles, "英文");
    // The follow-up is the split at the state's cursor: index 0 is the piece with clip "a_short",
    // and en takes it from the man folder.
    sounds.playLetterFeedback(phonics, WordAudioType::en, true);
    ASSERT_TRUE(playsThrough(QStringLiteral("assets/mp3/letter_success.mp3")));
    ASSERT_TRUE(playsThrough(QStringLiteral("assets/man/a_short.mp3")));

    SpellExerciseState full = phonics;
    // A cursor of -1 is a full board, so no split is left to announce and the clip stands alone.
    full.selectCursorIndex = -1;
    sounds.playLetterFeedback(full, WordAudioType::en, false);
    ASSERT_TRUE(playsThrough(QStringLiteral("assets/mp3/letter_failure.mp3")));
    EXPECT_TRUE(nothingMorePlays());

    // Both flags true give success-1 and then the word. Both false give the failure clip, and true
    // then false gives ding.
    sounds.playAnswerFeedback(spellAudioState(kTypedLetters, "英文"), WordAudioType::us, true, true);
    ASSERT_TRUE(playsThrough(QStringLiteral("assets/mp3/success-1.mp3")));
    ASSERT_TRUE(playsThrough(kApple));
    sounds.playAnswerFeedback(phonics, WordAudioType::us, false, false);
    ASSERT_TRUE(playsThrough(QStringLiteral("assets/mp3/failure.mp3")));
    // The silent mode holds back the word that would follow, not the feedback clip itself.
    sounds.playAnswerFeedback(spellAudioState(kSyllableTiles, "不播报"), WordAudioType::us, true, false);
    ASSERT_TRUE(playsThrough(QStringLiteral("assets/mp3/ding.mp3")));
    EXPECT_TRUE(nothingMorePlays());

    // The word, then the cursor's split; one tile gives no split.
    sounds.playWord(spellAudioState(kSyllableTiles, "英文"), WordAudioType::us, true);
    ASSERT_TRUE(playsThrough(kAppleWhole));
    ASSERT_TRUE(playsThrough(kAp));
    SpellExerciseState single = spellAudioState(kSyllableTiles, "英文");
    // The cursor is still 0 and that split has an address, so only the number of options can keep
    // it from playing.
    single.selectOptions.resize(1);
    sounds.playWord(single, WordAudioType::us, true);
    ASSERT_TRUE(playsThrough(kAppleWhole));
    EXPECT_TRUE(nothingMorePlays());
}

// The word is started and left running, so that the key press has something to cut.
TEST_F(SpellExerciseAudioSessionTest, AKeyPressCutsTheWordAndADisposedSessionIsSilent)
{
    sounds.playWord(spellAudioState(kTypedLetters, "英文"), WordAudioType::us);
    ASSERT_TRUE(startsNext(kApple));
    EXPECT_TRUE(sounds.playingWord());
    sounds.playKeyPress();
    // The flag falls within the playKeyPress call, before the press clip has run. The same check
    // after the clip shows that a key sound is not counted as the word.
    EXPECT_FALSE(sounds.playingWord());
    ASSERT_TRUE(playsThrough(QStringLiteral("assets/mp3/press2.mp3")));
    EXPECT_FALSE(sounds.playingWord());

    // The second call checks that disposal can be repeated. Later cues must then neither load a
    // source nor raise the flag.
    sounds.dispose();
    sounds.dispose();
    sounds.playWord(spellAudioState(kTypedLetters, "英文"), WordAudioType::us);
    sounds.playKeyPress();
    EXPECT_TRUE(nothingMorePlays());
    EXPECT_FALSE(sounds.playingWord());
}

} // namespace
} // namespace movra::features::wordbook::spell_exercise
