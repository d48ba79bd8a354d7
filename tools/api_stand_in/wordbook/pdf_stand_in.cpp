// The vocabulary PDF export of WordbookStandIn: preview rows of every word
// source, the option lists and the address of the sample PDF.

#include "tools/api_stand_in/wordbook_stand_in.h"

#include "tools/api_stand_in/wordbook_call_args.h"

#include <algorithm>

namespace movra::tools {

using platform::Json;

namespace {

// The unit whose words stand in for a source without words yet, the size
// of a course preview, and the exam words a preview shows.
constexpr qint64 kPdfFallbackCourse = 1015;
// Counts real words only; pdfPreview adds one blank row on top, so a full course preview has 24
// rows.
constexpr std::size_t kPdfCourseRows = 23;
// A limit, not a fixed size: a book with fewer words gives a shorter preview.
constexpr std::size_t kPdfExamRows = 20;
// The first in the lower case the server also sends.
const char *const kPdfPieceColours[] = {"#42a5f5", "#EF5350", "#66BB6A", "#FFA726"};

// Reads letters and symbols side by side by index, so a word needs at least as many symbols as
// letter pieces.
Json pdfRow(const SampleWord &word)
{
    Json splits = Json::array();
    Json phonics = Json::array();
    // Runs on across the pieces, so positions count from the start of the word. For the pieces
    // "sh" and "ip" the positions are 0, 1 and then 2, 3.
    qint64 letter = 0;
    for (std::size_t i = 0; i < word.letters.size(); ++i) {
        const std::string &letters = word.letters[i];
        Json positions = Json::array();
        for (std::size_t k = 0; k < letters.size(); ++k)
            positions.push_back(letter + static_cast<qint64>(k));
        letter += static_cast<qint64>(letters.size());
        // The colours repeat after four pieces; the fifth is coloured like the first.
        const char *colour = kPdfPieceColours[i % std::size(kPdfPieceColours)];
        // The running index has already moved past this piece, hence the minus one: "sh" at the
        // start of a word ends at index 1.
        splits.push_back(Json{{"letterSymbol", word.symbols[i]},
                              {"maxLetterIndex", letter - 1},
                              {"wordsLetter", letters},
                              {"wordsSymbolShowColor", colour}});
        // The same piece again for the phonics view, which lists every letter position and names
        // its colour key "wordsSymbolColor" instead of "wordsSymbolShowColor".
        phonics.push_back(Json{{"letterIndex", std::move(positions)},
                               {"letterSymbol", word.symbols[i]},
                               {"wordsLetter", letters},
                               {"wordsSymbolColor", colour}});
    }
    std::string meaning;
    std::string partOfSpeech;
    for (const std::string &each : word.meanings) {
        // Cuts each meaning at its first blank. "n. 书" and "v. 预订" give the part of speech "n.",
        // taken from the first meaning that has a blank, and the joined meaning "书；预订". A meaning
        // without a blank is kept whole.
        const std::size_t blank = each.find(' ');
        if (partOfSpeech.empty() && blank != std::string::npos)
            partOfSpeech = each.substr(0, blank);
        meaning += (meaning.empty() ? "" : "；") + (blank == std::string::npos ? each : each.substr(blank + 1));
    }
    return Json{{"example", "I like the word \"" + word.wordName + "\"."},
                {"extension", nullptr},
                {"meaning", meaning},
                {"partOfSpeech", partOfSpeech},
                {"translation", "我喜欢“" + meaning + "”这个词。"},
                {"word", word.wordName},
                {"wordImg", "{{baseUrl}}static/image/red.png"},
                {"wordSymbolEn", WordbookSampleData::phoneticOf(word)},
                {"wordsBasicId", word.wordsBasicId},
                {"wordsPhonicsSplitDataList", std::move(phonics)},
                {"wordsSplitDataList", std::move(splits)}};
}

} // namespace

// The last part of the path picks the word source. The chosen-words, course, exam and scene
// sources return directly and may be empty; the account's own lists run on to the last line, where
// an empty list is replaced by the fallback unit.
std::vector<const SampleWord *> WordbookStandIn::pdfWords(const Request &request) const
{
    const AccountCall &call = request.call;
    const State &state = request.state;
    // Takes what follows the first slash. Without a slash find gives npos, and adding 1 wraps to
    // 0, so the whole path is kept.
    const std::string source = call.path.substr(call.path.find('/') + 1);
    const qint64 bookId = wordbookArg(call, "bookId");
    const auto marked = [&](const std::vector<Marked> &marks) {
        std::vector<qint64> ids;
        for (const Marked &mark : marks)
            ids.push_back(mark.wordsBasicId);
        return wordsOfIds(ids);
    };
    std::vector<const SampleWord *> words;
    if (source == "selectWordsPdfDataList")
        return wordsOfIds(wordbookIds(call, "wordsBasicIdList"));
    if (source == "bookCoursePdfDataList") {
        // The first word of the asked unit is needed to learn which book the unit belongs to; the
        // bookId of the call plays no part here. An unknown unit gives no rows.
        const SampleWord *first = nullptr;
        for (const SampleWord &word : data_->words()) {
            if (word.courseId == wordbookArg(call, "courseId")) {
                first = &word;
                break;
            }
        }
        if (!first)
            return {};
        for (const SampleWord *word : data_->wordsOfBook(first->bookId)) {
            // Starts at the asked unit and runs on into units with higher ids until the limit: a
            // unit of 10 words followed by one of 20 shows 10 and then 13.
            if ((word->courseId >= first->courseId) && words.size() < kPdfCourseRows)
                words.push_back(word);
        }
        return words;
    }
    if (source == "bookWordExamPdfDataList") {
        words = data_->wordsOfBook(bookId);
        // A stable sort keeps the book's order among words of equal exam frequency.
        std::stable_sort(words.begin(), words.end(),
                         [](const SampleWord *a, const SampleWord *b) { return a->examFrequency > b->examFrequency; });
        // The minimum matters: resizing a shorter list up to 20 would add null pointers, which
        // pdfPreview would then dereference.
        words.resize(std::min(words.size(), kPdfExamRows));
        return words;
    }
    if (source == "selectSceneBookPdfDataList")
        return data_->wordsOfCourse(kSceneBookCourse);
    if (source == "userSelfBookPdfDataList") {
        // No ids for the unit leaves the list empty, so the fallback below takes over.
        if (const auto ids = custom_.unitWordIds(call.token, wordbookArg(call, "unitId")))
            words = wordsOfIds(*ids);
    } else if (source == "userCollectPdfDataList") {
        words = marked(state.collected);
    } else if (source == "userWrongPdfDataList") {
        words = marked(state.wrong);
    } else if (source == "bookUserReviewPdfDataList" || source == "bookStudyPdfDataList") {
        words = wordsOfIds(state.learned);
    } else if (source == "userBookPlanPdfDataList") {
        words = wordsOfIds(state.planned);
    } else if (source == "userPlanReviewPdfDataList") {
        words = wordsOfIds(state.planReviewed);
    }
    // A source name that matches no branch also arrives here with an empty list and shows the
    // fallback unit.
    return words.empty() ? data_->wordsOfCourse(kPdfFallbackCourse) : words;
}

AccountAnswer WordbookStandIn::pdfPreview(const Request &request)
{
    Json rows = Json::array();
    for (const SampleWord *word : pdfWords(request))
        rows.push_back(pdfRow(*word));
    // Only the course preview ends with a blank row. The check for rows is needed because back()
    // must not be called on an empty array.
    if (request.call.path == "pdfWordData/bookCoursePdfDataList" && !rows.empty()) {
        Json blank = rows.back();
        // Clears the values of the copy in place, so the blank row keeps every key of a real one
        // with null behind it.
        for (auto &[key, value] : blank.items())
            value = nullptr;
        rows.push_back(std::move(blank));
    }
    return wordbookData(Json{{"dataList", std::move(rows)}});
}

// The keys of "showUrlMap" repeat those of "settingList", so a new setting needs an entry in both.
// The templates have no picture of their own here.
AccountAnswer WordbookStandIn::pdfOptions(const Request &)
{
    const auto option = [](const char *key, const char *name) { return Json{{"key", key}, {"name", name}}; };
    return wordbookData(Json{
        {"settingList", Json::array({option("normal", "常规"), option("split", "音节拆分"), option("phonics", "自然拼读")})},
        {"showUrlMap", Json{{"normal", "{{baseUrl}}static/image/wide.png"},
                            {"split", "{{baseUrl}}static/image/photo.jpg"},
                            {"phonics", "{{baseUrl}}static/image/red.png"}}},
        {"templateList", Json::array({option("all", "完整版"), option("sxsg", "中英对照"), option("slzs", "例句版"),
                                      option("dczt", "主题词表"), option("abhs", "拼读版"), option("zh", "中文默写"),
                                      option("en", "英文默写")})}});
}

// Ignores the chosen words, setting and template: each call gets the address of the same sample
// file.
AccountAnswer WordbookStandIn::pdfCreate(const Request &)
{
    return wordbookData(Json{{"pdfUrl", "{{baseUrl}}static/pdf/word-list.pdf"}});
}

} // namespace movra::tools
