#include "tools/api_stand_in/word_learning_stand_in.h"

namespace movra::tools {

platform::Json wordLearningWordJson(const SampleWord &word, platform::Json listItem)
{
    platform::Json studied = std::move(listItem);
    studied["autoId"] = word.wordsBasicId;
    studied["wordBookTranslateList"] = word.meanings;
    platform::Json syllables = platform::Json::array();
    for (const auto &piece : studied.value("enLetterSplitDataList", platform::Json::array()))
        syllables.push_back(piece);
    studied["enSyllableSplitData"] = platform::Json{{"letterSplitDataList", std::move(syllables)},
                                                    {"phonetic", studied.value("wordSymbolEn", "")},
                                                    {"wordVoice", studied.value("wordVoiceEn", "")}};
    return studied;
}

} // namespace movra::tools
