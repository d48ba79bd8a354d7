/*
 * Tests how word records are read from JSON, written back and compared. Reading throws a
 * JsonTypeError that carries the path of the offending value, and a table of small documents pins
 * those paths. Writing must give the full set of keys, and the last test changes one nested value
 * at a time to show that equality reaches all those places.
 */
#include "features/wordbook/data/models/book_unit_sentence_words_mean_bean.h"
#include "features/wordbook/data/models/book_unit_word_bean.h"
#include "features/wordbook/data/models/word_tab_beans.h"

#include "platform/json/json_type_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace movra::features::wordbook {
namespace {

using platform::Json;
using platform::JsonTypeError;

// Three syllables, two dialogue words and two options give each change in the equality test a
// value to act on.
const char *const kFullWordJson = R"({
    "autoId": 7, "wordName": "banana", "collectStatus": 1, "masterStatus": 0,
    "wordBookTranslateList": ["n. 香蕉"],
    "bookWordsSentencesDataList": [{"name": "Tom", "text": "I like bananas.", "textCh": "我喜欢香蕉。",
                                    "textList": [{"words": "I"}, {"words": "like", "underLine": 1}]}],
    "enSyllableSplitData": {"letterSplitDataList": [
        {"wordsLetter": "ba", "letterSymbol": "bə", "phonicsSplitDataList": [{"wordsLetter": "b", "letterIndex": [0]}]},
        {"wordsLetter": "na"}, {"wordsLetter": "na"}],
        "lineList": [{"lineColor": "#42A5F5", "lineIndex": [0, 1]}]},
    "optionsList": [{"name": "香蕉", "rightFlg": true, "chinese": ["香蕉"]}, {"name": "蛋糕", "rightFlg": false}],
    "wordsVideo": "http://127.0.0.1/scene.mp4"})";

TEST(WordBeansTest, ReadsAreStrictAboutKinds)
{
    const struct
    {
        const char *name;
        // Rows that should succeed make their own checks inside the lambda; the loop below judges
        // errors.
        std::function<void()> read;
        const char *failingPath; // nullptr: the read succeeds
    } cases[] = {
        {"a real id keeps its integer part",
         [] { EXPECT_EQ(BookUnitWordBean::fromJson(Json::parse(R"({"autoId": 12.0})")).autoId, 12); }, nullptr},
        {"an id as text", [] { BookUnitWordBean::fromJson(Json::parse(R"({"autoId": "12"})")); }, "autoId"},
        {"a right flag as a number",
         [] { BookUnitWordBean::fromJson(Json::parse(R"({"optionsList": [{"rightFlg": 1}]})")); },
         "optionsList[0].rightFlg"},
        {"a null letter position",
         [] {
             // A null inside a number list is an error, although a null for a whole optional key
             // reads as absent. Positions in the path count from 0, so the second entry is
             // lineIndex[1].
             BookUnitWordBean::fromJson(
                 Json::parse(R"({"phonicsSplitData": {"lineList": [{"lineIndex": [0, null]}]}})"));
         },
         "phonicsSplitData.lineList[0].lineIndex[1]"},
        {"an empty letter position list",
         [] {
             const auto word =
                 BookUnitWordBean::fromJson(Json::parse(R"({"enSyllableSplitData": {"lineList": [{"lineIndex": []}]}})"));
             // front() and the optional are used on the next line, so this has to assert. It
             // leaves the lambda, not the whole test. An empty list must stay present rather than
             // turn into an absent value.
             ASSERT_TRUE(word.enSyllableSplitData->lineList->front().lineIndex);
             EXPECT_TRUE(word.enSyllableSplitData->lineList->front().lineIndex->empty());
         },
         nullptr},
        {"a split that is a list", [] { BookUnitWordBean::fromJson(Json::parse(R"({"syllableSplitData": []})")); },
         "syllableSplitData"},
        {"a translation that is a number",
         [] { BookUnitWordBean::fromJson(Json::parse(R"({"wordBookTranslateList": ["香蕉", 3]})")); },
         "wordBookTranslateList[1]"},
        {"a dialogue word with a text underline",
         [] {
             BookUnitWordBean::fromJson(
                 Json::parse(R"({"bookWordsSentencesDataList": [{"textList": [{"underLine": "1"}]}]})"));
         },
         "bookWordsSentencesDataList[0].textList[0].underLine"},
        {"a page word that is text", [] { BookWordDetailBean::fromJson(Json::parse(R"({"data": ["banana"]})")); },
         "data[0]"},
        {"a page index as text", [] { BookWordDetailBean::fromJson(Json::parse(R"({"wordIndex": "0"})")); },
         "wordIndex"},
        {"a tab id as text", [] { WordTabBean::fromJson(Json::parse(R"({"wordsBasicId": "3"})")); }, "wordsBasicId"},
        {"a meaning that is a list",
         [] { BookUnitSentenceWordsMeanBean::fromJson(Json::parse(R"({"sentencesData": []})")); }, "sentencesData"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.read();
            // Getting this far means nothing was thrown, which is wrong for a row that names a
            // failing path.
            if (c.failingPath)
                ADD_FAILURE() << "read without error";
        } catch (const JsonTypeError &error) {
            // A row without a path expected success, so its error is reported with the place where
            // reading stopped. Comparing against a null path is avoided that way.
            if (!c.failingPath)
                ADD_FAILURE() << "unexpected failure at " << error.path();
            else
                EXPECT_EQ(error.path(), c.failingPath);
        }
    }
}

