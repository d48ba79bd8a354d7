#include "tools/api_stand_in/frequency_heatmap_stand_in.h"

#include <algorithm>
#include <array>

namespace movra::tools {

using platform::Json;

namespace {

constexpr std::array kStems{"act", "band", "cal", "dor", "ever", "fin", "gran", "hop", "ink", "jol",
                            "kin", "lum", "mar", "nov", "orb", "pal", "quill", "ros", "sol", "tem",
                            "umb", "vel", "wist", "yon"};
constexpr std::array kEndings{"er", "ing", "ful", "ous", "ment", "ly", "al", "ion", "ive", "y"};

// Hot bands fade from coral to peach, warm ones from orange to yellow at a
// slant, cool ones downwards in blue, the rarest are a plain hex blue; every
// nineteenth word's colour is not one the page can read.
std::string colourOf(std::size_t index, int count)
{
    if (index % 19 == 18)
        return "unreadable";
    if (count >= 60)
        return "linear-gradient(90deg, rgba(255, 138, 128, 1) 0%, rgba(255, 196, 160, 1) 100%)";
    if (count >= 30)
        return "linear-gradient(45deg, rgba(255, 196, 120, 1) 0%, rgba(255, 236, 170, 1) 100%)";
    if (count >= 12)
        return "linear-gradient(to bottom, rgba(160, 208, 255, 1), rgba(214, 236, 255, 1))";
    return "#9CC9FF";
}

} // namespace

Json FrequencyHeatmapStandIn::examWord(std::size_t index)
{
    const std::string name = std::string(kStems[index % kStems.size()]) + kEndings[(index / kStems.size()) % kEndings.size()];
    // The ranking: the count falls from 96 by four every five words, so
    // the first page holds every band.
    const int count = std::max(1, 96 - static_cast<int>(index * 4 / 5));
    Json word{{"autoId", kFirstAutoId + static_cast<qint64>(index)},
              {"collectStatus", index % 7 == 3 ? 1 : 0},
              {"enLetterSplitDataList", Json::array({Json{{"wordsLetter", name}, {"letterSymbol", name}}})},
              {"examFreqColor", colourOf(index, count)},
              {"masterStatus", index % 11 == 5 ? 1 : 0},
              {"totalExamFreq", std::to_string(count)},
              {"wordName", name},
              {"wordSymbolEn", "/" + name + "/"},
              {"wordTranslateList", Json::array({"n. 样词" + std::to_string(index + 1)})},
              {"wordVoiceEn", "{{baseUrl}}static/audio/apple.mp3"},
              {"wordsBasicId", 9'000'001 + static_cast<qint64>(index)}};
    // Every twenty-third word lacks its count, statuses and voice.
    if (index % 23 == 22) {
        word.erase("totalExamFreq");
        word.erase("collectStatus");
        word.erase("masterStatus");
        word.erase("wordVoiceEn");
    }
    return word;
}

Json FrequencyHeatmapStandIn::examPage(qint64 startWordsId, std::size_t pageSize)
{
    std::size_t from = 0;
    if (startWordsId >= kFirstAutoId)
        from = static_cast<std::size_t>(startWordsId - kFirstAutoId) + 1;
    Json page = Json::array();
    for (std::size_t i = from; i < kExamBookWords && page.size() < pageSize; ++i)
        page.push_back(examWord(i));
    return Json{{"bookWordExamListDtoList", std::move(page)}, {"wordsTotal", kExamBookWords}};
}

} // namespace movra::tools
