/*
 * Runs the spell step model without any QML: a test gives it a word, an accent and an audio
 * session, taps options, and follows the clips that are loaded one after another on a fake clock.
 * A word is spelled in two passes, first by syllables and then by phonics, or by phonics alone
 * when it has a single syllable. Work that the model puts off to the next frame is held in the
 * fixture until drawFrame() runs it. The order of the sound checks matters, as each one picks up
 * where the previous one ended.
 */
#include "features/wordbook/word_learning/presentation/widgets/spell_step/word_learning_spell_step_model.h"

#include "features/wordbook/word_learning/presentation/voice/word_learning_spell_session.h"

#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>

namespace movra::features::wordbook {
namespace {

using namespace std::chrono_literals;

const QString kSpellStepTigerEn = QStringLiteral("https://cdn.example/tiger-en.mp3");
const QString kSpellStepTigerUs = QStringLiteral("https://cdn.example/tiger-us.mp3");
const QString kSpellStepTi = QStringLiteral("https://cdn.example/ti.mp3");
const QString kSpellStepGer = QStringLiteral("https://cdn.example/ger.mp3");
// The letter sounds follow a single piece; ding and failure follow the check of a whole row.
const QString kSpellStepLetterSuccess = QStringLiteral("assets/mp3/letter_success.mp3");
const QString kSpellStepLetterFailure = QStringLiteral("assets/mp3/letter_failure.mp3");
const QString kSpellStepDing = QStringLiteral("assets/mp3/ding.mp3");
const QString kSpellStepFailure = QStringLiteral("assets/mp3/failure.mp3");

// Voices are matched to letters by index, and a part past the end of `voices` keeps its voice
// unset. {"ti", "ger"} with two clips has both voiced, while {"tig", "er"} without clips has none.
BookUnitWordsSyllableDataBean spellStepSplit(const QStringList &letters, const QStringList &voices = {})
{
    std::vector<BookUnitWordsSyllableSplitDataBean> parts;
    for (int i = 0; i < letters.size(); ++i) {
        BookUnitWordsSyllableSplitDataBean part;
        part.wordsLetter = letters[i];
        part.letterSymbol = QStringLiteral("/%1/").arg(letters[i]);
        if (i < voices.size())
            part.letterVoice = voices[i];
        parts.push_back(part);
    }
    BookUnitWordsSyllableDataBean split;
    split.letterSplitDataList = parts;
    return split;
}

// Each part names its letters as the symbol file, which the tests expect back as manVoiceClip("t")
// and so on. The phonetic symbol stays unset; the phonetic line test fills in its own.
BookUnitWordsPhonicsDataBean spellStepPhonics(const QStringList &letters)
{
    std::vector<BookUnitWordsPhonicsSplitDataBean> parts;
    for (const QString &letter : letters) {
        BookUnitWordsPhonicsSplitDataBean part;
        part.wordsLetter = letter;
        part.letterSymbolFile = letter;
        parts.push_back(part);
    }
    BookUnitWordsPhonicsDataBean phonics;
    phonics.letterSplitDataList = parts;
    return phonics;
}

// tiger: the British split ti|ger, the American tig|er, phonics t|i|ger.
BookUnitWordBean spellStepTiger()
{
    // The three splits all differ, so the pieces or the box count show which one the model used:
    // two boxes for syllables, three for phonics.
    BookUnitWordBean word;
    word.autoId = 31;
    word.wordName = QStringLiteral("tiger");
    word.wordVoiceEn = kSpellStepTigerEn;
    word.wordVoiceUs = kSpellStepTigerUs;
    word.enSyllableSplitData = spellStepSplit({"ti", "ger"}, {kSpellStepTi, kSpellStepGer});
    word.syllableSplitData = spellStepSplit({"tig", "er"});
    word.exercisePhonicsSplitData = spellStepPhonics({"t", "i", "ger"});
    return word;
}

// A part without letters gives an empty string instead of being skipped, so the result has one
// entry per part.
QStringList spellStepLetters(const std::vector<BookUnitWordsSyllableSplitDataBean> &parts)
{
    QStringList letters;
    for (const auto &part : parts)
        letters << part.wordsLetter.value_or(QString());
    return letters;
}

TEST(WordLearningSpellStepPieces, SyllablesByAccentPhonicsFromTheExerciseSplit)
{
    struct Case
    {
        const char *name;
        int accent;
        bool british;
        bool american;
        QStringList syllables;
        QString address;
    };
    // A missing split is replaced by the other accent's, but the word clip still follows the
    // accent: accent 0 with only the American split spells tig|er and plays the British clip.
    const Case cases[] = {
        {"British, both splits", 0, true, true, {"ti", "ger"}, kSpellStepTigerEn},
        {"British, only the American split", 0, false, true, {"tig", "er"}, kSpellStepTigerEn},
        {"American, both splits", 1, true, true, {"tig", "er"}, kSpellStepTigerUs},
        {"American, only the British split", 1, true, false, {"ti", "ger"}, kSpellStepTigerUs},
        {"no split", 0, false, false, {}, kSpellStepTigerEn},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BookUnitWordBean word = spellStepTiger();
        if (!c.british)
            word.enSyllableSplitData.reset();
        if (!c.american)
            word.syllableSplitData.reset();
        const WordLearningSpellConfig config = WordLearningSpellStepModel::configFor(word.toVariantMap(), c.accent);
        EXPECT_EQ(spellStepLetters(config.syllableParts), c.syllables);
        // Expected in each case, including the one with no syllable split: the phonics do not
        // depend on the accent.
        ASSERT_EQ(config.phonicsParts.size(), 3u);
        EXPECT_EQ(config.phonicsParts[2].wordsLetter, QStringLiteral("ger"));
        EXPECT_EQ(config.wordAudioUrl, c.address);
    }
    // An empty word map yields an empty configuration.
    EXPECT_TRUE(WordLearningSpellStepModel::configFor({}, 0).phonicsParts.empty());
}

// The model is made by open(), not in a SetUp(), so a test can change the word first or open
// several models in turn; each one replaces the last.
class WordLearningSpellStepModelTest : public test::SessionAudioFixture
{
protected:
    // All inputs are set before componentComplete(), so the model starts with its word, accent,
    // session and current flag known. `heard` is moved up to the loads made so far, which keeps
    // the clips of an earlier model out of the checks.
    void open(const BookUnitWordBean &word, bool current)
    {
        model = std::make_unique<WordLearningSpellStepModel>();
        heard = loads().size();
        model->setFrameScheduler([this](std::function<void()> step) { frames.push_back(std::move(step)); });
        model->setWord(word.toVariantMap());
        model->setAudioType(0);
        model->setAudioSession(session.get());
        model->setCurrent(current);
        model->classBegin();
        model->componentComplete();
    }

