/*
 * Builds one dictionary reply in memory and returns it as JSON text, which the benches parse once
 * and serve for the detail request. The entry grows from the leaves up: coloured runs and voice
 * addresses go into sentences, exam tabs and word lists, these into the entry, and the entry into
 * the reply's data. No clock, file or random source is read, so each call gives the same bytes.
 */
#pragma once

// A dictionary entry of about 100 KB as the API sends it (envelope
// included): 60 example sentences of 15 coloured runs, three exam tabs and
// every other section.

#include "platform/json/json.h"

#include <string>

namespace movra::bench {

// The sentence number goes into the plain words to keep them different from list item to list
// item. The entry passes 0 to 59 for sentences, 100 to 103 for exam senses and 200 to 201 for
// books.
inline platform::Json benchRuns(int sentence)
{
    platform::Json runs = platform::Json::array();
    for (int i = 0; i < 15; ++i) {
        // Runs 1, 4, 7, 10 and 13 are the underlined headword, the other ten plain words. For
        // sentence 7, run 0 is "word7-0 " in 42A5F5 and run 1 is "apple" in #FF7043.
        runs.push_back(
            platform::Json {{"words", i % 3 == 1 ? "apple" : "word" + std::to_string(sentence) + "-" + std::to_string(i) + " "},
                {"wordsColor", i % 2 ? "#FF7043" : "42A5F5"}, {"underLine", i % 3 == 1 ? 1 : 0}});
    }
    return runs;
}

// The address of apple_en is also spelled out in the pill bench, which caches that voice before
// its page opens; a change to the path here has to be made there too.
inline platform::Json benchVoice(const std::string& name)
{
    return "https://media.example/audio/elaboration/" + name + ".mp3";
}

inline std::string elaborationEntryBytes()
{
    platform::Json sentences = platform::Json::array();
    // The fling bench refuses to run unless the loaded entry holds exactly 60 sentences.
    for (int i = 0; i < 60; ++i) {
        sentences.push_back(platform::Json {
            {"wordRelatedSentences", "An apple a day keeps the doctor away, says sentence " + std::to_string(i) + "."},
            {"wordRelatedSentencesMean", "一天一苹果，医生远离我。第" + std::to_string(i) + "句。"},
            {"source", "牛津词典例句"}, {"wordRelatedSentencesVoiceUs", benchVoice("s" + std::to_string(i) + "_us")},
            {"wordRelatedSentencesVoiceEn", benchVoice("s" + std::to_string(i) + "_en")}, {"textList", benchRuns(i)}});
    }
    platform::Json tabs = platform::Json::array();
    for (int t = 0; t < 3; ++t) {
        platform::Json senses = platform::Json::array();
        for (int i = 0; i < 4; ++i) {
            // The voice number is tab times ten plus sense, so tab 2, sense 3 gives e23; numbers
            // stay distinct up to ten senses a tab.
            senses.push_back(
                platform::Json {{"name", "阅读理解"}, {"zh", "汤姆每天早上吃一个苹果。"}, {"source", "2024年 北京中考"},
                    {"voiceUrl", benchVoice("e" + std::to_string(t * 10 + i))}, {"textList", benchRuns(100 + i)}});
        }
        platform::Json books = platform::Json::array();
        for (int i = 0; i < 2; ++i) {
            books.push_back(platform::Json {{"picUrl", "https://media.example/image/p.jpg"},
                {"audioUrl", benchVoice("b" + std::to_string(i))}, {"textList", benchRuns(200 + i)},
                {"zh", "这是一个苹果。"}, {"videoNameZh", "三年级上册"}});
        }
        platform::Json freq = platform::Json::array();
        for (int i = 0; i < 5; ++i)
            freq.push_back(platform::Json {{"ratio", 20.5}, {"name", "完形填空"}});
        tabs.push_back(platform::Json {{"name", "中考"}, {"type", std::to_string(t)}, {"bookList", books},
            {"studyBean",
                platform::Json {{"yearRanges", 5}, {"totalExamFreq", 40}, {"importantScore", 4.5}, {"examFreqInfoList", freq},
                    {"examSenseList", senses}}}});
    }
    const auto voices = [](const std::string& name) {
        return platform::Json {{"wordVoiceUs", benchVoice(name + "_us")}, {"wordVoiceEn", benchVoice(name + "_en")}};
    };
    platform::Json tenses = platform::Json::array();
    platform::Json phrases = platform::Json::array();
    platform::Json derivatives = platform::Json::array();
    for (int i = 0; i < 4; ++i) {
        platform::Json tense {{"tenseName", "复数"}, {"wordTense", "apples"}};
        tense.update(voices("t" + std::to_string(i)));
        tenses.push_back(tense);
        platform::Json phrase {{"wordPhrase", "apple juice"}, {"wordMeaning", "苹果汁"}};
        phrase.update(voices("p" + std::to_string(i)));
        phrases.push_back(phrase);
        platform::Json derivative {{"wordDerivative", "applesauce"}};
        derivative.update(voices("d" + std::to_string(i)));
        // Json::array makes the one-element list explicit, since braces round a single object may
        // be read as a copy of that object.
        derivative["derivativesMeanData"] = platform::Json::array({platform::Json {{"wordMeaning", "苹果酱"}, {"wordPos", "n."}}});
        derivatives.push_back(derivative);
    }
    const platform::Json entry {{"wordName", "apple"}, {"wordSymbolEn", "ˈæpl"}, {"wordSymbolUs", "ˈæpəl"},
        {"wordVoiceEn", benchVoice("apple_en")}, {"wordVoiceUs", benchVoice("apple_us")},
        {"wordImg", "https://media.example/image/apple.jpg"}, {"wordVideoCover", "https://media.example/image/c.jpg"},
        {"wordsVideo", "https://media.example/video/apple.mp4"},
        {"wordDictionaryMeaningsData", platform::Json::array({platform::Json {{"wordMeaning", "苹果"}, {"wordPos", "n."}}})},
        {"wordExam", platform::Json {{"tabList", tabs}}}, {"tensesData", tenses}, {"phrasesData", phrases},
        {"affixData",
            platform::Json {{"wordStory", "apple 是整词。"}, {"wordSuffix", nullptr}, {"wordPrefix", nullptr},
                {"wordRoot", "apple"}}},
        {"sentencesData", sentences}, {"storyData", "apple 来自古英语 æppel。"}, {"derivativesData", derivatives}};
    return platform::Json {{"code", 200}, {"msg", "success"}, {"data", entry}}.dump();
}

} // namespace movra::bench
