/*
 * Checks that phonics split data survives a round trip through JSON: absent fields are written as
 * null keys, and reading the result back gives an equal bean.
 */
#include "core/models/book_unit_words_phonics_data_bean.h"

#include "platform/json/json_type_error.h"

#include <gtest/gtest.h>

namespace movra::core {
namespace {

using platform::Json;

TEST(PhonicsSplitBean, WritesEveryKeyWithNullsAndReadsItBack)
{
    EXPECT_EQ(BookUnitWordsPhonicsDataBean{}.toJson().dump(),
              R"({"letterSplitDataList":null,"lineList":null,"phonetic":null,"wordVoice":null,"wordVoiceEn":null})");

    // phonetic, wordVoiceEn and several keys of the inner letter entry are left out here and must
    // appear as null in the output below, at both levels.
    const Json json = Json::parse(R"({
        "letterSplitDataList": [{"letterIndex": [0, 1], "letterSymbol": "æ", "wordsLetter": "ap"}],
        "lineList": [{"lineColor": "#FF0000", "lineIndex": [0]}], "wordVoice": "apple.mp3"})");
    const auto split = BookUnitWordsPhonicsDataBean::fromJson(json);
    EXPECT_EQ(split.phonetic, std::nullopt) << "a missing key stays absent";
    EXPECT_EQ(split.toJson().dump(),
              R"({"letterSplitDataList":[{"letterIndex":[0,1],"letterSymbol":"æ","letterSymbolFile":null,)"
              R"("letterSymbolShow":null,"searchWordsLetter":null,"wordsLetter":"ap","wordsSymbolColor":null}],)"
              R"("lineList":[{"lineColor":"#FF0000","lineIndex":[0]}],"phonetic":null,"wordVoice":"apple.mp3",)"
              R"("wordVoiceEn":null})");
    EXPECT_EQ(BookUnitWordsPhonicsDataBean::fromJson(split.toJson()), split);

    // A string where a list of indexes belongs must fail the whole read, even nested inside a list
    // entry.
    EXPECT_THROW(BookUnitWordsPhonicsDataBean::fromJson(Json::parse(R"({"lineList":[{"lineIndex":"0"}]})")),
                 platform::JsonTypeError);
}

} // namespace
} // namespace movra::core