    void drawFrame()
    {
        // The queue is taken over before it runs, so a step that schedules another one adds it to
        // the next frame and does not disturb this loop.
        auto due = std::move(frames);
        frames.clear();
        for (auto &step : due)
            step();
        movra::test::processPending();
    }

    const WordLearningSpellState &state() const { return model->session()->state(); }

    // Taps the free option showing `text`.
    void place(const QString &text)
    {
        const QVariantList options = model->options();
        const QVariantList used = model->optionSlots();
        for (int i = 0; i < options.size(); ++i) {
            // Slot -1 marks an option not yet placed in a box. Checking it lets a text that occurs
            // twice be placed twice, each time from a free option.
            if (options[i].toMap().value("text").toString() == text && used[i].toInt() == -1) {
                model->selectOption(i, text);
                return;
            }
        }
        ADD_FAILURE() << "no free option " << text.toStdString();
    }

    // The pupil moves to another step: the step's audio is stopped.
    void leave()
    {
        // The model is told first, so the step is already not current when its audio stops.
        model->setCurrent(false);
        session->stop();
        movra::test::processPending();
    }

    // Declared above the model, whose scheduler writes into it, so it is destroyed after the
    // model.
    std::vector<std::function<void()>> frames;
    std::unique_ptr<WordLearningSpellStepModel> model;
};

TEST_F(WordLearningSpellStepModelTest, ArrivalPlaysTheBoxUnderTheCursorAfterTheNextFrameWhileStillCurrent)
{
    open(spellStepTiger(), true);
    EXPECT_EQ(model->boxCount(), 2);
    EXPECT_TRUE(model->syllableMode());
    // Pending events alone must not start the sound; only the frame does.
    movra::test::processPending();
    EXPECT_TRUE(loads().isEmpty()) << "nothing before the frame";
    drawFrame();
    ASSERT_TRUE(playsThrough(kSpellStepTi));

    // Left before the frame: nothing.
    model->setCurrent(false);
    // Returning and leaving again before a frame is drawn: what counts is whether the step is
    // current when the frame runs, not when the sound was asked for.
    model->setCurrent(true);
    model->setCurrent(false);
    drawFrame();
    EXPECT_TRUE(nothingMorePlays());

    // Back after the first box was filled: the cursor's box.
    model->setCurrent(true);
    place("ti");
    ASSERT_TRUE(playsThrough(kSpellStepLetterSuccess));
    ASSERT_TRUE(playsThrough(kSpellStepGer));
    leave();
    // "ti" is already placed, so the cursor is on the second box and arrival plays "ger", not the
    // first clip again.
    model->setCurrent(true);
    drawFrame();
    ASSERT_TRUE(playsThrough(kSpellStepGer));
}

TEST_F(WordLearningSpellStepModelTest, AWrongWordIsOneWrongAttemptPerCheckNotPerWrongPiece)
{
    // Opened as not current, so no arrival clip comes before the sounds checked below.
    open(spellStepTiger(), false);
    QSignalSpy wrong(model.get(), &WordLearningSpellStepModel::wrongAttempt);
    QSignalSpy checked(model.get(), &WordLearningSpellStepModel::checked);

    // The second round shows that the emptied row can be filled again and that the count grows by
    // one per check, although two pieces are wrong each time.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        // A wrong piece still takes its box: after the failure sound the cursor moves on and the
        // second box's clip plays.
        place("ger"); // both pieces in the wrong boxes
        ASSERT_TRUE(playsThrough(kSpellStepLetterFailure));
        ASSERT_TRUE(playsThrough(kSpellStepGer));
        place("ti");
        ASSERT_TRUE(playsThrough(kSpellStepLetterFailure));
        // Mark 2 is a wrong row, 1 a right one and -1 a row not judged. It is set before the
        // failure clip has played.
        EXPECT_EQ(model->boxMark(), 2);
        ASSERT_TRUE(playsThrough(kSpellStepFailure));
        // The row is emptied half a second after the failure clip, and its first box is then
        // spoken again.
        clock.advance(500ms);
        ASSERT_TRUE(playsThrough(kSpellStepTi)) << "the emptied row starts again";
        EXPECT_EQ(model->boxMark(), -1);
        EXPECT_EQ(model->boxTexts(), QStringList({"", ""}));
        EXPECT_EQ(wrong.count(), attempt);
        // Asserted, not just expected, because last() below needs an entry.
        ASSERT_EQ(checked.count(), attempt);
        EXPECT_FALSE(checked.last().at(0).toBool());
    }
}

TEST_F(WordLearningSpellStepModelTest, BothPassesRightCompleteOnce)
{
    open(spellStepTiger(), false);
    QSignalSpy completed(model.get(), &WordLearningSpellStepModel::completed);
    QSignalSpy wrong(model.get(), &WordLearningSpellStepModel::wrongAttempt);

    place("ti");
    ASSERT_TRUE(playsThrough(kSpellStepLetterSuccess));
    ASSERT_TRUE(playsThrough(kSpellStepGer));
    place("ger");
    ASSERT_TRUE(playsThrough(kSpellStepLetterSuccess));
    EXPECT_EQ(model->boxMark(), 1);
    ASSERT_TRUE(playsThrough(kSpellStepDing));
    // A second after the ding the word is shown and spoken. The syllable boxes stay until that
    // clip has ended, hence two boxes here and three after it.
    clock.advance(1s);
    movra::test::processPending();
    EXPECT_TRUE(model->showWord());
    EXPECT_EQ(model->wordName(), QStringLiteral("tiger"));
    EXPECT_EQ(model->boxCount(), 2);
    ASSERT_TRUE(playsThrough(kSpellStepTigerEn));

    EXPECT_FALSE(model->syllableMode());
    EXPECT_EQ(model->boxCount(), 3);
    ASSERT_TRUE(playsThrough(test::manVoiceClip("t")));
    const QStringList phonics{"t", "i", "ger"};
    for (int i = 0; i < phonics.size(); ++i) {
        place(phonics[i]);
        ASSERT_TRUE(playsThrough(kSpellStepLetterSuccess));
        // After the last piece there is no next box to speak; the ding follows instead.
        if (i + 1 < phonics.size()) {
            ASSERT_TRUE(playsThrough(test::manVoiceClip(phonics[i + 1])));
        }
    }
    // Neither the finished syllable pass nor the last phonics piece completes the step; that takes
    // the check and the word clip of the second pass.
    EXPECT_EQ(completed.count(), 0);
    ASSERT_TRUE(playsThrough(kSpellStepDing));
    clock.advance(1s);
    ASSERT_TRUE(playsThrough(kSpellStepTigerEn));
    EXPECT_EQ(completed.count(), 1);
    EXPECT_EQ(wrong.count(), 0);
    EXPECT_TRUE(nothingMorePlays());
}

// The pupil filled the last box and left while its effect sound played: the
// row is full and was never judged. Coming back judges it.
TEST_F(WordLearningSpellStepModelTest, ReturningToAFullRowThatWasNeverJudgedJudgesIt)
{
    struct Case
    {
        const char *name;
        QString first;
        QString second;
        QString effect;
        QString judged;
        int mark;
    };
    const Case cases[] = {
        {"right row", "ti", "ger", kSpellStepLetterSuccess, kSpellStepDing, 1},
        {"wrong row", "ger", "ti", kSpellStepLetterFailure, kSpellStepFailure, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh model for each case; the spies are made after it because they attach to that
        // instance.
        open(spellStepTiger(), true);
        drawFrame();
        ASSERT_TRUE(playsThrough(kSpellStepTi));
        QSignalSpy checked(model.get(), &WordLearningSpellStepModel::checked);
        QSignalSpy wrong(model.get(), &WordLearningSpellStepModel::wrongAttempt);

        place(c.first);
        ASSERT_TRUE(playsThrough(c.effect));
        ASSERT_TRUE(playsThrough(kSpellStepGer));
        place(c.second);
        // The effect only has to start here, as leave() must cut it off. Had it played to its end,
        // the row would have been judged at once.
        ASSERT_TRUE(startsNext(c.effect));
        leave();
        // No empty box is left for the cursor and no mark is set: the full, unjudged state that
        // the return has to recognise.
        ASSERT_EQ(model->cursorIndex(), -1);
        ASSERT_EQ(model->boxMark(), -1);
        EXPECT_EQ(checked.count(), 0);

        model->setCurrent(true);
        drawFrame();
        ASSERT_EQ(checked.count(), 1);
        EXPECT_EQ(checked.first().at(0).toBool(), c.mark == 1);
        EXPECT_EQ(wrong.count(), c.mark == 2 ? 1 : 0);
        EXPECT_EQ(model->boxMark(), c.mark);
        // The return plays the sound of the verdict, not that of a box, since the row has no box
        // left to fill.
        ASSERT_TRUE(startsNext(c.judged));
    }
}

TEST_F(WordLearningSpellStepModelTest, PhoneticLineFollowsThePassAndItsSymbols)
{
    BookUnitWordBean word = spellStepTiger();
    // A reference into the word, so these edits must come before open() turns the word into a map.
    auto &phonics = *word.exercisePhonicsSplitData->letterSplitDataList;
    // One part for each case: a plain symbol, a symbol with a separate display text, and a colour
    // with no symbol at all.
    phonics[0].letterSymbol = QStringLiteral("t");
    phonics[1].letterSymbol = QStringLiteral("aɪ");
    phonics[1].letterSymbolShow = QStringLiteral("aɪ·");
    phonics[2].wordsSymbolColor = QStringLiteral("42a5f5");
    open(word, false);
    QStringList syllableTexts;
    for (const QVariant &segment : model->phoneticSegments())
        syllableTexts << segment.toMap().value("text").toString();
    EXPECT_EQ(syllableTexts, QStringList({"/ti/", "/ger/"}));

    BookUnitWordBean one = word;
    // With a single syllable there is no syllable pass, so the phonics segments can be read at
    // once without playing through the first pass.
    one.enSyllableSplitData = spellStepSplit({"tiger"});
    open(one, false);
    EXPECT_FALSE(model->syllableMode()) << "one syllable: phonics only";
    const QVariantList segments = model->phoneticSegments();
    ASSERT_EQ(segments.size(), 3);
    EXPECT_EQ(segments[0].toMap().value("text"), QStringLiteral("t"));
    // The display text wins over the symbol. The third part, having neither, keeps its place with
    // an empty text.
    EXPECT_EQ(segments[1].toMap().value("text"), QStringLiteral("aɪ·"));
    EXPECT_EQ(segments[2].toMap().value("text"), QString());
    EXPECT_EQ(segments[2].toMap().value("colorText"), QStringLiteral("42a5f5"));
    // A colour that was not given stays an invalid value, which sets it apart from an empty
    // string.
    EXPECT_FALSE(segments[0].toMap().value("colorText").isValid());
}

} // namespace
} // namespace movra::features::wordbook
