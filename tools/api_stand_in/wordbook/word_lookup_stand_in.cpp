// The word lookups of WordbookStandIn: the search of typed letters, the
// lookup of typed words, the dictionary entry and its exam payload, the
// phonics lists and the page meanings of tapped words.

#include "tools/api_stand_in/wordbook_stand_in.h"

#include "tools/api_stand_in/wordbook_call_args.h"

#include <algorithm>
#include <set>

namespace movra::tools {

using platform::Json;

// Matches the beginning of words without regard to case, in the order of the sample data, up to 20
// hits. Blank input finds nothing, though every word would start with it.
AccountAnswer WordbookStandIn::search(const Request &request)
{
    const std::string typed = lowerWordText(wordbookText(request.call, "wordsName"));
    std::vector<const SampleWord *> found;
    // One word can stand in several units under the same id; only its first appearance becomes a
    // hit.
    std::set<qint64> seen;
    for (const SampleWord &word : data_->words()) {
        if (!typed.empty() && lowerWordText(word.wordName).starts_with(typed) && seen.insert(word.wordsBasicId).second
            && found.size() < 20)
            found.push_back(&word);
    }
    Json hits = Json::array();
    for (const SampleWord *word : found)
        hits.push_back({{"chinese", word->meanings}, {"wordName", word->wordName}, {"wordsBasicId", word->wordsBasicId}});
    // The keyword comes back as it was sent, blanks included.
    return wordbookData(Json{{"searchKey", wordbookText(request.call, "wordsName")}, {"wordsSearchListDtos", hits}});
}

// Sorts each typed word into found or missing, in the order typed. A word typed twice is not
// merged, so it counts twice.
AccountAnswer WordbookStandIn::listeningPractice(const Request &request)
{
    Json ids = Json::array();
    Json found = Json::array();
    Json missing = Json::array();
    for (const std::string &typed : typedWordList(wordbookText(request.call, "wordsName"))) {
        // Compares whole words without regard to case and takes the first match. "APPLE" finds
        // "apple", and the answer carries the sample's spelling.
        const auto it = std::find_if(data_->words().begin(), data_->words().end(), [&](const SampleWord &word) {
            return lowerWordText(word.wordName) == lowerWordText(typed);
        });
        if (it == data_->words().end()) {
            // Missing words go back in the form the splitter gave them, with their case unchanged.
            missing.push_back(typed);
        } else {
            ids.push_back(it->wordsBasicId);
            found.push_back(it->wordName);
        }
    }
    // The order of the entries matters: a braced list is evaluated from left to right, so each
    // count has to be read before its list is moved away. The other way round the count would be
    // 0.
    return wordbookData(Json{{"haveNum", 0},
                             {"haveWordsList", Json::array()},
                             {"notFindNum", missing.size()},
                             {"notFindWordsList", std::move(missing)},
                             {"successNum", found.size()},
                             {"successWordsList", std::move(found)},
                             {"wordsIdList", std::move(ids)}});
}

// Prefers the full entry stored for the word and builds a small one from the sample data when
// there is none. Only an unknown id fails.
AccountAnswer WordbookStandIn::dictionary(const Request &request)
{
    const SampleWord *word = data_->word(wordbookArg(request.call, "wordsBasicId"));
    if (!word)
        return wordbookFailure(400, "单词不存在");
    if (const Json *entry = data_->dictionaryFile(word->wordName))
        return wordbookData(*entry);
    // Any other word: its word section only.
    Json meanings = Json::array();
    for (const std::string &meaning : word->meanings) {
        const std::size_t blank = meaning.find(' ');
        // The text before the first blank counts as a part of speech only when it ends with a dot.
        // "n. 苹果" splits into "n." and "苹果", while "take off" stays whole with a null "wordPos".
        // pdfRow, by contrast, cuts at the blank without looking for a dot.
        const bool withPos = blank != std::string::npos && meaning.substr(0, blank).ends_with(".");
        // Both branches are wrapped in Json because the conditional needs one common type for a
        // text and a null.
        meanings.push_back(Json{{"wordMeaning", withPos ? meaning.substr(blank + 1) : meaning},
                                {"wordPos", withPos ? Json(meaning.substr(0, blank)) : Json(nullptr)}});
    }
    // Built only to take over the voice address that the word lists use.
    const Json listed = wordJson(request.state, *word);
    return wordbookData(Json{{"wordName", word->wordName},
                             {"wordSymbolEn", WordbookSampleData::phoneticOf(*word)},
                             {"wordSymbolUs", nullptr},
                             {"wordVoiceEn", listed.at("wordVoiceEn")},
                             {"wordVoiceUs", nullptr},
                             {"wordDictionaryMeaningsData", std::move(meanings)}});
}

AccountAnswer WordbookStandIn::examMore(const Request &request)
{
    const SampleWord *word = data_->word(wordbookArg(request.call, "wordsBasicId"));
    if (!word)
        return wordbookFailure(400, "单词不存在");
    // The exam payload is stored beside the entry under the word's name plus ".more". Without one
    // the lists come back empty, which is no failure.
    if (const Json *more = data_->dictionaryFile(word->wordName + ".more"))
        return wordbookData(*more);
    return wordbookData(Json{{"examSenseList", Json::array()}, {"bookList", Json::array()}});
}

// Serves two lists by path: words of the asked book with the given letters, or such words from all
// other books. The matches are collected first and then cut into pages, so the total covers every
// page.
AccountAnswer WordbookStandIn::phonics(const Request &request)
{
    const std::string letters = lowerWordText(wordbookText(request.call, "monogramName"));
    const qint64 bookId = wordbookArg(request.call, "bookId");
    const bool inBook = request.call.path == "superPhonics/detailBookWordList";
    std::vector<const SampleWord *> found;
    std::set<qint64> seen;
    for (const SampleWord &word : data_->words()) {
        // The letters must equal a whole piece of the word's split: "sh" matches "ship" split as
        // "sh" and "ip", but not a split into single letters. Blank letters match nothing.
        const bool matches = !letters.empty()
                             && std::find(word.letters.begin(), word.letters.end(), letters) != word.letters.end();
        // Comparing the two truths keeps the book's words when inBook is set and the others when
        // it is not. The insert stands last on purpose: a word seen first in the wrong book must
        // not block its copy in the right one.
        if (matches && (word.bookId == bookId) == inBook && seen.insert(word.wordsBasicId).second)
            found.push_back(&word);
    }
    // Pages of four words, with the tip line, the lesson video and the
    // transcription in coloured pieces.
    constexpr std::size_t kPhonicsPage = 4;
    // Raised to at least 1, because a page of 0 would make the start below wrap round. Page 3
    // starts at word 8.
    const qint64 pageNo = std::max<qint64>(1, wordbookArg(request.call, "pageNo", 1));
    const std::size_t from = static_cast<std::size_t>(pageNo - 1) * kPhonicsPage;
    std::vector<const SampleWord *> page;
    // A page beyond the end gives an empty list, not an error.
    for (std::size_t i = from; i < found.size() && i < from + kPhonicsPage; ++i)
        page.push_back(found[i]);
    Json words = Json::array();
    for (Json word : wordList(request.state, page)) {
        const std::string name = word.value("wordName", "");
        // Finds where the letters first occur in the name so that they can be coloured: "sh" in
        // "fish" is at 2, giving the positions 2 and 3. Without an occurrence the list stays
        // empty.
        const std::size_t at = letters.empty() ? std::string::npos : lowerWordText(name).find(letters);
        Json letterIndex = Json::array();
        for (std::size_t i = 0; at != std::string::npos && i < letters.size(); ++i)
            letterIndex.push_back(at + i);
        words.push_back(Json{{"changeColor", "#FF7043"},
                             {"letterIndex", std::move(letterIndex)},
                             {"symbolList", Json::array({Json{{"color", "#42A5F5"}, {"symbol", word["wordSymbolEn"]}}})},
                             {"wordName", word["wordName"]},
                             {"wordSymbolEn", word["wordSymbolEn"]},
                             {"wordTranslateList", word["wordTranslateList"]},
                             {"wordVoiceEn", word["wordVoiceEn"]},
                             {"wordsBasicId", word["wordsBasicId"]}});
    }
    // There is a next page only if words remain after this one: with 8 words page 1 says 1 and
    // page 2 says 0.
    return wordbookData(Json{{"configText", "在单词中发"},
                             {"configTextColor", "#FF7043"},
                             {"configTextMonogram", letters},
                             {"configTextPhonics", wordbookText(request.call, "phonicsName")},
                             {"defaultColor", "#333333"},
                             {"haveNextPage", from + kPhonicsPage < found.size() ? 1 : 0},
                             {"pageNo", pageNo},
                             {"totalSize", found.size()},
                             {"videoCover", ""},
                             {"videoUrl", inBook ? Json("{{baseUrl}}static/video/landscape.mp4") : Json(nullptr)},
                             {"wordBeans", std::move(words)}});
}

// Hands the tapped words on together with a test for collected ones, so the lookup itself needs no
// knowledge of the account's state.
AccountAnswer WordbookStandIn::pageMeanings(const Request &request)
{
    const std::vector<Marked> &marks = request.state.collected;
    const auto collected = [&marks](qint64 id) {
        // Reads the account's marks by reference, without a copy; they outlive the call that uses
        // this test.
        return std::any_of(marks.begin(), marks.end(), [id](const Marked &mark) { return mark.wordsBasicId == id; });
    };
    return wordbookData(meanings_.answer(dataDir_, *data_, wordbookText(request.call, "wordsName"), collected));
}

} // namespace movra::tools
