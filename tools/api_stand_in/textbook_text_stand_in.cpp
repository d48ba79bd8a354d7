/*
 * Serves textbook pages, their sentences and gap fills, counts completed daily tasks per token,
 * and scores spoken sentences. Each call to answer first loads two JSON files into memory if they
 * aren't there yet, and the page lookups rely on that. Plain sentences pass through withBlanks to
 * become gap fills, which splits the text into pieces with the same function that the scoring
 * uses. Scores depend on the length of the recording and not on its content, so they can be
 * predicted.
 */
#include "tools/api_stand_in/textbook_text_stand_in.h"

#include "tools/api_stand_in/wordbook_call_args.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace movra::tools {

namespace {

using platform::Json;

// The paths handles accepts. Each needs its own branch in answer, or it ends in the 404 there.
const char *const kTextbookTextPaths[] = {
    "unit/getBookUnitPageList",
    "unit/getBookPageSentenceList",
    "unit/getUnitSentenceDigWords",
    "selfTextBook/getBookPageSentenceDigWords",
    "unit/getBookUnitPageAllList",
    "unit/getUnitGrammarStatus",
    "goods-info/completeTaskDaily",
};

// Throws when the file can't be opened, and the parser throws on malformed content, so a caller
// never gets a half-read value.
Json readTextbookJson(const std::string &file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("missing " + file);
    std::stringstream content;
    content << in.rdbuf();
    return Json::parse(content.str());
}

bool isTextbookWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '\'';
}

// The displayed words of a text: each word, and each run of punctuation
// after it as a piece of its own.
Json textbookWordsOf(const std::string &text, bool markBlanks)
{
    // Spaces separate pieces and are dropped; a change between word and punctuation also starts a
    // new piece. "Hi, Tom" gives "Hi", "," and "Tom".
    Json words = Json::array();
    std::string current;
    bool wordRun = true;
    const auto flush = [&] {
        if (current.empty())
            return;
        Json word{{"words", current}};
        // The length is in bytes, so "can't" with 5 is marked and "Tom" with 3 is not. Pieces
        // without a blank have no underLine key, so readers need a default.
        if (markBlanks && wordRun && current.size() >= 4)
            word["underLine"] = 1;
        words.push_back(std::move(word));
        current.clear();
    };
    for (const char c : text) {
        if (c == ' ') {
            flush();
            continue;
        }
        // Bytes from 0x80 up belong to multi-byte UTF-8 characters. Counting them as word
        // characters keeps such a character in one piece.
        const bool isWord = isTextbookWordChar(c) || (static_cast<unsigned char>(c) >= 0x80);
        if (!current.empty() && isWord != wordRun)
            flush();
        wordRun = isWord;
        current += c;
    }
    // The last piece has no space after it, so it is added here.
    flush();
    return words;
}

// The sentences with their blanks marked, in textList and in the gap
// fill's wordList, with the blanks' words offered in their order.
Json withBlanks(const Json &sentences)
{
    Json marked = Json::array();
    // Each sentence is a copy, so the cached sentences passed in stay without blanks.
    for (Json sentence : sentences) {
        Json words = textbookWordsOf(sentence.value("nameEn", std::string()), true);
        // A list that came with the sentence is kept, which lets gapFillCases offer its options
        // out of order or too few of them. The same goes for wordList below, while textList is
        // always replaced.
        if (!sentence.contains("digWordsList")) {
            Json options = Json::array();
            for (const Json &word : words)
                if (word.value("underLine", 0) == 1)
                    options.push_back(word.at("words"));
            sentence["digWordsList"] = std::move(options);
        }
        if (!sentence.contains("wordList"))
            sentence["wordList"] = words;
        // The words are moved only here, after the options and wordList have been copied from
        // them.
        sentence["textList"] = std::move(words);
        marked.push_back(std::move(sentence));
    }
    return marked;
}

