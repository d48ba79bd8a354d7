/*
 * Spells short words against a fake player and a hand-driven clock and checks what is heard and
 * what state is published. A test taps options or boxes, then takes the clips in the exact order
 * they must sound, letting each one finish, fail or stay running, and advances the clock through
 * the pauses between them. Because the spelling moves on when a clip ends, a clip that is not
 * taken in its turn holds up the steps after it. The pieces are shuffled, so taps look options up
 * by text and not by a fixed index.
 */
#include "features/wordbook/word_learning/presentation/voice/word_learning_spell_session.h"

#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace movra::features::wordbook {
namespace {

using namespace std::chrono_literals;

// An empty voice leaves the optional unset, which gives a syllable without a recording and not one
// with an empty address.
BookUnitWordsSyllableSplitDataBean spellSyllable(const QString &letters, const QString &voice = {})
{
    BookUnitWordsSyllableSplitDataBean part;
    part.wordsLetter = letters;
    if (!voice.isEmpty())
        part.letterVoice = voice;
    return part;
}

// The file is a bare clip name, not an address: "ai" is later expected as
// test::manVoiceClip("ai"). An empty name leaves the field unset.
BookUnitWordsPhonicsSplitDataBean spellPhonics(const QString &letters, const QString &file = {})
{
    BookUnitWordsPhonicsSplitDataBean part;
    part.wordsLetter = letters;
    if (!file.isEmpty())
        part.letterSymbolFile = file;
    return part;
}

const QString kTigerUrl = QStringLiteral("https://cdn.example/tiger.mp3");
const QString kTiUrl = QStringLiteral("https://cdn.example/ti.mp3");
const QString kGerUrl = QStringLiteral("https://cdn.example/ger.mp3");
// The effect paths are written out here and not read from the session's constants, so changing a
// constant makes these tests fail.
const QString kLetterSuccess = QStringLiteral("assets/mp3/letter_success.mp3");
const QString kLetterFailure = QStringLiteral("assets/mp3/letter_failure.mp3");
const QString kDing = QStringLiteral("assets/mp3/ding.mp3");
const QString kFailure = QStringLiteral("assets/mp3/failure.mp3");


// Holds the spell session under test and counts what it reports. The audio session, the clock and
// the call log come from the base fixture and outlast any one spell session, which lets a test
// build several in a row.
class WordLearningSpellSessionTest : public test::SessionAudioFixture
{
protected:
    // tiger: two syllables, three phonics pieces.
    void makeTiger() { make({spellSyllable("ti", kTiUrl), spellSyllable("ger", kGerUrl)}, tigerPhonics(), kTigerUrl); }
    // Text and clip differ on purpose for two pieces, "i" with "ai" and "ger" with "er", so an
    // expectation shows whether a box's text or its clip was used.
    static std::vector<BookUnitWordsPhonicsSplitDataBean> tigerPhonics()
    {
        return {spellPhonics("t", "t"), spellPhonics("i", "ai"), spellPhonics("ger", "er")};
    }

    // Replaces the previous spell session but leaves `checks` and `changes` alone, so tests that
    // loop over rows clear what they count. The signal is connected after construction, which
    // means `changes` covers updates from then on and not the initial state.
    void make(std::vector<BookUnitWordsSyllableSplitDataBean> syllables,
              std::vector<BookUnitWordsPhonicsSplitDataBean> phonics, QString url)
    {
        WordLearningSpellConfig config;
        config.syllableParts = std::move(syllables);
        config.phonicsParts = std::move(phonics);
        config.wordAudioUrl = std::move(url);
        config.audioSession = session;
        config.onCheck = [this](bool right) { checks.push_back(right); };
        spell = std::make_unique<WordLearningSpellSession>(std::move(config));
        QObject::connect(spell.get(), &WordLearningSpellSession::stateChanged, [this] { ++changes; });
    }

    const WordLearningSpellState &state() const { return spell->state(); }

    // Taps the first free option showing `text`.
    void place(const QString &text)
    {
        // The texts and optionSlots share their indexes. A slot holds the box an option sits in,
        // or -1 while it is free, so with two "m" options a second call passes over the one
        // already placed.
        const QStringList texts = state().optionTexts();
        for (int i = 0; i < texts.size(); ++i) {
            if (texts[i] == text && state().optionSlots[i] == -1) {
                spell->selectOption(i, text);
                return;
            }
        }
        // Records a failure without leaving the test, so the steps after it still run and may fail
        // as well.
        ADD_FAILURE() << "no free option " << text.toStdString();
    }
    // Finds the first match whether it is placed or not, so it suits words whose pieces all
    // differ. It gives -1 for a text that is no option.
    int optionOf(const QString &text) const { return int(state().optionTexts().indexOf(text)); }

