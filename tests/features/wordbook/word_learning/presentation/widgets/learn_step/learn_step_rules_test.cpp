/*
 * Checks the rules behind the learn step: which layout the sentences and the scene take in
 * portrait, which media landscape shows, when a study split is offered, how a sentence is cut into
 * runs and which recording it plays. The larger tests are tables, and SCOPED_TRACE puts the row
 * into a failure's message. The toggle and landscape tests start from the banana and cake samples
 * and change just the fields in question.
 */
#include "features/wordbook/word_learning/presentation/widgets/learn_step/learn_step_layout_rules.h"
#include "features/wordbook/word_learning/presentation/widgets/learn_step/sentence_runs.h"

#include "tests/features/wordbook/word_learning/presentation/widgets/learn_step/learn_step_words.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using Layout = SentenceScenarioLayout;
using ShowType = WordSentencesShowType;

// The setting matters only for types that include the scene: with video off, scenario has nothing
// left and is hidden, while both shrinks to the sentences. The other two types give the same
// layout either way.
TEST(LearnStepLayoutRulesTest, PortraitFollowsTheDisplayTypeAndTheShowVideoSetting)
{
    struct Row
    {
        ShowType type;
        Layout videoOn;
        Layout videoOff;
    };
    const Row rows[] = {
        {ShowType::none, Layout::hidden, Layout::hidden},
        {ShowType::sentences, Layout::sentenceOnly, Layout::sentenceOnly},
        {ShowType::scenario, Layout::scenarioOnly, Layout::hidden},
        {ShowType::both, Layout::combined, Layout::sentenceOnly},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.type));
        EXPECT_EQ(sentenceScenarioLayout(row.type, true), row.videoOn);
        EXPECT_EQ(sentenceScenarioLayout(row.type, false), row.videoOff);
    }
}