// The gap fill's cases: blanks the server chose (a number word and a
// contraction, offered out of order), a sentence without blanks, a
// distractor option and too few options.
Json gapFillCases(const Json &spoken)
{
    const auto words = [](std::initializer_list<std::pair<const char *, bool>> list) {
        Json out = Json::array();
        for (const auto &[text, blank] : list)
            out.push_back(blank ? Json{{"words", text}, {"underLine", 1}} : Json{{"words", text}, {"underLine", 0}});
        return out;
    };
    // Borrows the audio of a loaded sentence; with too few sentences the address is empty.
    const auto clip = [&spoken](std::size_t index) {
        return spoken.size() > index ? spoken[index].value("voiceUsUrl", std::string()) : std::string();
    };
    Json sentences = Json::array();
    // The options keep their punctuation, as in "2nd,", so that they equal the words of the blanks
    // exactly.
    sentences.push_back(Json{{"sentenceId", 880001}, {"nameEn", "Tom came 2nd, but he can't stop smiling."},
                             {"nameCn", "汤姆得了第二名，但他忍不住一直笑。"},
                             {"wordList", words({{"Tom", false}, {"came", false}, {"2nd,", true}, {"but", false},
                                                 {"he", false}, {"can't", true}, {"stop", false},
                                                 {"smiling.", false}})},
                             {"digWordsList", Json::array({"can't", "2nd,"})},
                             {"voiceUsUrl", clip(0)}});
    sentences.push_back(Json{{"sentenceId", 880002}, {"nameEn", "It is a sunny day."}, {"nameCn", "今天天气晴朗。"},
                             {"wordList", words({{"It", false}, {"is", false}, {"a", false}, {"sunny", false},
                                                 {"day.", false}})},
                             {"digWordsList", Json::array()},
                             {"voiceUsUrl", clip(1)}});
    sentences.push_back(Json{{"sentenceId", 880003}, {"nameEn", "She likes apples and pears."},
                             {"nameCn", "她喜欢苹果和梨。"},
                             {"wordList", words({{"She", false}, {"likes", false}, {"apples", true}, {"and", false},
                                                 {"pears.", true}})},
                             {"digWordsList", Json::array({"pears.", "bananas", "apples"})},
                             {"voiceUsUrl", clip(2)}});
    sentences.push_back(Json{{"sentenceId", 880004}, {"nameEn", "We play football after school."},
                             {"nameCn", "我们放学后踢足球。"},
                             {"wordList", words({{"We", false}, {"play", false}, {"football", true}, {"after", false},
                                                 {"school.", true}})},
                             {"digWordsList", Json::array({"football"})},
                             {"voiceUsUrl", clip(3)}});
    return sentences;
}

// The colour of a score's band.
const char *textbookScoreColour(int score)
{
    // The bands start at 81 and 61: a score of 80 gets the second colour and 60 the third.
    return score >= 81 ? "#22CC77" : score >= 61 ? "#F9843A" : "#EF4148";
}

} // namespace

// Turns the audio size into seconds and gives 50 points plus 12 for each second, up to 100. No
// audio gives 50, and two seconds give 74.
Json TextbookTextStandIn::sentenceEvaluation(const std::string &text, std::size_t audioBytes, const Json &audio)
{
    double seconds = double(audioBytes) / 4000.0;
    if (audio.value("audioType", std::string()) == "wav") {
        // Bytes per second for 16-bit samples. After the 44 header bytes, 64000 bytes at 16000 Hz
        // mono make 2 seconds; other audio types count 4000 bytes as a second.
        const double rate = audio.value("sampleRate", 16000) * audio.value("channel", 1) * 2.0;
        seconds = double(audioBytes > 44 ? audioBytes - 44 : 0) / rate;
    }
    const int score = std::clamp(int(50 + 12 * seconds), 0, 100);
    Json words = Json::array();
    int index = 0;
    for (const Json &piece : textbookWordsOf(text, false)) {
        const std::string word = piece.at("words").get<std::string>();
        // Punctuation pieces get no score and don't advance index. A piece is never empty, so
        // front is valid.
        if (!isTextbookWordChar(word.front()))
            continue;
        // Spreads the words round the sentence score in a cycle of three: for 74 they get 68, 74,
        // 80, then 68 again.
        const int wordScore = std::clamp(score - 6 + (index++ % 3) * 6, 0, 100);
        words.push_back(Json{{"words", word},
                             {"wordScore", std::to_string(wordScore)},
                             {"wordsColor", textbookScoreColour(wordScore)},
                             {"underLine", 0}});
    }
    return Json{{"score", std::to_string(score)},
                {"pronAccuracy", std::to_string(std::max(0, score - 4))},
                {"pronFluency", std::to_string(std::min(100, score + 3))},
                {"pronCompletion", std::to_string(score)},
                {"textScoreList", std::move(words)}};
}

bool TextbookTextStandIn::handles(const std::string &path)
{
    return std::find(std::begin(kTextbookTextPaths), std::end(kTextbookTextPaths), path) != std::end(kTextbookTextPaths);
}

void TextbookTextStandIn::reset()
{
    // Drops the task counts of every token; the loaded sentences stay, since they don't change
    // with calls.
    states_.clear();
}

int TextbookTextStandIn::completedTasks(const std::string &token, qint64 taskId) const
{
    // Uses find and not the index operator, so asking about an unknown token or task gives 0 and
    // adds no entry.
    const auto state = states_.find(token);
    if (state == states_.end())
        return 0;
    const auto count = state->second.tasks.find(taskId);
    return count == state->second.tasks.end() ? 0 : count->second;
}