    // Places `text`; its effect sound and then the sound of the next box (or
    // the check) follow.
    void placeAndHear(const QString &text, const QString &effect)
    {
        place(text);
        // A fatal assert inside a helper returns from the helper alone; the calling test carries
        // on with its next line.
        ASSERT_TRUE(playsThrough(effect));
    }

    std::unique_ptr<WordLearningSpellSession> spell;
    // One entry for each onCheck call, in order: true for a word spelled right, false for a wrong
    // one.
    std::vector<bool> checks;
    int changes = 0;
};

// Walks the full path of a word with both passes. A piece gives its effect sound and then the next
// box's sound; the last piece gives the check, ding, a one second pause and the word. The word's
// end leads from the syllable pass into the phonics pass, and after the phonics pass it completes
// the word.
TEST_F(WordLearningSpellSessionTest, ATwoSyllableWordIsSpelledBySyllablesThenByPhonicsAndCompletesOnce)
{
    makeTiger();
    EXPECT_EQ(state().mode, SpellMode::syllable);
    EXPECT_EQ(state().selectNames, QStringList({"", ""}));
    EXPECT_EQ(state().optionTexts().size(), 2);

    placeAndHear("ti", kLetterSuccess);
    EXPECT_EQ(state().cursorIndex, 1);
    ASSERT_TRUE(playsThrough(kGerUrl)); // the sound of the box under the cursor
    placeAndHear("ger", kLetterSuccess);
    EXPECT_EQ(state().result, SpellResult::correct);
    EXPECT_EQ(state().attemptVersion, 1);
    ASSERT_TRUE(playsThrough(kDing));
    EXPECT_FALSE(state().showWord);
    // 999 ms and then 1 ms pin the pause to exactly 1000 ms: the word must still be hidden just
    // before it ends and shown as it ends.
    clock.advance(999ms);
    EXPECT_FALSE(state().showWord);
    clock.advance(1ms);
    EXPECT_TRUE(state().showWord);
    ASSERT_TRUE(playsThrough(kTigerUrl));

    EXPECT_EQ(state().mode, SpellMode::phonics);
    EXPECT_FALSE(state().showWord);
    EXPECT_EQ(state().result, SpellResult::pending);
    // The new pass has three boxes instead of two, so names and slots must be resized as well as
    // emptied.
    EXPECT_EQ(state().selectNames, QStringList({"", "", ""}));
    EXPECT_EQ(state().optionSlots, std::vector<int>({-1, -1, -1}));
    ASSERT_TRUE(playsThrough(test::manVoiceClip("t")));

    placeAndHear("t", kLetterSuccess);
    ASSERT_TRUE(playsThrough(test::manVoiceClip("ai")));
    placeAndHear("i", kLetterSuccess);
    ASSERT_TRUE(playsThrough(test::manVoiceClip("er")));
    placeAndHear("ger", kLetterSuccess);
    ASSERT_TRUE(playsThrough(kDing));
    clock.advance(1s);
    ASSERT_TRUE(playsThrough(kTigerUrl));

    // Two checked passes give attemptVersion 2 but a single completion. After the last pass the
    // word stays shown, whereas the syllable pass hid it again on moving on.
    EXPECT_EQ(state().completionVersion, 1);
    EXPECT_EQ(state().attemptVersion, 2);
    EXPECT_TRUE(state().showWord);
    EXPECT_EQ(checks, std::vector<bool>({true, true}));
    EXPECT_TRUE(nothingMorePlays());
}

// A syllable pass needs at least two syllables. With one or none the word starts in the phonics
// pass, and without any pieces that pass has zero boxes.
TEST_F(WordLearningSpellSessionTest, ThePassesFollowFromTheNumberOfPieces)
{
    struct Row
    {
        const char *name;
        int syllables;
        int phonics;
        SpellMode mode;
        int boxes;
    };
    for (const Row &row : {Row{"two syllables", 2, 3, SpellMode::syllable, 2},
                           Row{"one syllable", 1, 3, SpellMode::phonics, 3},
                           Row{"no syllables", 0, 2, SpellMode::phonics, 2},
                           Row{"no pieces", 0, 0, SpellMode::phonics, 0}}) {
        SCOPED_TRACE(row.name);
        std::vector<BookUnitWordsSyllableSplitDataBean> syllables;
        for (int i = 0; i < row.syllables; ++i)
            syllables.push_back(spellSyllable(QStringLiteral("s%1").arg(i)));
        std::vector<BookUnitWordsPhonicsSplitDataBean> phonics;
        for (int i = 0; i < row.phonics; ++i)
            phonics.push_back(spellPhonics(QStringLiteral("p%1").arg(i)));
        make(syllables, phonics, kTigerUrl);
        EXPECT_EQ(state().mode, row.mode);
        EXPECT_EQ(state().itemCount(), row.boxes);
        EXPECT_EQ(state().selectNames.size(), row.boxes);
        EXPECT_EQ(state().optionSlots.size(), std::size_t(row.boxes));
        EXPECT_EQ(state().cursorIndex, 0);
        // Options keep their order across the passes of the word.
        EXPECT_EQ(state().shuffledSyllableOptions.size(), std::size_t(row.syllables));
        // Both option lists are filled from the start, whichever pass comes first: the row with
        // one syllable starts in phonics mode and still holds one syllable option.
        EXPECT_EQ(state().shuffledPhonicsOptions.size(), std::size_t(row.phonics));
    }
}

// With no boxes, index 0 is already out of range for options and boxes alike, so these calls must
// return without a state change, a sound or a check.
TEST_F(WordLearningSpellSessionTest, AWordWithoutPiecesIgnoresTapsAndNeverCompletes)
{
    make({}, {}, kTigerUrl);
    spell->selectOption(0, "a");
    spell->selectBox(0);
    spell->playBoxAudio(0);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(state().completionVersion, 0);
    EXPECT_EQ(state().attemptVersion, 0);
    EXPECT_TRUE(nothingMorePlays());
    EXPECT_TRUE(checks.empty());
}

TEST_F(WordLearningSpellSessionTest, TheCursorIsTheFirstEmptyBoxCountedFromTheFirst)
{
    make({}, {spellPhonics("c", "k"), spellPhonics("a", "ei"), spellPhonics("ke", "k2")}, kTigerUrl);
    // Boxes are now c, empty, empty, so the first empty one is box 1 and its clip "ei" follows the
    // effect sound.
    placeAndHear("c", kLetterSuccess);
    EXPECT_EQ(state().cursorIndex, 1);
    ASSERT_TRUE(playsThrough(test::manVoiceClip("ei")));

    // Tapping an empty box only moves the cursor there and plays its sound.
    spell->selectBox(2);
    EXPECT_EQ(state().cursorIndex, 2);
    EXPECT_EQ(state().selectNames, QStringList({"c", "", ""}));
    ASSERT_TRUE(playsThrough(test::manVoiceClip("k2")));

    // Filling box 2 leaves box 1 empty: the cursor goes back to it.
    placeAndHear("ke", kLetterSuccess);
    EXPECT_EQ(state().selectNames, QStringList({"c", "", "ke"}));
    EXPECT_EQ(state().cursorIndex, 1);
    EXPECT_EQ(state().optionSlots[optionOf("ke")], 2);
    ASSERT_TRUE(playsThrough(test::manVoiceClip("ei")));
    EXPECT_TRUE(checks.empty());
}

// Both ways of taking a piece back must have the same result: the box is emptied, its option is
// free again and the cursor returns to that box, while the other placed pieces stay where they
// are.
TEST_F(WordLearningSpellSessionTest, APlacedPieceComesBackByTappingItsOptionOrItsBox)
{
    struct Row
    {
        const char *name;
        bool tapOption;
    };
    for (const Row &row : {Row{"tap the option", true}, Row{"tap the box", false}}) {
        SCOPED_TRACE(row.name);
        make({}, {spellPhonics("c", "k"), spellPhonics("a", "ei"), spellPhonics("ke", "k2")}, kTigerUrl);
        placeAndHear("c", kLetterSuccess);
        ASSERT_TRUE(playsThrough(test::manVoiceClip("ei")));
        placeAndHear("a", kLetterSuccess);
        // The clip is left running here, so the tap below has a sound to cut.
        ASSERT_TRUE(startsNext(test::manVoiceClip("k2")));

        if (row.tapOption)
            spell->selectOption(optionOf("c"), "c");
        else
            spell->selectBox(0);
        EXPECT_EQ(state().selectNames, QStringList({"", "a", ""}));
        EXPECT_EQ(state().optionSlots[optionOf("c")], -1);
        EXPECT_EQ(state().optionSlots[optionOf("a")], 1);
        // Boxes 0 and 2 are both empty now. The cursor takes the lower one, the box just emptied.
        EXPECT_EQ(state().cursorIndex, 0);
        // The running sound is cut and the emptied box sounds.
        ASSERT_TRUE(playsThrough(test::manVoiceClip("k")));
        EXPECT_TRUE(nothingMorePlays());
    }
}

// A wrong piece is not refused when placed; the word is judged when its last box is filled. In the
// phonics row "i", "t", "ger" gives failure, failure and success sounds, and one check with false.
TEST_F(WordLearningSpellSessionTest, AWrongWordIsCheckedOnceThenEmptiedAfterTheFailureSoundAndThePause)
{
    struct Row
    {
        const char *name;
        bool syllables;
        std::chrono::milliseconds pause;
    };
    for (const Row &row : {Row{"syllable pass", true, 500ms}, Row{"phonics pass", false, 1000ms}}) {
        SCOPED_TRACE(row.name);
        if (row.syllables)
            makeTiger();
        else
            make({}, tigerPhonics(), kTigerUrl);
        checks.clear();
        const QStringList texts = state().optionTexts();
        const QStringList order = row.syllables ? QStringList{"ger", "ti"} : QStringList{"i", "t", "ger"};
        for (int i = 0; i < order.size(); ++i) {
            place(order[i]);
            // A wrong piece sounds at once, stays in its box and the cursor moves on.
            const bool right = state().expectedText(i) == order[i];
            // The effect depends on this box alone: "ger" in box 2 is right and sounds the success
            // clip although the word as a whole is already wrong.
            ASSERT_TRUE(playsThrough(right ? kLetterSuccess : kLetterFailure));
            EXPECT_EQ(state().selectNames[i], order[i]);
            if (i + 1 < order.size()) {
                // The next box sounds its own expected clip, whatever was placed before: box 1 is
                // "ai" and box 2 is "er" in the phonics row. After the last piece there is no next
                // box, so the check follows instead.
                ASSERT_TRUE(playsThrough(row.syllables ? kGerUrl : (i == 0 ? test::manVoiceClip("ai") : test::manVoiceClip("er"))));
            }
        }
        EXPECT_EQ(checks, std::vector<bool>({false}));
        EXPECT_EQ(state().result, SpellResult::incorrect);
        EXPECT_EQ(state().attemptVersion, 1);
        ASSERT_TRUE(playsThrough(kFailure));

        // Taps are ignored while the wrong word is shown.
        spell->selectBox(0);
        // The pause differs by pass, 500 ms for syllables and 1000 ms for phonics. Stopping 1 ms
        // short shows that the wrong word stays up for the whole of it.
        clock.advance(row.pause - 1ms);
        EXPECT_EQ(state().result, SpellResult::incorrect);
        clock.advance(1ms);
        EXPECT_EQ(state().result, SpellResult::pending);
        EXPECT_EQ(state().cursorIndex, 0);
        // A null QString equals an empty one in Qt, so this matches boxes emptied either way.
        EXPECT_EQ(state().selectNames, QStringList(order.size(), QString()));
        EXPECT_EQ(state().optionSlots, std::vector<int>(order.size(), -1));
        EXPECT_EQ(state().attemptVersion, 1);
        // The options must not be shuffled again for the new try, or pieces would jump about under
        // the learner's finger.
        EXPECT_EQ(state().optionTexts(), texts);
        ASSERT_TRUE(playsThrough(row.syllables ? kTiUrl : test::manVoiceClip("t")));
    }
}

// The two "a" boxes share a text but have different clips, a1 and a2, which shows that the sound
// belongs to the box and not to the option put into it. Either "a" option may fill either "a" box
// and the word is still judged right.
TEST_F(WordLearningSpellSessionTest, PiecesWithTheSameTextAreInterchangeable)
{
    make({}, {spellPhonics("m", "m"), spellPhonics("a", "a1"), spellPhonics("m", "m"), spellPhonics("a", "a2")},
         QString());
    // Whichever "a" option comes first in the shuffled list goes into box 3.
    const QStringList texts = state().optionTexts();
    // The last match is tapped first and place() takes the remaining one later, so equal pieces go
    // in against their order in the list. The indexes stay valid because placing a piece does not
    // move the options.
    const int lastA = int(texts.lastIndexOf("a"));
    const int lastM = int(texts.lastIndexOf("m"));
    spell->selectOption(lastM, "m");
    ASSERT_TRUE(playsThrough(kLetterSuccess));
    ASSERT_TRUE(playsThrough(test::manVoiceClip("a1")));
    spell->selectOption(lastA, "a");
    ASSERT_TRUE(playsThrough(kLetterSuccess));
    ASSERT_TRUE(playsThrough(test::manVoiceClip("m")));
    place("m");
    ASSERT_TRUE(playsThrough(kLetterSuccess));
    ASSERT_TRUE(playsThrough(test::manVoiceClip("a2")));
    place("a");
    ASSERT_TRUE(playsThrough(kLetterSuccess));
    EXPECT_EQ(checks, std::vector<bool>({true}));
    ASSERT_TRUE(playsThrough(kDing));
    clock.advance(1s);
    // No word recording: the word is complete once shown.
    EXPECT_TRUE(state().showWord);
    EXPECT_EQ(state().completionVersion, 1);
}

// What counts is whether the check has run when the audio session stops. During the last effect
// sound it has not, so both pieces stay. During the pause after ding it has, so the pass is
// emptied and set back to pending, ready to be spelled again.
TEST_F(WordLearningSpellSessionTest, LeavingTheStepResetsAJudgedPassButKeepsOneBeingFilled)
{
    struct Row
    {
        const char *name;
        // Played up to: the last piece's effect sound, or the pause after ding.
        bool reachPauseAfterDing;
        SpellResult result;
        int cursor;
        QStringList names;
        int checks;
    };
    // A cursor of -1 means that no box is empty. The first row ends that way, with both boxes
    // filled but no check made.
    for (const Row &row : {Row{"during the last effect sound", false, SpellResult::pending, -1, {"ti", "ger"}, 0},
                           Row{"during the pause after ding", true, SpellResult::pending, 0, {"", ""}, 1}}) {
        SCOPED_TRACE(row.name);
        makeTiger();
        checks.clear();
        placeAndHear("ti", kLetterSuccess);
        ASSERT_TRUE(playsThrough(kGerUrl));
        place("ger");
        if (row.reachPauseAfterDing) {
            ASSERT_TRUE(playsThrough(kLetterSuccess));
            ASSERT_TRUE(playsThrough(kDing));
            clock.advance(500ms);
        } else {
            // Leaves the effect sound running, so the stop arrives before the check that would
            // follow it.
            ASSERT_TRUE(startsNext(kLetterSuccess));
        }
        movra::test::await(session->stop());
        // Longer than the 500 ms left of the pause, so a wait that outlived the stop would show
        // the word or play it here.
        clock.advance(2s);
        EXPECT_EQ(state().result, row.result);
        EXPECT_EQ(state().cursorIndex, row.cursor);
        EXPECT_EQ(state().selectNames, row.names);
        EXPECT_FALSE(state().showWord);
        EXPECT_EQ(int(checks.size()), row.checks);
        EXPECT_EQ(state().completionVersion, 0);
        EXPECT_TRUE(nothingMorePlays());
    }
}

// A replay completes a word only while the word is shown. The first replay comes before any
// spelling and leaves completionVersion at 0; the one after the word has appeared raises it from 1
// to 2.
TEST_F(WordLearningSpellSessionTest, ReplayingTheWordMarksItPlayingAndMovesAShownWordOn)
{
    make({}, {spellPhonics("o", "ou")}, kTigerUrl);
    // The task is kept and not awaited yet, because it ends when the clip does and the test itself
    // has to finish the clip.
    auto idle = spell->playWordVoice();
    EXPECT_TRUE(state().isPlayingWord);
    ASSERT_TRUE(playsThrough(kTigerUrl));
    movra::test::await(std::move(idle));
    EXPECT_FALSE(state().isPlayingWord);
    EXPECT_EQ(state().completionVersion, 0);

    // The word playback after ding fails: the spelling goes on without it.
    place("o");
    ASSERT_TRUE(playsThrough(kLetterSuccess));
    ASSERT_TRUE(playsThrough(kDing));
    // Set during the pause after ding, before the clock lets the word start. The earlier replay of
    // the same address had to succeed.
    log->failingSources = {kTigerUrl};
    clock.advance(1s);
    ASSERT_TRUE(failsNext(kTigerUrl));
    EXPECT_TRUE(state().showWord);
    EXPECT_EQ(state().completionVersion, 1);

    // A replay that plays raises it again.
    log->failingSources.clear();
    auto replay = spell->playWordVoice();
    ASSERT_TRUE(playsThrough(kTigerUrl));
    movra::test::await(std::move(replay));
    EXPECT_EQ(state().completionVersion, 2);
    EXPECT_FALSE(state().isPlayingWord);
}

// Each row makes one of the clips fail and expects the same sequence as when all of them play, up
// to the first sound of the phonics pass.
TEST_F(WordLearningSpellSessionTest, ASoundThatFailsIsPassedOverAndTheSpellingGoesOn)
{
    for (const QString &failing : {kTigerUrl, kDing, kLetterSuccess, kGerUrl}) {
        SCOPED_TRACE(failing.toStdString());
        makeTiger();
        log->failingSources = {failing};
        const auto hear = [&](const QString &source) {
            // The failing clip must still be attempted in its turn; skipping it without a try
            // would fail the row.
            return source == failing ? failsNext(source) : playsThrough(source);
        };
        place("ti");
        ASSERT_TRUE(hear(kLetterSuccess));
        ASSERT_TRUE(hear(kGerUrl));
        place("ger");
        ASSERT_TRUE(hear(kLetterSuccess));
        ASSERT_TRUE(hear(kDing));
        clock.advance(1s);
        ASSERT_TRUE(hear(kTigerUrl));
        // The letter round follows.
        EXPECT_EQ(state().mode, SpellMode::phonics);
        EXPECT_EQ(state().selectNames, QStringList({"", "", ""}));
        ASSERT_TRUE(playsThrough(test::manVoiceClip("t")));
        spell.reset();
        // Lets work queued by the destroyed spell session run out before the next row builds a new
        // one on the same audio session.
        movra::test::processPending();
    }

    // A failing failure sound still empties the pass for another try.
    makeTiger();
    // "ger" then "ti" puts both syllables in the wrong box. Even when the failure sound cannot
    // play, the 500 ms pause is kept before the boxes are emptied and "ti" sounds again.
    log->failingSources = {kFailure};
    place("ger");
    ASSERT_TRUE(playsThrough(kLetterFailure));
    ASSERT_TRUE(playsThrough(kGerUrl));
    place("ti");
    ASSERT_TRUE(playsThrough(kLetterFailure));
    EXPECT_EQ(state().result, SpellResult::incorrect);
    ASSERT_TRUE(failsNext(kFailure));
    clock.advance(500ms);
    ASSERT_TRUE(playsThrough(kTiUrl));
    EXPECT_EQ(state().result, SpellResult::pending);
    EXPECT_EQ(state().selectNames, QStringList({"", ""}));
}

// The tap takes over the player while the replay is still running. The replay's task must then end
// by itself, or the await below would not return, and it must clear isPlayingWord on the way.
TEST_F(WordLearningSpellSessionTest, AReplayCutByATapNoLongerShowsAsPlaying)
{
    make({}, {spellPhonics("o", "ou"), spellPhonics("n", "n")}, kTigerUrl);
    auto replay = spell->playWordVoice();
    ASSERT_TRUE(startsNext(kTigerUrl));
    spell->selectBox(1);
    movra::test::await(std::move(replay));
    EXPECT_FALSE(state().isPlayingWord);
    ASSERT_TRUE(playsThrough(test::manVoiceClip("n")));
}

// Disposing ends this spelling's own sound but must not stop the audio session, which others may
// share. Nothing may change the state afterwards, not even the end of the sound that was running.
TEST_F(WordLearningSpellSessionTest, AfterDisposeTapsAreIgnoredAndTheRunningSoundEndsWithoutStoppingTheSession)
{
    makeTiger();
    place("ti");
    ASSERT_TRUE(startsNext(kLetterSuccess));
    const int before = changes;
    // Shared with the listener, which the session may still call at teardown.
    auto sessionStops = std::make_shared<int>(0);
    session->addStopListener([sessionStops] { ++*sessionStops; });
    spell->dispose();
    movra::test::processPending();
    spell->selectBox(0);
    // "ger" is still free in the last state, so the tap does reach selectOption and is ignored
    // there.
    place("ger");
    spell->playBoxAudio(0);
    // The task must finish at once without a clip, as nothing here would end one.
    movra::test::await(spell->playWordVoice());
    clock.advance(2s);
    EXPECT_EQ(changes, before);
    EXPECT_EQ(*sessionStops, 0);
    EXPECT_TRUE(nothingMorePlays());
}

} // namespace
} // namespace movra::features::wordbook
