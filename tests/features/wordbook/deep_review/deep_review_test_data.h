#pragma once

// Groups, boards and words as the review loads answer them.

#include "platform/json/json.h"

#include <string>
#include <vector>

namespace movra::features::wordbook::deep_review::test {

inline platform::Json box(qint64 id, const std::string &value, bool english)
{
    platform::Json made{{"value", value}};
    if (id != 0)
        made["id"] = id;
    if (english)
        made["voiceEn"] = "https://audio.example/" + value + ".mp3";
    return made;
}

// A board of the words `ids` (English "w<id>", Chinese "c<id>"), the
// Chinese column reversed; an id 0 is a box without id.
inline platform::Json board(const std::vector<qint64> &ids)
{
    auto english = platform::Json::array();
    auto chinese = platform::Json::array();
    for (const qint64 id : ids)
        english.push_back(box(id, "w" + std::to_string(id), true));
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        chinese.push_back(box(*it, "c" + std::to_string(*it), false));
    return platform::Json{{"wordsCrushName", english}, {"wordsTranslation", chinese}};
}

inline platform::Json group(const std::vector<std::vector<qint64>> &boards, qint64 reviewWordsNum)
{
    auto made = platform::Json::object();
    auto list = platform::Json::array();
    auto ids = platform::Json::array();
    for (const auto &ofBoard : boards) {
        list.push_back(board(ofBoard));
        for (const qint64 id : ofBoard)
            ids.push_back(id);
    }
    made["crushBean"] = list;
    made["idList"] = ids;
    made["reviewWordsList"] = ids;
    made["reviewGroup"] = platform::Json::array({reviewWordsNum / 2, reviewWordsNum});
    made["reviewWordsNum"] = reviewWordsNum;
    return made;
}

} // namespace movra::features::wordbook::deep_review::test