void TextbookTextStandIn::load(const std::string &dataDir)
{
    // Read once and then kept, so a later call with another dataDir changes nothing.
    if (!spoken_) {
        Json sentences = Json::array();
        qint64 id = 700000;
        for (const Json &entry : readTextbookJson(dataDir + "/wordbook/lecture_sentences.json")) {
            const std::string en = entry.at("nameEn").get<std::string>();
            // Raised before use, so ids start at 700001 and showOrder at 1.
            ++id;
            sentences.push_back(Json{{"sentenceId", id},
                                     {"showOrder", id - 700000},
                                     {"nameEn", en},
                                     {"nameCn", entry.at("nameCn")},
                                     {"textList", textbookWordsOf(en, false)},
                                     {"sentenceWordsTimeData", entry.at("sentenceWordsTimeData")},
                                     {"voiceUsUrl", "{{baseUrl}}static/audio/" + entry.at("name").get<std::string>()
                                                        + ".mp3"}});
        }
        // Set only when the whole list is built. If an entry throws, spoken_ stays unset and the
        // next call tries again.
        spoken_ = std::move(sentences);
    }
    if (!large_)
        large_ = readTextbookJson(dataDir + "/unit/getBookPageSentenceList.json");
}

Json TextbookTextStandIn::pagesOfUnit(qint64 unitId)
{
    // Unit 12 gets pages 121 and 122. The third page has no pageId, so code that reads the pages
    // needs a default for it.
    return Json::array({Json{{"pageId", unitId * 10 + 1}, {"pageName", "第1页"}},
                        Json{{"emptyToast", "本页暂无课文"}, {"pageId", unitId * 10 + 2}, {"pageName", "第2页"}},
                        Json{{"pageName", "第3页"}}});
}

Json TextbookTextStandIn::sentencesOfPage(qint64 pageId) const
{
    // Both returns dereference data that load fills, so load must have run.
    if (pageId == kLargePageId)
        return *large_;
    // Ids ending in 1 are the first pages made by pagesOfUnit: 121 has sentences, 122 has none.
    // The lower bound leaves out id 1, which would belong to unit 0.
    if (pageId > 10 && pageId % 10 == 1)
        return *spoken_;
    return Json::array();
}

AccountAnswer TextbookTextStandIn::answer(const std::string &dataDir, const AccountCall &call,
                                          BookContentsStandIn &contents)
{
    load(dataDir);
    // Creates the token's state on its first call, whatever the path.
    State &state = states_[call.token];
    const std::string &path = call.path;
    const qint64 pageId = wordbookArg(call, "pageId");
    const qint64 unitId = wordbookArg(call, "unitId");
    if (path == "goods-info/completeTaskDaily") {
        // A task not seen before starts at 0, so its first completion makes 1, which
        // completedTasks then reports.
        ++state.tasks[wordbookArg(call, "taskId")];
        return wordbookData(nullptr);
    }
    if (path == "unit/getBookUnitPageList")
        return wordbookData(pagesOfUnit(unitId));
    if (path == "unit/getBookPageSentenceList")
        return wordbookData(sentencesOfPage(pageId));
    // The gap fill page gets the made-up cases; other pages have their blanks chosen by word
    // length.
    if (path == "unit/getUnitSentenceDigWords")
        return wordbookData(Json{{"data", pageId == kGapFillPageId ? withBlanks(gapFillCases(*spoken_))
                                                                   : withBlanks(sentencesOfPage(pageId))}});
    // An own page's sentences are the book contents'.
    if (path == "selfTextBook/getBookPageSentenceDigWords")
        return wordbookData(Json{{"data", withBlanks(contents.ownSentences(call.token, pageId))}});
    if (path == "unit/getBookUnitPageAllList") {
        Json pages = pagesOfUnit(unitId);
        // The reference matters: the sentences are added to the pages that are returned. The page
        // without an id is looked up as 0.
        for (Json &page : pages) {
            const Json sentences = sentencesOfPage(page.value("pageId", qint64(0)));
            page["sentenceList"] = sentences;
            page["sentenceDigWordsList"] = withBlanks(sentences);
        }
        return wordbookData(std::move(pages));
    }
    // Odd unit ids answer 1 and even ones 0, so both states can be reached by choosing the unit.
    if (path == "unit/getUnitGrammarStatus")
        return wordbookData(unitId % 2 == 1 ? 1 : 0);
    return wordbookFailure(404, "接口不存在");
}

} // namespace movra::tools
