// The word-learning prefill of a scene word: the word strip of every word,
// the splits carried or none, and no prefill out of range, without an id
// or without a name.

#include "features/sentence/reading/ai_speaking_detail/presentation/words/scene_book_word_prefill.h"

#include <gtest/gtest.h>

namespace movra::features::sentence::ai_speaking_detail {
namespace {

// Only the id and the name vary here, and the other fields are the same for each word. A refused
// prefill in the test below can therefore only come from the index, the id or the name.
SceneBookWordItemBean sceneWord(std::optional<qint64> id, std::optional<QString> name)
{
    SceneBookWordItemBean word;
    word.wordsBasicId = id;
    word.wordName = std::move(name);
    word.wordSymbolEn = QStringLiteral("help");
    word.wordTranslateList = QStringList{QStringLiteral("v. 帮助")};
    word.wordVoiceEn = QStringLiteral("https://cdn.example/help.mp3");
    word.collectStatus = 1;
    word.masterStatus = 0;
    return word;
}

TEST(SceneBookWordPrefillTest, TheWordWithEveryWordAsItsStrip)
{
    SceneBookWordItemBean split = sceneWord(21, QStringLiteral("help"));
    // The second split leaves out voice and colour, so the strip of letters also covers an entry
    // with only its symbol and text.
    split.enLetterSplitDataList = std::vector<shared::WordsSyllableSplitDataBean>{
        {.letterSymbol = QStringLiteral("h"), .letterVoice = QStringLiteral("https://cdn.example/h.mp3"),
         .wordsLetter = QStringLiteral("h"), .wordsSymbolColor = QStringLiteral("#FF0000")},
        {.letterSymbol = QStringLiteral("elp"), .wordsLetter = QStringLiteral("elp")}};
    // An engaged but empty split list, unlike the words whose list was never set. The prefill has
    // to turn it into no split data at all, not into split data without letters.
    SceneBookWordItemBean emptySplits = sceneWord(22, QStringLiteral("need"));
    emptySplits.enLetterSplitDataList = std::vector<shared::WordsSyllableSplitDataBean>{};
    // The order matters: the table of refused cases below names positions 2 (no id), 3 (empty
    // name) and 4 (no name), while 0 and 1 are the two words that do open.
    const std::vector<SceneBookWordItemBean> words{split, emptySplits, sceneWord(std::nullopt, QStringLiteral("x")),
                                                   sceneWord(23, QString()), sceneWord(24, std::nullopt)};

    const auto first = SceneBookWordPrefillX::toWordLearningPrefill(words, 0);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->tabsIndex, 0);
    // The strip keeps the unusable words as well, so tabsIndex is a position in the same list that
    // was passed in. The size is asserted first because the lines below index up to 4.
    ASSERT_EQ(first->tabsList.size(), words.size());
    // The strip carries names and ids as they are, missing ones too.
    EXPECT_EQ(first->tabsList[2].wordsBasicId, std::nullopt);
    EXPECT_EQ(first->tabsList[2].wordName, QStringLiteral("x"));
    EXPECT_EQ(first->tabsList[4].wordName, std::nullopt);
    EXPECT_EQ(first->word.autoId, 21);
    EXPECT_EQ(first->word.wordName, QStringLiteral("help"));
    EXPECT_EQ(first->word.collectStatus, 1);
    ASSERT_TRUE(first->word.enSyllableSplitData.has_value());
    ASSERT_EQ(first->word.enSyllableSplitData->letterSplitDataList->size(), 2u);
    EXPECT_EQ(first->word.enSyllableSplitData->letterSplitDataList->at(0).wordsSymbolColor, QStringLiteral("#FF0000"));

    const auto second = SceneBookWordPrefillX::toWordLearningPrefill(words, 1);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->tabsIndex, 1);
    EXPECT_EQ(second->word.enSyllableSplitData, std::nullopt) << "an empty split list is none";

    // With five words the valid indices are 0 to 4, so 5 is the first one past the end. Indices 2
    // to 4 are in range and are refused for what the word lacks.
    const struct
    {
        const char *name;
        qsizetype index;
    } none[] = {{"before the list", -1}, {"after the list", 5}, {"no id", 2}, {"empty name", 3}, {"no name", 4}};
    for (const auto &c : none) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SceneBookWordPrefillX::toWordLearningPrefill(words, c.index), std::nullopt);
    }
    // Index 0 is already out of range in an empty list.
    EXPECT_EQ(SceneBookWordPrefillX::toWordLearningPrefill({}, 0), std::nullopt);
}

} // namespace
} // namespace movra::features::sentence::ai_speaking_detail
