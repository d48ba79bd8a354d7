/*
 * Builds the answers of seven paths from one list of spoken sentences, which the first call to
 * answer() loads and keeps. Chapters are not stored: chapter() works each one out from its id, and
 * the cloze path and chapterWords() call it and reshape the result, so ids, texts and times agree
 * between the paths. chapter() reads the sentence list without checking that it is there, so it
 * may run only after answer() has filled it. The media folders are looked into anew for each
 * answer.
 */
#include "tools/api_stand_in/outside_reading_stand_in.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>

namespace movra::tools {

using platform::Json;

namespace {

// The paths handles() accepts. The last branch of answer() takes whatever no earlier branch
// matched, so a path added here without a branch of its own would be answered with the PDF
// address.
const char *const kOutsideReadingPaths[] = {
    "index/newModalList",
    "read-book-info/bookDetailCatalogueList",
    "read-book-info/catalogueDetailData",
    "read-book-info/readBookCatalogueSentencesDigWords",
    "read-book-word/loadReadBookWordList",
    "exportWordPdf/getBookPdfPreviewImgList",
    "pdfWordData/exportReadBookCataloguePdfDataList",
};

// Also the step between the first sentences of two chapters, so neighbouring chapters do not
// overlap while the list is long enough.
constexpr int kSentencesPerChapter = 3;
// Added after each sentence, the last one included, so it counts towards the chapter's duration
// too.
constexpr qint64 kGapMilliseconds = 300;

// Sets the data alone; code and msg keep the defaults of AccountAnswer.
AccountAnswer outsideOk(Json data)
{
    return {.data = std::move(data)};
}

AccountAnswer outsideRefused(const std::string &message)
{
    return {.code = 500, .msg = message};
}

// is_number() is what tells an id sent as a number from one sent as a text: 12 passes, "12" gives
// no value.
std::optional<qint64> outsideNumberOf(const Json &value)
{
    if (value.is_number())
        return value.get<qint64>();
    return std::nullopt;
}

// A missing key, a text without a leading number and a number too large for std::stoll all end as
// no value, so the caller has one case to refuse.
std::optional<qint64> outsideQueryNumber(const AccountCall &call, const char *key)
{
    const auto found = call.query.find(key);
    if (found == call.query.end())
        return std::nullopt;
    try {
        return std::stoll(found->second);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// "12" as the chapter id; anything else is none.
std::optional<qint64> outsideTextId(const Json &body, const char *key)
{
    const auto found = body.find(key);
    if (found == body.end() || !found->is_string())
        return std::nullopt;
    // std::stoll throws on an empty text or one out of range; caught here, the call is refused
    // instead of failing.
    try {
        return std::stoll(found->get<std::string>());
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// The counterpart of outsideTextId for fields sent as numbers. A missing field and one of another
// type look the same to the caller.
std::optional<qint64> outsideNumberId(const Json &body, const char *key)
{
    const auto found = body.find(key);
    return found == body.end() ? std::nullopt : outsideNumberOf(*found);
}

// Cuts a sentence into runs of letters and apostrophes and keeps each other character that is not
// a space as an entry of its own: "It's red." gives "It's", "red" and ".".
std::vector<std::string> outsideWordsOf(const std::string &sentence)
{
    std::vector<std::string> words;
    std::string current;
    for (char c : sentence) {
        // The cast is needed because std::isalpha is undefined for negative values, which a plain
        // char may hold.
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '\'') {
            current += c;
        } else {
            if (!current.empty())
                words.push_back(current);
            current.clear();
            if (!std::isspace(static_cast<unsigned char>(c)))
                words.push_back(std::string(1, c));
        }
    }
    // A sentence ending in a letter has no separator after its last word, so that word is added
    // here.
    if (!current.empty())
        words.push_back(current);
    return words;
}

// Looking at the first character is enough to drop punctuation, since outsideWordsOf puts it in
// entries of its own. An entry that opens with an apostrophe is dropped as well.
bool outsideIsWord(const std::string &text)
{
    return !text.empty() && std::isalpha(static_cast<unsigned char>(text.front()));
}

// Used both to list the chapters and to check a requested one, so the two cannot disagree.
qint64 outsideChapterCount(qint64 bookId)
{
    return bookId == OutsideReadingStandIn::kOneChapterBookId ? 1 : 3;
}

Json outsideCategories()
{
    const auto course = [](const char *id, const char *name, const char *redirect) {
        return Json{{"courseId", id},
                    {"showName", name},
                    {"showImage", "{{baseUrl}}static/image/wide.png"},
                    {"showDesc", std::string(name) + "：名师带读"},
                    {"tagImage", "{{baseUrl}}static/image/red.png"},
                    {"redirectType", redirect},
                    {"kfUrl", nullptr}};
    };
    // Built on its own because the shared lambda sets kfUrl to null and only this course replaces
    // it; it is also the only one with redirectType "2".
    Json chat = course("303", "一对一答疑", "2");
    chat["kfUrl"] = "{{baseUrl}}static/kf/chat.html";
    return Json::array({Json{{"index", 0}, {"name", "基础课程"}, {"courseItems", Json::array({course("301", "自然拼读", "1")})}},
                        Json{{"index", 1},
                             {"name", "热门课程"},
                             {"courseItems", Json::array({course("302", "英语绘本精读", "1"), std::move(chat)})}},
                        Json{{"index", 2}, {"name", "即将上线"}, {"courseItems", Json::array()}}});
}

} // namespace

bool OutsideReadingStandIn::handles(const std::string &path)
{
    return std::find(std::begin(kOutsideReadingPaths), std::end(kOutsideReadingPaths), path)
           != std::end(kOutsideReadingPaths);
}

// The last digit of the id is the chapter number and the rest the book: 88013 is chapter 3 of book
// 8801. Number 2 is a video, 3 is audio with pictures, and the others are plain audio. Needs
// spoken_ to be set and not empty.
Json OutsideReadingStandIn::chapter(qint64 catalogueId) const
{
    const qint64 number = catalogueId % 10;
    const qint64 mediaType = number == 2 ? 2 : number == 3 ? 3 : 1;
    Json sentences = Json::array();
    qint64 start = 0;
    // The modulo lets a short list serve all chapters. With four sentences, chapter 3 starts at (3
    // - 1) * 3 = 6, so at index 2, and takes 2, 3 and 0.
    const std::size_t first = static_cast<std::size_t>((number - 1) * kSentencesPerChapter) % spoken_->size();
    for (int i = 0; i < kSentencesPerChapter; ++i) {
        const Json &entry = (*spoken_)[(first + i) % spoken_->size()];
        const std::string en = entry.at("nameEn").get<std::string>();
        Json textList = Json::array();
        for (const auto &word : outsideWordsOf(en))
            textList.push_back(Json{{"words", word}, {"wordsColor", "#1D1D1F"}});
        const Json &timing = entry.at("sentenceWordsTimeData");
        // The end time of the last word is the length of the sentence in milliseconds. Without
        // word times, as in the fallback sentence, one second is assumed.
        const qint64 length = timing.empty() ? 1000 : timing.back().at("endTime").get<qint64>();
        const std::vector<std::string> words = outsideWordsOf(en);
        Json grammar = Json::array();
        // Marks the first two entries of the sentence. A sentence with fewer keeps an empty list,
        // while chapters other than the first get null instead of a list.
        if (number == 1 && words.size() >= 2)
            grammar.push_back(Json{{"text", words[0] + " " + words[1]}, {"backgroundColor", "#EF4148"}, {"tagName", "主干"}});
        // Sentence ids follow from the chapter: 88011 gives 8801101 to 8801103. The pictures
        // alternate as 1, 2, 1. startTime is minutes and two-digit seconds, so a start of 65300
        // becomes "1:05".
        sentences.push_back(Json{{"grammarList", number == 1 ? grammar : Json(nullptr)},
                                 {"imgUrl", mediaType == 3 ? servedFile(imageDir_, "image", "outside-picture-"
                                                                                          + std::to_string(i % 2 + 1) + ".png")
                                                           : Json(nullptr)},
                                 {"sentenceCn", entry.at("nameCn")},
                                 {"sentenceEn", en},
                                 {"sentenceId", catalogueId * 100 + i + 1},
                                 {"sentenceWordsTime", nullptr},
                                 {"sentenceWordsTimeData", timing},
                                 {"startMillisecond", start},
                                 {"startTime", std::to_string(start / 60000) + ":" + (start / 1000 % 60 < 10 ? "0" : "")
                                                   + std::to_string(start / 1000 % 60)},
                                 {"textList", std::move(textList)}});
        // After the loop this is the end of the last sentence plus its gap, from which the
        // duration is taken: three sentences of 1000 give 3900, so 3 whole seconds.
        start += length + kGapMilliseconds;
    }
    Json out{{"bookCatalogueId", std::to_string(catalogueId)},
             {"bookCatalogueKey", nullptr},
             {"catalogueId", catalogueId},
             {"catalogueName", "Chapter " + std::to_string(number)},
             {"catalogueTitle", nullptr},
             {"duration", start / 1000},
             {"imgCount", mediaType == 3 ? 2 : 0},
             {"mediaImage", "{{baseUrl}}static/image/wide.png"},
             {"mediaType", mediaType},
             {"mediaUrl", mediaUrl(number, mediaType)},
             {"sentenceDtoList", std::move(sentences)}};
    // Three cases on purpose of the key itself: 1 for chapter 1, 0 for chapter 2, and no key at
    // all for the others.
    if (number == 1)
        out["grammarStatus"] = 1;
    else if (number == 2)
        out["grammarStatus"] = 0;
    return out;
}

// Only stores the folders. Files are looked up when an answer is built, so one added later shows
// up without another call here.
void OutsideReadingStandIn::setMediaDirs(std::string audioDir, std::string videoDir, std::string imageDir)
{
    audioDir_ = std::move(audioDir);
    videoDir_ = std::move(videoDir);
    imageDir_ = std::move(imageDir);
}

Json OutsideReadingStandIn::servedFile(const std::string &dir, const char *kind, const std::string &file)
{
    if (dir.empty())
        return nullptr;
    // With the error code a missing file is reported as a value instead of an exception. An empty
    // file counts as missing too.
    std::error_code error;
    const auto size = std::filesystem::file_size(std::filesystem::path(dir) / file, error);
    if (error || size == 0)
        return nullptr;
    return "{{baseUrl}}static/" + std::string(kind) + "/" + file;
}

// Only type 2 looks in the video folder; the chapter with pictures plays audio like the plain
// ones. Chapter 2 asks for outside-chapter-2.mp4, chapter 3 for outside-chapter-3.mp3.
Json OutsideReadingStandIn::mediaUrl(qint64 number, qint64 mediaType) const
{
    const std::string file = "outside-chapter-" + std::to_string(number);
    return mediaType == 2 ? servedFile(videoDir_, "video", file + ".mp4") : servedFile(audioDir_, "audio", file + ".mp3");
}

// Lists the distinct words of a chapter in lower case, in the order they first appear. "The" and a
// later "the" are one entry, as the set holds the lower-case form.
Json OutsideReadingStandIn::chapterWords(qint64 catalogueId) const
{
    Json words = Json::array();
    std::set<std::string> seen;
    const Json detail = chapter(catalogueId);
    for (const Json &sentence : detail.at("sentenceDtoList")) {
        for (const auto &word : outsideWordsOf(sentence.at("sentenceEn").get<std::string>())) {
            std::string lower = word;
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            // The word check comes first, so punctuation does not enter the set; insert() then
            // reports whether the word is new.
            if (!outsideIsWord(word) || !seen.insert(lower).second)
                continue;
            // The id is taken from the number of words kept so far, so skipped ones leave no gaps:
            // 88011 gives 8801101, 8801102 and so on. The paging in answer() relies on these ids
            // rising.
            words.push_back(Json{{"collectStatus", 0},
                                 {"enLetterSplitDataList", Json::array()},
                                 {"masterStatus", 0},
                                 {"wordName", lower},
                                 {"wordSymbolEn", "/" + lower + "/"},
                                 {"wordTranslateList", Json::array({"（" + lower + "）"})},
                                 {"wordVoiceEn", nullptr},
                                 {"wordsBasicId", catalogueId * 100 + static_cast<qint64>(words.size()) + 1}});
        }
    }
    return words;
}

// Tries the paths one after another and refuses bad arguments before building anything. dataDir
// matters only until the sentences are loaded.
AccountAnswer OutsideReadingStandIn::answer(const std::string &dataDir, const AccountCall &call)
{
    if (!spoken_) {
        std::ifstream file(dataDir + "/wordbook/lecture_sentences.json");
        // With exceptions off, a missing file or broken JSON gives a discarded value, which is no
        // array and so leads to the fallback below.
        Json read = Json::parse(file, nullptr, false);
        // The single fallback sentence keeps the list from being empty, which the modulo in
        // chapter() needs. It is kept like a loaded list, so the file is not tried again.
        spoken_ = read.is_array() && !read.empty() ? read : Json::array({Json{{"nameEn", "Hello."},
                                                                               {"nameCn", "你好。"},
                                                                               {"sentenceWordsTimeData", Json::array()}}});
    }
    const std::string &path = call.path;
    if (path == "index/newModalList")
        return outsideOk(Json{{"list", outsideCategories()}});
    if (path == "read-book-info/bookDetailCatalogueList") {
        const auto bookId = outsideQueryNumber(call, "bookId");
        if (!bookId)
            return outsideRefused("bookId required");
        Json list = Json::array();
        // Book 8801 gets 88011, 88012 and 88013. The book itself is not looked up; any number in
        // the query has chapters.
        for (qint64 n = 1; n <= outsideChapterCount(*bookId); ++n)
            list.push_back(Json{{"catalogueId", *bookId * 10 + n}, {"catalogueName", "Chapter " + std::to_string(n)}});
        return outsideOk(Json{{"list", std::move(list)}});
    }
    if (path == "read-book-info/catalogueDetailData") {
        const auto bookId = outsideNumberId(call.body, "bookId");
        const auto catalogueId = outsideNumberId(call.body, "catalogueId");
        // The id must belong to the book and its last digit lie within the book's chapters: for
        // book 8802, 88021 passes, while 88022 and 88031 are refused.
        if (!bookId || !catalogueId || *catalogueId / 10 != *bookId || *catalogueId % 10 < 1
            || *catalogueId % 10 > outsideChapterCount(*bookId))
            return outsideRefused("no such chapter");
        return outsideOk(chapter(*catalogueId));
    }
    if (path == "read-book-info/readBookCatalogueSentencesDigWords") {
        const auto catalogueId = outsideTextId(call.body, "catalogueId");
        // A missing type compares unequal to 1, so it is refused like a wrong one.
        if (!catalogueId || outsideNumberId(call.body, "type") != 1)
            return outsideRefused("catalogueId must be a text");
        Json data = Json::array();
        const Json detail = chapter(*catalogueId);
        for (const Json &sentence : detail.at("sentenceDtoList")) {
            // A copy, because underLine is added to the entries while the chapter stays as it was
            // built.
            Json wordList = sentence.at("textList");
            std::string longest;
            // Only a strictly longer entry replaces the choice, so the first of several equally
            // long words wins.
            for (const Json &word : wordList)
                if (word.at("words").get<std::string>().size() > longest.size())
                    longest = word.at("words").get<std::string>();
            // Compared by text, so a word that occurs twice is underlined in both places although
            // digWordsList names it once.
            for (Json &word : wordList)
                word["underLine"] = word.at("words") == longest ? 1 : 0;
            data.push_back(Json{{"autoId", sentence.at("sentenceId")},
                                {"bookId", *catalogueId / 10},
                                {"catalogueId", *catalogueId},
                                {"digWordsList", Json::array({longest})},
                                {"sentenceCn", sentence.at("sentenceCn")},
                                {"sentenceEn", sentence.at("sentenceEn")},
                                {"startMillisecond", sentence.at("startMillisecond")},
                                {"startTime", sentence.at("startTime")},
                                {"status", 1},
                                {"wordList", std::move(wordList)}});
        }
        return outsideOk(Json{{"data", std::move(data)}});
    }
    if (path == "read-book-word/loadReadBookWordList") {
        const auto catalogueId = outsideTextId(call.body, "catalogueId");
        const auto after = outsideNumberId(call.body, "startWordsId");
        if (!catalogueId || !after)
            return outsideRefused("catalogueId must be a text");
        const Json words = chapterWords(*catalogueId);
        Json page = Json::array();
        bool more = false;
        for (const Json &word : words) {
            // 0 asks for the first page. Otherwise the caller sends the last id it has: after
            // 8801110 the page starts at 8801111.
            if (word.at("wordsBasicId").get<qint64>() <= *after && *after != 0)
                continue;
            // The page is found full only when one more word is at hand, so exactly ten remaining
            // words report no next page.
            if (static_cast<int>(page.size()) == kWordsPerPage) {
                more = true;
                break;
            }
            page.push_back(word);
        }
        // wordsNum is the count for the whole chapter, not for this page.
        return outsideOk(Json{{"haveNextPage", more ? 1 : 0},
                       {"readBookWordBeans", std::move(page)},
                       {"wordsNum", words.size()}});
    }
    // The two PDF paths are left. Both insist on the chapter id as a number, but their answers do
    // not depend on which chapter it is.
    const auto catalogueId = outsideNumberId(call.body, "catalogueId");
    if (!catalogueId)
        return outsideRefused("catalogueId must be a number");
    if (path == "exportWordPdf/getBookPdfPreviewImgList") {
        Json pages = Json::array();
        // A page whose picture is not there is skipped, so the list may be shorter or empty but
        // holds no nulls.
        for (const char *page : {"outside-pdf-page-1.png", "outside-pdf-page-2.png"})
            if (Json url = servedFile(imageDir_, "image", page); !url.is_null())
                pages.push_back(std::move(url));
        return outsideOk(std::move(pages));
    }
    return outsideOk(Json{{"pdfUrl", "{{baseUrl}}static/pdf/word-list.pdf"}});
}

} // namespace movra::tools