TEST(WordBeansTest, AWordWritesAllItsKeysInOrderWithNulls)
{
    const auto word = BookUnitWordBean::fromJson(Json::parse(R"({"autoId": 3, "wordName": "cake"})"));
    EXPECT_EQ(word.autoId, 3);
    EXPECT_EQ(word.wordName, QStringLiteral("cake"));
    EXPECT_FALSE(word.collectStatus);
    EXPECT_FALSE(word.enSyllableSplitData);
    EXPECT_FALSE(word.wordBookTranslateList);

    // The expected keys are in byte order, where capitals come before small letters, so
    // wordVoiceUs precedes wordsImage.
    const Json written = word.toJson();
    std::vector<std::string> keys;
    std::size_t nulls = 0;
    for (const auto &[key, value] : written.items()) {
        keys.push_back(key);
        nulls += value.is_null() ? 1 : 0;
    }
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "autoId", "bookWordsSentencesDataList", "collectStatus", "enIpaDataList",
                        "enSyllableSplitData", "enSyllableSplitPhonicsData", "exercisePhonicsSplitData",
                        "ipaDataList", "masterStatus", "newWordsStatus", "optionsList", "phonicsSplitData",
                        "studyStatus", "syllableSplitData", "syllableSplitPhonicsData", "topListIndex",
                        "wordBookPhonetic", "wordBookPhoneticEn", "wordBookTranslateList", "wordName",
                        "wordSymbolEn", "wordSymbolUs", "wordVideoCover", "wordVoiceCh", "wordVoiceEn",
                        "wordVoiceUs", "wordsImage", "wordsSentencesDataList", "wordsVideo"}));
    // Of the 29 keys, autoId and wordName have values, which leaves 27 nulls.
    EXPECT_EQ(nulls, 27u);
    // Written nulls must read back as absent, or the round trip would not compare equal.
    EXPECT_EQ(BookUnitWordBean::fromJson(written), word);

    // Nested records write their own keys, absent ones as null too.
    BookUnitWordsSyllableSplitDataBean syllable;
    syllable.wordsLetter = QStringLiteral("ca");
    // Comparing the dumped text checks the key order and the nulls in one step.
    EXPECT_EQ(syllable.toJson().dump(), R"({"letterSymbol":null,"letterVoice":null,"phonicsSplitDataList":null,)"
                                        R"("wordsLetter":"ca","wordsSymbolColor":null})");
}

TEST(WordBeansTest, EqualityFollowsNestedLists)
{
    const Json json = Json::parse(kFullWordJson);
    const auto first = BookUnitWordBean::fromJson(json);
    const auto second = BookUnitWordBean::fromJson(json);
    EXPECT_EQ(first, second);
    // Repeats the round trip with nested lists filled in, which the nearly empty word above cannot
    // cover.
    EXPECT_EQ(BookUnitWordBean::fromJson(first.toJson()), first);
    // The sample has collectStatus 1 and masterStatus 0, so the two flags must come out
    // differently.
    EXPECT_TRUE(first.isCollected());
    EXPECT_FALSE(first.isMastered());
    EXPECT_TRUE(first.hasSentences());
    EXPECT_TRUE(first.hasSceneVideo());

    const struct
    {
        const char *name;
        // The last change sets an empty list where the sample has no key, so absent and empty must
        // compare as different.
        std::function<void(Json &)> change;
    } changes[] = {
        {"a letter position deep in a syllable",
         [](Json &j) { j["enSyllableSplitData"]["letterSplitDataList"][0]["phonicsSplitDataList"][0]["letterIndex"] = {1}; }},
        {"a dialogue word", [](Json &j) { j["bookWordsSentencesDataList"][0]["textList"][1]["underLine"] = 0; }},
        {"a right flag", [](Json &j) { j["optionsList"][1]["rightFlg"] = true; }},
        {"one syllable fewer", [](Json &j) { j["enSyllableSplitData"]["letterSplitDataList"].erase(2); }},
        {"an empty list for an absent one", [](Json &j) { j["enIpaDataList"] = Json::array(); }},
    };
    for (const auto &c : changes) {
        SCOPED_TRACE(c.name);
        // Each change works on a new copy, so a difference can come from that change alone.
        Json changed = json;
        c.change(changed);
        EXPECT_NE(BookUnitWordBean::fromJson(changed), first);
    }
}

} // namespace
} // namespace movra::features::wordbook
