/*
 * Builds one scripted evaluation from the inside out: phones first, then the word holding them,
 * then the whole, with fixed accuracy figures.
 */
#include "tools/api_stand_in/reading_test_stand_in.h"

#include <algorithm>

namespace movra::tools {

platform::Json readingTestEvaluation(const std::optional<std::string> &score, int phones, const std::string &word)
{
    platform::Json evaluated{{"words", word}, {"wordScore", score.value_or("0")}, {"wordsColor", "#27AE60"}};
    if (phones > 0) {
        platform::Json list = platform::Json::array();
        // More phones than there are ids are cut to the table's size, so 12 gives 10.
        const int count = std::min<int>(phones, static_cast<int>(kReadingTestPhoneIds.size()));
        for (int i = 0; i < count; ++i) {
            const std::string id = kReadingTestPhoneIds[static_cast<std::size_t>(i)];
            // The score cycles every three phones: i = 2 gives 45 and the red colour, i = 3 is
            // back at 95.
            const int phoneScore = 95 - (i % 3) * 25;
            list.push_back({{"ipaId", id},
                            {"phone", id},
                            {"phoneScore", phoneScore},
                            {"phoneSymbol", id},
                            {"wordsColor", phoneScore >= 60 ? "#27AE60" : "#EB5757"}});
        }
        evaluated["phoneList"] = std::move(list);
    }
    platform::Json evaluation{{"pronAccuracy", "84"}, {"pronFluency", "90"}, {"pronCompletion", "100"}};
    // Without a score this key is absent, while the word above still reports "0".
    if (score)
        evaluation["score"] = *score;
    evaluation["textScoreList"] = platform::Json::array({std::move(evaluated)});
    return evaluation;
}

} // namespace movra::tools