// No display type is passed here, just the word and the setting. A playable video pushes the
// picture out, but a cover without a video gives a scene beside the picture, as the third row
// shows. Turning video off removes the scene and brings the picture back.
TEST(LearnStepLayoutRulesTest, LandscapeDecidesFromTheWordsOwnData)
{
    const auto word = [](const char *picture, const char *video, const char *cover, bool sentences) {
        BookUnitWordBean w = test::learnStepBanana();
        // A null pointer becomes an absent field and "" a present but empty one. The rows use
        // both, because either must count as having no such media.
        const auto text = [](const char *t) { return t ? std::optional<QString>(QString::fromUtf8(t)) : std::nullopt; };
        w.wordsImage = text(picture);
        w.wordsVideo = text(video);
        w.wordVideoCover = text(cover);
        // Banana brings a sentence of its own, so a row without sentences has to empty the list.
        if (!sentences)
            w.bookWordsSentencesDataList = std::vector<DialogueContentBean>{};
        return w;
    };
    struct Row
    {
        const char *name;
        BookUnitWordBean word;
        bool showVideo;
        LearnLandscapeMedia media; // picture, scenario, sentences
    };
    const Row rows[] = {
        {"picture, video and cover, video on", word("p.png", "v.mp4", "c.png", true), true, {false, true, true}},
        {"picture, video and cover, video off", word("p.png", "v.mp4", "c.png", true), false, {true, false, true}},
        {"picture without a video", word("p.png", nullptr, "c.png", true), true, {true, true, true}},
        {"empty video address", word("p.png", "", nullptr, true), true, {true, false, true}},
        {"empty picture", word("", nullptr, nullptr, true), true, {false, false, true}},
        {"nothing but the word", word(nullptr, nullptr, nullptr, false), true, {false, false, false}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(learnLandscapeMedia(row.word, row.showVideo), row.media);
    }
}

// A split is offered when the word has data for it, or when it is already the current mode. Cake
// has no syllable split, so automatic refuses it, yet syllable mode keeps it and the active choice
// does not vanish from the toggle.
TEST(LearnStepLayoutRulesTest, TheToggleOffersTheWordsSplitsAndKeepsTheCurrentMode)
{
    const BookUnitWordBean banana = test::learnStepBanana();
    const BookUnitWordBean cake = test::learnStepCake();
    EXPECT_TRUE(learnSyllableStudyAvailable(banana, StudyMode::automatic));
    EXPECT_TRUE(learnPhonicsStudyAvailable(banana, StudyMode::automatic));
    EXPECT_FALSE(learnSyllableStudyAvailable(cake, StudyMode::automatic));
    EXPECT_TRUE(learnSyllableStudyAvailable(cake, StudyMode::syllable));
    BookUnitWordBean bare = cake;
    // The phonics data is present but holds zero groups, which must count the same as no split.
    bare.phonicsSplitData = test::learnStepPhonics(0);
    EXPECT_FALSE(learnPhonicsStudyAvailable(bare, StudyMode::syllable));
    EXPECT_TRUE(learnPhonicsStudyAvailable(bare, StudyMode::phonics));
}

SentenceTextWordBean sentenceWord(const char *text, std::optional<QString> color = std::nullopt,
                                  std::optional<qint64> underLine = std::nullopt)
{
    SentenceTextWordBean word;
    word.words = QString::fromUtf8(text);
    word.wordsColor = std::move(color);
    word.underLine = underLine;
    return word;
}

// A null text leaves the field as the bean creates it. An omitted word list stays absent, which
// differs from the empty list one row passes.
DialogueContentBean sentence(const char *text, std::optional<std::vector<SentenceTextWordBean>> words = std::nullopt)
{
    DialogueContentBean s;
    if (text)
        s.text = QString::fromUtf8(text);
    s.textList = std::move(words);
    return s;
}

// With textList, each listed word is a run that looks itself up. Otherwise the text is cut around
// the learned word, and just that match gets a lookup and the highlight.
TEST(SentenceRunsTest, TextListWordsOrElseTheFirstMatchOfTheLearnedWord)
{
    const QString banana = QStringLiteral("banana");
    const auto plain = [](const char *t) { return SentenceRun{.text = QString::fromUtf8(t)}; };
    const auto match = [&](const char *t) {
        return SentenceRun{.text = QString::fromUtf8(t), .lookup = banana, .highlighted = true};
    };
    struct Row
    {
        const char *name;
        DialogueContentBean sentence;
        QString learned;
        SentenceRuns runs;
    };
    // The leading bool tells whether the runs came from textList. In the first row underLine 1
    // underlines, while 0 and an absent value do not. A sentence without text still gives one run,
    // an empty one, not an empty list.
    const Row rows[] = {
        {"textList words, each its own lookup",
         sentence("I like bananas.", std::vector{sentenceWord("I"), sentenceWord("like", "#FF0000", 1),
                                                 sentenceWord("bananas.", std::nullopt, 0)}),
         banana,
         {true,
          {{.text = "I", .lookup = "I"},
           {.text = "like", .lookup = "like", .color = "#FF0000", .underline = true},
           {.text = "bananas.", .lookup = "bananas."}}}},
        {"an empty textList falls back to the text", sentence("A banana.", std::vector<SentenceTextWordBean>{}), banana,
         {false, {plain("A "), match("banana"), plain(".")}}},
        {"a capital letter matches; the lookup is the word as listed", sentence("Banana is yellow."), banana,
         {false, {match("Banana"), plain(" is yellow.")}}},
        {"only the first occurrence", sentence("banana, banana"), banana,
         {false, {match("banana"), plain(", banana")}}},
        {"no occurrence", sentence("It is yellow."), banana, {false, {plain("It is yellow.")}}},
        {"no learned word", sentence("It is yellow."), QString(), {false, {plain("It is yellow.")}}},
        {"no text", sentence(nullptr), banana, {false, {plain("")}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(sentenceRuns(row.sentence, row.learned), row.runs);
    }
}

// The bean is filled step by step: with no recording the address is empty, textVoice alone is
// used, and textVoiceEn wins once both are set.
TEST(SentenceRunsTest, TheAudioAddressPrefersTheEnglishRecording)
{
    DialogueContentBean s;
    EXPECT_EQ(sentenceAudioAddress(s), QString());
    s.textVoice = QStringLiteral("b.mp3");
    EXPECT_EQ(sentenceAudioAddress(s), QStringLiteral("b.mp3"));
    s.textVoiceEn = QStringLiteral("a.mp3");
    EXPECT_EQ(sentenceAudioAddress(s), QStringLiteral("a.mp3"));
}

} // namespace
} // namespace movra::features::wordbook
