// The exercise families of WordbookStandIn: spelling lists, walkman
// playlists, candy-rush boards, fast-learning cards and end-of-exercise
// marks, each answering with the words of its word source.

#include "tools/api_stand_in/wordbook_stand_in.h"

#include "tools/api_stand_in/word_learning_stand_in.h"
#include "tools/api_stand_in/wordbook_call_args.h"

#include <algorithm>

namespace movra::tools {

using platform::Json;

namespace {

// The pairs of one candy-rush board.
constexpr std::size_t kCrushBoardWords = 5;

// The picture of the fast-learning cards (drawn at build time).
constexpr const char *kFastCardPicture = "{{baseUrl}}static/image/photo.jpg";

// The Chinese clip every exercise word reads its meaning with.
constexpr const char *kExerciseChineseVoice = "{{baseUrl}}static/audio/wo_xihuan_pingguo.mp3";

// Joins the meanings with a full-width semicolon: 苹果 and 苹果树 become 苹果；苹果树. An empty array gives
// an empty text, and each item must be a string.
std::string exerciseMeaningText(const Json &meanings)
{
    std::string text;
    for (const Json &meaning : meanings) {
        if (!text.empty())
            text += "；";
        text += meaning.get<std::string>();
    }
    return text;
}

} // namespace

// Chooses the words for all the exercise families by the first part of the call's path, so a list,
// a board and an end mark called with the same prefix and arguments work on the same words.
std::vector<const SampleWord *> WordbookStandIn::exerciseWords(const Request &request) const
{
    const AccountCall &call = request.call;
    const std::string &path = call.path;
    // These calls name their words outright, so no book or unit is consulted.
    if (path.starts_with("bookUnit/"))
        return wordsOfIds(wordbookIds(call, "wordsBasicIdList"));
    if (path.starts_with("bookV2/"))
        return data_->wordsOfCourse(wordbookArg(call, "courseId"));
    if (path.starts_with("userSelfBookV2/")) {
        // Custom units are looked up under the account's token. When the lookup finds no such
        // unit, control drops through to sourceWords below instead of failing.
        if (const auto ids = custom_.unitWordIds(call.token, wordbookArg(call, "unitId")))
            return wordsOfIds(*ids);
    }
    return sourceWords(request);
}

// Builds a word in two steps: wordJson adds the account's marks, then wordLearningWordJson adds
// the study fields. The result is renamed to the keys of the exercise bean, with a fallback for
// each field that may be missing.
Json WordbookStandIn::exerciseWordJson(const State &state, const SampleWord &word) const
{
    const Json studied = wordLearningWordJson(word, wordJson(state, word));
    const Json meanings = studied.value("wordTranslateList", Json::array());
    const std::string uk = studied.value("wordVoiceEn", "");
    // Without an American voice the British one is used, so voice is empty only when its own value
    // is empty or both are missing. The American phonetic falls back in the same way.
    const std::string us = studied.value("wordVoiceUs", uk);
    const std::string phonetic = studied.value("wordSymbolEn", "");
    // autoId is the wordsBasicId here, unlike in examWordPage, where it is the bookWordId. The
    // meanings go out three times: twice as an array and once joined into wordBookTranslate.
    return Json{{"autoId", word.wordsBasicId},
                {"chinese", meanings},
                {"chineseVoice", kExerciseChineseVoice},
                {"collectStatus", studied.value("collectStatus", 0)},
                {"completeChinese", meanings},
                {"enSyllableSplitData", studied.value("enSyllableSplitData", Json(nullptr))},
                {"exercisePhonicsSplitData", studied.value("exercisePhonicsSplitData", Json(nullptr))},
                {"letter", studied.value("wordSymbolUs", phonetic)},
                {"letterEn", phonetic},
                {"name", word.wordName},
                {"optionsList", studied.value("optionsList", Json::array())},
                {"phonicsSplitData", studied.value("phonicsSplitData", Json(nullptr))},
                {"voice", us},
                {"voiceEn", uk},
                {"wordBookTranslate", exerciseMeaningText(meanings)}};
}

// Keeps the order of the word source. A source without words answers an empty wordsList, not a
// failure.
AccountAnswer WordbookStandIn::exerciseList(const Request &request)
{
    Json words = Json::array();
    for (const SampleWord *word : exerciseWords(request))
        words.push_back(exerciseWordJson(request.state, *word));
    return wordbookData(Json{{"wordsList", std::move(words)}});
}

// One playlist word: both voices, the syllable pieces with their sounds,
// the meaning spoken in Chinese, a sentence with the word coloured and its
// clip under both voices, and our own picture.
Json WordbookStandIn::walkmanWordJson(const State &state, const SampleWord &word) const
{
    const Json studied = wordLearningWordJson(word, wordJson(state, word));
    // The same slug names the sentence clip and the Chinese clip, so both files have to be stored
    // under the slug that soundSlug makes of the word.
    const std::string slug = WordbookSampleData::soundSlug(word.wordName);
    const std::string voiceEn = studied.value("wordVoiceEn", "");
    const std::string sentenceVoice = "{{baseUrl}}static/audio/sentence_" + slug + ".mp3";
    // The sentence is also sent in pieces so that the word can have its own colour. For apple the
    // pieces are I, can, say and apple; the spaces and the full stop exist only in text.
    Json textList = Json::array();
    for (const char *piece : {"I", "can", "say"})
        textList.push_back(Json{{"words", piece}, {"wordsColor", "#333333"}});
    textList.push_back(Json{{"words", word.wordName}, {"wordsColor", "#FF7043"}});
    const Json sentence{{"name", "Tom"},
                        {"text", "I can say " + word.wordName + "."},
                        {"textCh", "我会说“" + word.wordName + "”。"},
                        {"textList", std::move(textList)},
                        {"textVoice", sentenceVoice},
                        {"textVoiceEn", sentenceVoice}};
    // One syllable split serves both accents and is sent under the British and the American key;
    // it is null when the word has none.
    const Json split = studied.value("enSyllableSplitData", Json(nullptr));
    const Json meanings = studied.value("wordTranslateList", Json::array());
    return Json{{"autoId", word.wordsBasicId},
                {"bookWordsSentencesDataList", Json::array({sentence})},
                {"chineseVoice", "{{baseUrl}}static/audio/chinese_" + slug + ".mp3"},
                {"enSyllableSplitData", split},
                {"usSyllableSplitData", split},
                {"wordBasicId", word.wordsBasicId},
                {"wordCompleteTranslateList", meanings},
                {"wordImg", kFastCardPicture},
                {"wordName", word.wordName},
                {"wordSymbolEn", studied.value("wordSymbolEn", "")},
                {"wordSymbolUs", studied.value("wordSymbolUs", studied.value("wordSymbolEn", ""))},
                {"wordTranslateList", meanings},
                {"wordVoiceEn", voiceEn},
                {"wordVoiceUs", studied.value("wordVoiceUs", voiceEn)}};
}

// Answers the playlist as a bare array, where exerciseList wraps its words in wordsList.
AccountAnswer WordbookStandIn::walkmanList(const Request &request)
{
    Json words = Json::array();
    for (const SampleWord *word : exerciseWords(request))
        words.push_back(walkmanWordJson(request.state, *word));
    return wordbookData(std::move(words));
}

AccountAnswer WordbookStandIn::crushBoard(const Request &request)
{
    // The next five words of the source that idList leaves; the Chinese
    // cards in the opposite order; wordsNum counts the whole source.
    const std::vector<qint64> matched = wordbookIds(request.call, "idList");
    // The whole source is fetched on every call. No board is remembered between calls: progress
    // lies entirely in the idList the client sends back.
    const std::vector<const SampleWord *> words = exerciseWords(request);
    Json ids = Json::array();
    Json english = Json::array();
    Json chinese = Json::array();
    std::string idText;
    for (const SampleWord *word : words) {
        // With 12 source words and the first five in idList, the board gets words six to ten. With
        // ten matched it gets the last two, and with all 12 matched the arrays are empty while
        // wordsNum stays 12.
        if (english.size() >= kCrushBoardWords
            || std::find(matched.begin(), matched.end(), word->wordsBasicId) != matched.end())
            continue;
        const Json card = exerciseWordJson(request.state, *word);
        ids.push_back(word->wordsBasicId);
        // The same ids as idList in one text, such as 3,7,9; the comma goes in front of each id
        // but the first.
        idText += (idText.empty() ? "" : ",") + std::to_string(word->wordsBasicId);
        english.push_back({{"id", word->wordsBasicId}, {"value", word->wordName}, {"voiceEn", card["voiceEn"]}});
        // Inserting at the front is what reverses the Chinese cards. The two columns are therefore
        // paired by id and not by position; with five words only the middle pair stands side by
        // side.
        chinese.insert(chinese.begin(),
                       Json{{"id", word->wordsBasicId}, {"value", card["wordBookTranslate"]}, {"voiceEn", nullptr}});
    }
    return wordbookData(Json{{"idList", std::move(ids)},
                             {"ids", idText},
                             {"wordsCrushName", std::move(english)},
                             {"wordsNum", words.size()},
                             {"wordsTranslation", std::move(chinese)}});
}

// The thirteen keys of a card. Every fourth card has no picture, every
// fifth no sound, every ninth no id unless asked by id; the study unit's
// banana has the scene video.
Json WordbookStandIn::fastCardJson(const State &state, const SampleWord &word, std::size_t index, bool withId) const
{
    const Json studied = wordLearningWordJson(word, wordJson(state, word));
    // index counts from 0, so the cards at 3, 7 and 11 lack a picture and those at 4, 9 and 14
    // lack sound. The gaps overlap at 19, where a card has neither.
    const bool picture = index % 4 != 3;
    const bool sound = index % 5 != 4;
    // An empty text stands for no video, and then the cover is sent as null too, so a card never
    // has a cover without its video.
    const std::string video = studied.value("wordsVideo", "");
    // Kept as Json and not as text, so a missing voice remains null; the American voice falls back
    // to this value.
    const Json voiceEn = studied.value("wordVoiceEn", Json(nullptr));
    // Without withId the cards at index 8, 17 and so on carry a null wordBasicId, and wordName is
    // what still identifies them.
    return Json{{"isknow", nullptr},
                {"collectStatus", studied.value("collectStatus", 0)},
                {"masterStatus", studied.value("masterStatus", 0)},
                {"wordBasicId", !withId && index % 9 == 8 ? Json(nullptr) : Json(word.wordsBasicId)},
                {"wordImg", picture ? Json(kFastCardPicture) : Json(nullptr)},
                {"wordName", word.wordName},
                {"wordSymbolEn", studied.value("wordSymbolEn", "")},
                {"wordSymbolUs", studied.value("wordSymbolUs", studied.value("wordSymbolEn", ""))},
                {"wordTranslateList", studied.value("wordTranslateList", Json::array())},
                {"wordVideoCover", video.empty() ? Json(nullptr) : studied.value("wordVideoCover", Json(nullptr))},
                {"wordVoiceEn", sound ? voiceEn : Json(nullptr)},
                {"wordVoiceUs", sound ? studied.value("wordVoiceUs", voiceEn) : Json(nullptr)},
                {"wordsVideo", video.empty() ? Json(nullptr) : Json(video)}};
}

// The index passed on is the position in the source, so the same word list gets its gaps on the
// same cards each time. Passing false for withId lets the ninth card go without its id.
AccountAnswer WordbookStandIn::fastCards(const Request &request)
{
    Json cards = Json::array();
    const auto words = exerciseWords(request);
    for (std::size_t i = 0; i < words.size(); ++i)
        cards.push_back(fastCardJson(request.state, *words[i], i, false));
    return wordbookData(std::move(cards));
}

// Answers the marks as an object keyed by the word id in text form, so the client can look a word
// up directly. It reads the marks and changes none.
AccountAnswer WordbookStandIn::endMap(const Request &request)
{
    const State &state = request.state;
    const auto marked = [](const std::vector<Marked> &marks, qint64 id) {
        return std::any_of(marks.begin(), marks.end(), [id](const Marked &mark) { return mark.wordsBasicId == id; });
    };
    // Starting from an object makes a source without words answer an empty object instead of null.
    Json map = Json::object();
    for (const SampleWord *word : exerciseWords(request)) {
        // A word that occurs twice in the source writes the same key with the same values, so it
        // appears once.
        map[std::to_string(word->wordsBasicId)] = Json{{"collectStatus", marked(state.collected, word->wordsBasicId) ? 1 : 0},
                                                       {"wrongStatus", marked(state.wrong, word->wordsBasicId) ? 1 : 0}};
    }
    return wordbookData(std::move(map));
}

} // namespace movra::tools
