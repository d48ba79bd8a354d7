/*
 * Turns a word-list item into the form used for studying. A word found by name in a fixed table
 * gets syllables, letter groups, symbols, dialogue and answer cards from that table; another word
 * gets only a plain split made from the letter pieces its item already has. The letter groups are
 * built before the syllables, because the syllables are filled by walking through the groups in
 * order. A separate check tells whether a list of word ids holds the refused word.
 */
#include "tools/api_stand_in/word_learning_stand_in.h"

#include <string>
#include <utility>
#include <vector>

namespace movra::tools {

namespace {

using platform::Json;

// A piece of spelling with its sound, used for syllables and for letter groups. An empty symbol
// marks silent letters, such as the final "e" of cake.
struct StudyPiece
{
    const char *letters;
    const char *symbol;
    const char *symbolFile = ""; // the symbol's "man" voice clip
};

struct StudyLine
{
    const char *colour;
    // Positions count from 0 over the whole word, as in studyPhonicsGroups: {1, 3} in cake means
    // "a" and "e".
    std::vector<int> letterIndex;
};

struct StudyDialogueLine
{
    const char *name;
    const char *text;
    const char *textCh;
};

// The groups have to spell the name from left to right, and each syllable has to end where a group
// ends. Otherwise the letter positions would be wrong and studySyllables would put a group under
// the wrong syllable.
struct StudyWord
{
    const char *name;
    std::vector<StudyPiece> syllables;
    std::vector<StudyPiece> groups; // letter groups with their sounds
    std::vector<StudyLine> lines;
    std::vector<StudyDialogueLine> dialogue;
    // False leaves the word's and the syllables' voice addresses empty and clears the item's
    // enLetterSplitDataList.
    bool recorded = true;
    bool sceneVideo = false;
};

// Built on the first call and kept until the program ends, so the pointers from studyWordNamed
// stay valid. The order matters: studyAnswerOptions takes its wrong cards from the words that
// follow.
const std::vector<StudyWord> &studyUnitWords()
{
    static const std::vector<StudyWord> words{
        {"banana",
         {{"ba", "bə"}, {"na", "ˈnɑː"}, {"na", "nə"}},
         {{"b", "b", "b"}, {"a", "ə", "schwa"}, {"n", "n", "n"}, {"a", "ɑː", "aa"}, {"n", "n", "n"}, {"a", "ə", "schwa"}},
         {},
         {{"Tom", "Do you like bananas?", "你喜欢香蕉吗？"}, {"Amy", "Yes, I do.", "是的，我喜欢。"}},
         true,
         true},
        {"cake",
         {{"cake", "keɪk"}},
         {{"c", "k", "k"}, {"a", "eɪ", "ei"}, {"k", "k", "k"}, {"e", ""}},
         {{"#FF7043", {1, 3}}},
         {{"Mum", "Here is a birthday cake.", "这是一个生日蛋糕。"}, {"Amy", "Thank you, Mum!", "谢谢妈妈！"}}},
        {"egg",
         {{"egg", "eɡ"}},
         {{"e", "e"}, {"gg", "ɡ"}},
         {},
         {{"Tom", "I have an egg for breakfast.", "我早餐吃一个鸡蛋。"}}},
        {"kite",
         {{"kite", "kaɪt"}},
         {{"k", "k"}, {"i", "aɪ"}, {"te", "t"}},
         {{"#FF7043", {1, 3}}},
         {{"Amy", "Look at my kite!", "看我的风筝！"}, {"Tom", "It's so high.", "它飞得真高。"}},
         false},
        {"orange",
         {{"or", "ˈɒr"}, {"ange", "ɪndʒ"}},
         {{"o", "ɒ"}, {"r", "r"}, {"a", "ɪ"}, {"nge", "ndʒ"}},
         {},
         {{"Tom", "Can I have an orange?", "我能要一个橙子吗？"}, {"Mum", "Sure.", "当然。"}},
         true,
         true},
        {"milk",
         {{"milk", "mɪlk"}},
         {{"m", "m"}, {"i", "ɪ"}, {"lk", "lk"}},
         {},
         {{"Amy", "I drink milk every day.", "我每天喝牛奶。"}}},
        {"bread",
         {{"bread", "bred"}},
         {{"br", "br"}, {"ea", "e"}, {"d", "d"}},
         {},
         {{"Mum", "Some bread, please.", "请给我一些面包。"}}},
        {"juice",
         {{"juice", "dʒuːs"}},
         {{"j", "dʒ"}, {"ui", "uː"}, {"ce", "s"}},
         {},
         {{"Tom", "Apple juice, please.", "请给我苹果汁。"}, {"Amy", "Here you are.", "给你。"}}},
    };
    return words;
}

// Used in turn by index, so the fifth group of banana has the first colour again.
const char *const kStudyColours[] = {"#42A5F5", "#EF5350", "#66BB6A", "#FFA726"};

// The {{baseUrl}} marker is left in the address as it is and not filled in here.
std::string studySoundAddress(const char *kind, const std::string &text)
{
    return "{{baseUrl}}static/audio/" + std::string(kind) + "_" + WordbookSampleData::soundSlug(text) + ".mp3";
}

// The letter counter runs on from group to group: for egg, "e" gets [0] and "gg" gets [1, 2]. It
// counts bytes, which are letters only while the spellings in the table are ASCII.
Json studyPhonicsGroups(const StudyWord &word)
{
    Json groups = Json::array();
    int letter = 0;
    for (std::size_t i = 0; i < word.groups.size(); ++i) {
        const StudyPiece &group = word.groups[i];
        Json positions = Json::array();
        for (std::size_t k = 0; group.letters[k] != '\0'; ++k)
            positions.push_back(letter++);
        // A silent group keeps its letters, positions and colour; only its symbol fields and
        // letterSymbolFile are empty.
        groups.push_back(Json{{"letterIndex", std::move(positions)},
                              {"letterSymbol", group.symbol},
                              {"letterSymbolFile", std::string(group.symbol).empty() ? "" : group.letters},
                              {"letterSymbolShow", group.symbol},
                              {"searchWordsLetter", group.letters},
                              {"wordsLetter", group.letters},
                              {"wordsSymbolColor", kStudyColours[i % std::size(kStudyColours)]}});
    }
    return groups;
}

// The phonetic symbols of the letter groups that sound; with a scene video
// the first one carries a pronunciation video too.
Json studySymbols(const StudyWord &word)
{
    Json symbols = Json::array();
    for (const StudyPiece &group : word.groups) {
        if (std::string(group.symbol).empty())
            continue;
        // `symbols` stays empty until the first sounding group is added, so a silent group at the
        // start of a word would not use up the video.
        const bool video = word.sceneVideo && symbols.empty();
        symbols.push_back(Json{{"symbol", group.symbol},
                               {"symbolFile", group.symbolFile},
                               {"video", video ? "{{baseUrl}}static/video/landscape.mp4" : ""},
                               {"videoCover", video ? "{{baseUrl}}static/image/photo.jpg" : ""}});
    }
    return symbols;
}

Json studyLines(const StudyWord &word)
{
    Json lines = Json::array();
    for (const StudyLine &line : word.lines)
        lines.push_back(Json{{"lineColor", line.colour}, {"lineIndex", line.letterIndex}});
    return lines;
}

// Deals the groups out in one pass, with `group` running on between syllables. For orange, "or"
// takes "o" and "r", then "ange" takes "a" and "nge". The groups are copied whole, so their
// letterIndex still counts from the start of the word, not of the syllable.
Json studySyllables(const StudyWord &word, const Json &groups, const std::string &voice)
{
    Json syllables = Json::array();
    std::size_t group = 0;
    for (std::size_t i = 0; i < word.syllables.size(); ++i) {
        const StudyPiece &syllable = word.syllables[i];
        // The letter groups that spell this syllable.
        Json inside = Json::array();
        std::string spelled;
        // Only lengths are compared, not letters, so the right split depends on the table's order.
        // The bound on `group` ends the loop if the groups run out early.
        while (group < groups.size() && spelled.size() < std::string(syllable.letters).size()) {
            spelled += groups[group]["wordsLetter"].get<std::string>();
            inside.push_back(groups[group++]);
        }
        // A word of one syllable reuses the recording of the whole word instead of a "letters"
        // clip.
        const bool whole = word.syllables.size() == 1;
        syllables.push_back(Json{
            {"letterSymbol", syllable.symbol},
            {"letterVoice", !word.recorded ? "" : whole ? voice : studySoundAddress("letters", syllable.letters)},
            {"phonicsSplitDataList", std::move(inside)},
            {"wordsLetter", syllable.letters},
            {"wordsSymbolColor", kStudyColours[i % std::size(kStudyColours)]}});
    }
    return syllables;
}

// The name must match exactly, upper and lower case included. Null sends wordLearningWordJson to
// its plain form.
const StudyWord *studyWordNamed(const std::string &name)
{
    for (const StudyWord &word : studyUnitWords()) {
        if (name == word.name)
            return &word;
    }
    return nullptr;
}

// A study word's meaning on another word's wrong answer card.
const char *studyWordDistractorMeaning(const char *name)
{
    // Kept apart from the study table, so a word added there needs an entry here too; without one
    // its wrong card has an empty meaning.
    static const std::pair<const char *, const char *> meanings[] = {
        {"banana", "n. 香蕉"}, {"cake", "n. 蛋糕"}, {"egg", "n. 鸡蛋"},  {"kite", "n. 风筝"},
        {"orange", "n. 橙子"}, {"milk", "n. 牛奶"}, {"bread", "n. 面包"}, {"juice", "n. 果汁"}};
    for (const auto &[word, meaning] : meanings) {
        if (std::string(word) == name)
            return meaning;
    }
    return "";
}

// The practise step's answer cards: the word's own meanings (the right one)
// and the meanings of the three study words after it.
Json studyAnswerOptions(const StudyWord &word, const std::vector<std::string> &meanings)
{
    const std::vector<StudyWord> &words = studyUnitWords();
    // The right card comes first in every answer, as nothing here shuffles the list.
    Json options = Json::array({Json{{"name", word.name}, {"chinese", meanings}, {"rightFlg", true}}});
    std::size_t at = 0;
    while (at < words.size() && std::string(words[at].name) != word.name)
        ++at;
    // The index wraps at the end of the table: juice, at 7, gets the words at 0, 1 and 2, which
    // are banana, cake and egg. The table needs at least four words, or a word would turn up among
    // its own wrong cards.
    for (std::size_t k = 1; k <= 3; ++k) {
        const StudyWord &other = words[(at + k) % words.size()];
        options.push_back(Json{{"name", other.name},
                               {"chinese", Json::array({studyWordDistractorMeaning(other.name)})},
                               {"rightFlg", false}});
    }
    return options;
}

} // namespace

Json wordLearningWordJson(const SampleWord &word, Json listItem)
{
    // Starts from the list item, so fields not set below stay as they came and those with the same
    // key are replaced.
    Json studied = std::move(listItem);
    studied["autoId"] = word.wordsBasicId;
    studied["wordBookTranslateList"] = word.meanings;
    const StudyWord *rich = studyWordNamed(word.wordName);
    if (!rich) {
        Json syllables = Json::array();
        // An item without letter pieces gives an empty split.
        for (const auto &piece : studied.value("enLetterSplitDataList", Json::array()))
            syllables.push_back(piece);
        studied["enSyllableSplitData"] = Json{{"letterSplitDataList", std::move(syllables)},
                                              {"phonetic", studied.value("wordSymbolEn", "")},
                                              {"wordVoice", studied.value("wordVoiceEn", "")}};
        return studied;
    }

    const std::string voice = rich->recorded ? studySoundAddress("word", word.wordName) : "";
    // The syllables' symbols are joined without a separator, stress marks included, so banana
    // gives "bəˈnɑːnə".
    std::string phonetic;
    for (const StudyPiece &syllable : rich->syllables)
        phonetic += syllable.symbol;
    // Built once and used for both forms, so the syllable split and the phonics split agree on
    // positions and colours.
    const Json groups = studyPhonicsGroups(*rich);
    const Json split{{"letterSplitDataList", studySyllables(*rich, groups, voice)},
                     {"lineList", studyLines(*rich)},
                     {"phonetic", phonetic},
                     {"wordVoice", voice}};
    const Json phonics{{"letterSplitDataList", groups},
                       {"lineList", studyLines(*rich)},
                       {"phonetic", phonetic},
                       {"wordVoice", voice},
                       {"wordVoiceEn", voice}};
    Json dialogue = Json::array();
    for (const StudyDialogueLine &line : rich->dialogue)
        dialogue.push_back(Json{{"name", line.name}, {"text", line.text}, {"textCh", line.textCh}});

    studied["bookWordsSentencesDataList"] = std::move(dialogue);
    studied["optionsList"] = studyAnswerOptions(*rich, word.meanings);
    // The same split goes under all four keys, and below one phonetic and one voice serve both
    // accents, so the two never differ for a study word.
    studied["enSyllableSplitData"] = split;
    studied["syllableSplitData"] = split;
    studied["enSyllableSplitPhonicsData"] = split;
    studied["syllableSplitPhonicsData"] = split;
    studied["phonicsSplitData"] = phonics;
    studied["exercisePhonicsSplitData"] = phonics;
    studied["enIpaDataList"] = studySymbols(*rich);
    studied["ipaDataList"] = studySymbols(*rich);
    studied["wordSymbolEn"] = phonetic;
    studied["wordSymbolUs"] = phonetic;
    studied["wordVoiceEn"] = voice;
    studied["wordVoiceUs"] = voice;
    studied["wordVideoCover"] = "{{baseUrl}}static/image/photo.jpg";
    studied["wordsVideo"] = rich->sceneVideo ? "{{baseUrl}}static/video/landscape.mp4" : "";
    // The copied item may still hold its own letter pieces, so they are cleared for a word without
    // recordings.
    if (!rich->recorded)
        studied["enLetterSplitDataList"] = Json::array();
    return studied;
}

// One refused word is enough to refuse the whole list. Ids that match no sample word are passed
// over, and an empty list is not refused.
bool wordLearningRefusesWrongWords(const WordbookSampleData &data, const std::vector<qint64> &ids)
{
    for (const qint64 id : ids) {
        const SampleWord *word = data.word(id);
        if (word && word->wordName == kWordLearningRefusedWrongWord)
            return true;
    }
    return false;
}

} // namespace movra::tools
