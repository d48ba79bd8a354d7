/*
 * Answers the word-writing calls from one JSON sample file and from articles kept in memory per
 * account. A call enters through answer(), which loads the sample on first use, finds the member
 * function for the path in a fixed table and hands it the account's shelf. order() adds an article
 * to that shelf, status calls count it down until it is written, and only then does articleJson()
 * build its body from the sample sentences and the chosen words. Nothing here locks, so calls on
 * one object must not overlap.
 */
#include "tools/api_stand_in/words_writing_stand_in.h"

#include "tools/api_stand_in/wordbook_call_args.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fstream>
#include <set>
#include <stdexcept>

namespace movra::tools {

using platform::Json;

namespace {

constexpr qint64 kWritingFirstCreateTime = 1'767'225'600'000; // 2026-01-01 00:00 UTC
constexpr const char *kWritingRunColours[] = {"#FF6A00", "#2E7CF6", "#19B26B"};
constexpr std::size_t kWritingListWords = 12;

// The order matters: writingThemeName() falls back to the first entry for a theme number it does
// not find, so the list must not be empty and its head is the default.
const std::vector<std::pair<qint64, std::string>> &writingThemes()
{
    static const std::vector<std::pair<qint64, std::string>> list{
        {1, "校园生活"}, {2, "家庭故事"}, {3, "自然探索"}, {4, "奇幻冒险"}};
    return list;
}

std::string writingThemeName(qint64 theme)
{
    for (const auto &[value, name] : writingThemes()) {
        if (value == theme)
            return name;
    }
    return writingThemes().front().second;
}

std::string writingLower(std::string text)
{
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which the bytes of non-ASCII text have where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Formats in UTC, so the text does not depend on the machine's time zone; the division drops the
// milliseconds. kWritingFirstCreateTime gives "2026-01-01 00:00".
std::string writingTimeText(qint64 epochMs)
{
    const std::time_t seconds = std::time_t(epochMs / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &utc);
    return text;
}

// Words and the text between them; a highlighted word in its own colour.
Json writingRunsOf(const std::string &sentence, const std::set<std::string> &highlight)
{
    Json runs = Json::array();
    std::string plain;
    // Counts highlighted occurrences in this sentence, not distinct words: the fourth one takes
    // the first of the three colours again, and the next sentence starts anew.
    std::size_t coloured = 0;
    // Closes the pending plain text as one run. Skipping empty text keeps a sentence that begins
    // or ends with a highlighted word from getting an empty run there.
    const auto flush = [&] {
        if (!plain.empty())
            runs.push_back({{"change", 0}, {"changeColor", nullptr}, {"text", plain}});
        plain.clear();
    };
    // Both branches move i on, by one byte or one whole word, so the loop ends. With "cat"
    // highlighted, "The cat sat." becomes "The ", "cat" and " sat."; joined, the runs give the
    // sentence back unchanged.
    for (std::size_t i = 0; i < sentence.size();) {
        std::size_t end = i;
        // A word is a stretch of letters only: "don't" splits into "don", "'" and "t", and a
        // highlight entry with a space or hyphen in it cannot match.
        while (end < sentence.size() && std::isalpha(static_cast<unsigned char>(sentence[end])))
            ++end;
        if (end == i) {
            plain += sentence[i++];
            continue;
        }
        const std::string word = sentence.substr(i, end - i);
        if (highlight.contains(writingLower(word))) {
            flush();
            runs.push_back({{"change", 1},
                            {"changeColor", kWritingRunColours[coloured++ % std::size(kWritingRunColours)]},
                            {"text", word}});
        } else {
            plain += word;
        }
        i = end;
    }
    flush();
    return runs;
}

Json writingSourceWordJson(const SampleWord &word)
{
    Json meanings = Json::array();
    for (const std::string &meaning : word.meanings)
        meanings.push_back(meaning);
    return Json{{"wordBasicId", word.wordsBasicId}, {"wordName", word.wordName}, {"wordTranslateList", meanings}};
}

} // namespace

// Both create calls share order(), and the word lists share wordList(), which looks at the path
// again to choose its source. handles() and answer() read this same table, so an entry here makes
// a path known to both.
const std::map<std::string, WordsWritingStandIn::Handler> &WordsWritingStandIn::handlers()
{
    static const std::map<std::string, Handler> table{
        {"userWordsWriting/wordsWritingList", &WordsWritingStandIn::list},
        {"userWordsWriting/getWordsWritingConfig", &WordsWritingStandIn::config},
        {"userWordsWriting/getWordsWritingInfo", &WordsWritingStandIn::sourceStatus},
        {"userWordsWriting/getWordsWritingInfoById", &WordsWritingStandIn::articleById},
        {"userWordsWriting/getCourseWordsWritingInfoById", &WordsWritingStandIn::courseArticle},
        {"userWordsWriting/createWordsWriting", &WordsWritingStandIn::order},
        {"userWordsWriting/createMoreWordsWriting", &WordsWritingStandIn::order},
        {"userWordsWriting/deleteWordsWritingInfoById", &WordsWritingStandIn::remove},
        {"bookV2/getBookUnitWordWritingList", &WordsWritingStandIn::wordList},
        {"userCollectWordV2/getUserCollectWordWritingList", &WordsWritingStandIn::wordList},
        {"userSelfBookV2/userSelfBookWordWritingList", &WordsWritingStandIn::wordList},
        {"userDailyLearn/userReviewWordWritingList", &WordsWritingStandIn::wordList},
        {"userBookPlan/userBookPlanWordWritingList", &WordsWritingStandIn::wordList},
        {"userBookPlanReview/userPlanReviewWordWritingList", &WordsWritingStandIn::wordList},
        {"userWrongWord/userWrongWordWritingList", &WordsWritingStandIn::wordList},
        {"wordExam/bookWordExamWordWritingList", &WordsWritingStandIn::wordList},
        {"bookStudy/userBookStudyWordWritingList", &WordsWritingStandIn::wordList},
    };
    return table;
}

bool WordsWritingStandIn::handles(const std::string &path)
{
    return handlers().contains(path);
}

AccountAnswer WordsWritingStandIn::answer(const WordbookSampleData &data, const std::string &dataDir,
                                          const std::string &account, const AccountCall &call)
{
    // Loaded before the path is looked up, so even a call that uses no sample text needs the file.
    // If it is missing or does not parse, the exception leaves sample_ null and the next call
    // tries again.
    if (sample_.is_null()) {
        std::ifstream file(dataDir + "/wordbook/series_article.json");
        if (!file)
            throw std::runtime_error("missing wordbook/series_article.json");
        sample_ = Json::parse(file);
    }
    const auto handler = handlers().find(call.path);
    if (handler == handlers().end())
        return wordbookFailure(404, "接口不存在");
    // operator[] makes an empty shelf at an account's first call. The Request holds only
    // references, good for this call; a handler must not keep them.
    return (this->*handler->second)(Request{data, call, shelves_[account]});
}

// Drops the articles of all accounts but leaves sample_ and lastId_ alone, so ids go on rising and
// one from before the reset is not given out again.
void WordsWritingStandIn::reset()
{
    shelves_.clear();
}

// Turns a courseId of zero or less into no value, so that list() and sourceStatus() can compare
// optionals directly: a request without a course matches only articles ordered without one.
std::optional<qint64> WordsWritingStandIn::courseOf(const AccountCall &call)
{
    const qint64 courseId = wordbookArg(call, "courseId", 0);
    return courseId > 0 ? std::optional(courseId) : std::nullopt;
}

AccountAnswer WordsWritingStandIn::list(const Request &request)
{
    const qint64 listType = wordbookArg(request.call, "listType");
    const auto courseId = courseOf(request.call);
    Json entries = Json::array();
    if (courseId)
        entries.push_back(courseListEntry(courseId));
    // The shelf is oldest first, so walking backwards lists the newest article first. Listing is
    // not a poll: listEntry() only reads the article.
    for (auto it = request.shelf.articles.rbegin(); it != request.shelf.articles.rend(); ++it) {
        if (it->listType == listType && it->courseId == courseId)
            entries.push_back(listEntry(*it));
    }
    return wordbookData(entries);
}

AccountAnswer WordsWritingStandIn::config(const Request &)
{
    Json themeList = Json::array();
    for (const auto &[value, name] : writingThemes())
        themeList.push_back({{"theme", value}, {"themeName", name}});
    return wordbookData(Json{{"maxArticleNum", 200},
                             {"maxCheckNum", 15},
                             {"maxListNum", 10},
                             {"minArticleNum", 50},
                             {"themeConfigList", themeList},
                             {"topImageUrl", "{{baseUrl}}static/image/series_top.png"},
                             {"topImageUrlPhone", "{{baseUrl}}static/image/series_top_phone.png"},
                             {"wordsRatio", 3}});
}

AccountAnswer WordsWritingStandIn::sourceStatus(const Request &request)
{
    const qint64 listType = wordbookArg(request.call, "listType");
    const auto courseId = courseOf(request.call);
    // Stops at the newest article of the source. While two are unfinished, only the newer counts
    // down here; the older can still be polled by its id.
    for (auto it = request.shelf.articles.rbegin(); it != request.shelf.articles.rend(); ++it) {
        if (it->listType == listType && it->courseId == courseId)
            return wordbookData(statusJson(request.data, *it));
    }
    return wordbookData(Json{{"articleStatus", 99}, {"courseTestArticle", 0}, {"listType", listType}});
}

AccountAnswer WordsWritingStandIn::articleById(const Request &request)
{
    const qint64 writeId = wordbookArg(request.call, "writeId");
    // Answered before the shelf is searched, so both ids exist for every account. Neither reply
    // has an "article" key, not even the one with status 1. The ids lie below 90001, the first one
    // order() gives out, so they cannot clash.
    if (writeId == kUnfinishedArticleId || writeId == kBodilessArticleId)
        return wordbookData(Json{{"articleStatus", writeId == kUnfinishedArticleId ? 0 : 1},
                                 {"courseTestArticle", 0},
                                 {"listType", 1},
                                 {"writingId", writeId}});
    // Taken by non-const reference, since statusJson() lowers pollsLeft in the shelf itself; polls
    // by id and by source share that one count.
    for (Article &article : request.shelf.articles) {
        if (article.autoId == writeId)
            return wordbookData(statusJson(request.data, article));
    }
    return wordbookFailure(400, "文章不存在");
}

AccountAnswer WordsWritingStandIn::courseArticle(const Request &request)
{
    const qint64 courseId = wordbookArg(request.call, "courseId");
    if (courseId <= 0)
        return wordbookFailure(400, "文章不存在");
    // The words come from the course and not from an order, so nothing is stored or polled and the
    // article is finished at once. The course id doubles as the writingId.
    std::vector<qint64> ids;
    for (const SampleWord *word : request.data.wordsOfCourse(courseId))
        ids.push_back(word->wordsBasicId);
    Json reply = articleJson(request.data, ids, true);
    reply["articleStatus"] = 1;
    reply["courseTestArticle"] = 1;
    reply["listType"] = 2;
    reply["writingId"] = courseId;
    return wordbookData(reply);
}

AccountAnswer WordsWritingStandIn::order(const Request &request)
{
    Article article;
    article.wordsId = wordbookIds(request.call, "wordsId");
    // Checked before lastId_ moves on, so a refused order uses up no id.
    if (article.wordsId.empty())
        return wordbookFailure(400, "请选择单词");
    article.autoId = ++lastId_;
    article.listType = wordbookArg(request.call, "listType");
    article.courseId = courseOf(request.call);
    article.theme = wordbookArg(request.call, "theme", 1);
    // One hour per id, whatever the clock says: article 90001 gets 2026-01-01 01:00 and 90002 gets
    // 02:00. The 90000 must equal the starting value of lastId_, or the times shift.
    article.createTime = kWritingFirstCreateTime + (article.autoId - 90000) * 3'600'000;
    // Appending keeps the shelf oldest first, which the backward walks rely on. The reply carries
    // no id; the new article shows up through the list and status calls.
    request.shelf.articles.push_back(std::move(article));
    return wordbookData(nullptr);
}

// Searches only the shelf of the calling account. The two fixed ids are not stored there, so
// deleting them gives the 400 answer.
AccountAnswer WordsWritingStandIn::remove(const Request &request)
{
    const qint64 writeId = wordbookArg(request.call, "writeId");
    auto &articles = request.shelf.articles;
    const auto it = std::find_if(articles.begin(), articles.end(),
                                 [writeId](const Article &article) { return article.autoId == writeId; });
    if (it == articles.end())
        return wordbookFailure(400, "文章不存在");
    articles.erase(it);
    return wordbookData(nullptr);
}

AccountAnswer WordsWritingStandIn::wordList(const Request &request)
{
    const AccountCall &call = request.call;
    std::vector<const SampleWord *> words;
    // The path prefix picks the words: the course in the request, a fixed sample course for three
    // of the sources, and the book named by bookId for the remaining paths.
    if (call.path.starts_with("bookV2/"))
        words = request.data.wordsOfCourse(wordbookArg(call, "courseId"));
    else if (call.path.starts_with("userCollectWordV2/"))
        words = request.data.wordsOfCourse(1012);
    else if (call.path.starts_with("userWrongWord/"))
        words = request.data.wordsOfCourse(1013);
    else if (call.path.starts_with("userSelfBookV2/"))
        words = request.data.wordsOfCourse(1015);
    else
        words = request.data.wordsOfBook(wordbookArg(call, "bookId"));
    // A course or book without words falls back to course 1011, so a wrong id shows up as these
    // words and not as an error.
    if (words.empty())
        words = request.data.wordsOfCourse(1011);
    Json list = Json::array();
    for (std::size_t i = 0; i < words.size() && i < kWritingListWords; ++i)
        list.push_back(writingSourceWordJson(*words[i]));
    // Added after the cap of 12, so this list can hold 13 entries. Unlike those from
    // writingSourceWordJson(), the entry has no wordBasicId.
    if (call.path.starts_with("userWrongWord/"))
        list.push_back({{"wordName", "rainbow"}, {"wordTranslateList", Json::array({"n. 彩虹"})}});
    return wordbookData(list);
}

Json WordsWritingStandIn::statusJson(const WordbookSampleData &data, Article &article) const
{
    // Counting down before the status is read makes the third answer the finished one: pollsLeft
    // goes from 3 to 2, 1 and 0, and the statuses are 0, 0 and 1.
    if (!article.written())
        --article.pollsLeft;
    Json names = Json::array();
    for (const qint64 id : article.wordsId) {
        if (const SampleWord *word = data.word(id))
            names.push_back(word->wordName);
    }
    // An unfinished article starts from an empty object, so its reply has the status and the names
    // but no "article" or "topImage".
    Json reply = article.written() ? articleJson(data, article.wordsId, false) : Json::object();
    reply["articleStatus"] = article.written() ? 1 : 0;
    reply["courseTestArticle"] = 0;
    reply["listType"] = article.listType;
    reply["showNameList"] = names;
    reply["writingId"] = article.autoId;
    return reply;
}

Json WordsWritingStandIn::articleJson(const WordbookSampleData &data, const std::vector<qint64> &wordsId,
                                      bool course) const
{
    // The sample's own highlights are taken as they stand, while writingRunsOf() looks up
    // lower-case words, so the file must list them in lower case. The chosen names are lowered
    // below.
    std::set<std::string> highlight;
    for (const auto &word : sample_["highlight"])
        highlight.insert(word.get<std::string>());
    Json words = Json::array();
    for (const qint64 id : wordsId) {
        if (const SampleWord *word = data.word(id)) {
            highlight.insert(writingLower(word->wordName));
            words.push_back({{"cn", word->meanings.empty() ? "" : word->meanings.front()},
                             {"en", word->wordName},
                             {"frequency", word->examFrequency}});
        }
    }
    Json sections = Json::array();
    // Raised before use, so the sound files count from series_1.mp3 in sentence order.
    int number = 0;
    for (const auto &sentence : sample_["sentences"]) {
        const std::string en = sentence["en"].get<std::string>();
        const Json runs = writingRunsOf(en, highlight);
        Json used = Json::array();
        for (const auto &run : runs) {
            if (run["change"] == 1)
                used.push_back(run["text"]);
        }
        sections.push_back({{"cn", sentence["cn"]},
                            {"cnList", Json::array({{{"change", 0}, {"changeColor", nullptr}, {"text", sentence["cn"]}}})},
                            {"en", en},
                            {"enList", runs},
                            {"enVoice", "{{baseUrl}}static/audio/series_" + std::to_string(++number) + ".mp3"},
                            {"enWordsList", used},
                            {"newEnList", runs}});
    }
    // Repeats each requested id, while "words" and "wordsNum" cover just those found in the sample
    // data.
    Json ids = Json::array();
    for (const qint64 id : wordsId)
        ids.push_back(id);
    const Json article{{"highFreqCount", 2},
                       {"image", "{{baseUrl}}static/image/series_cover_1.png"},
                       {"lowFreqCount", 1},
                       {"midFreqCount", 3},
                       {"section", sections},
                       {"title", course ? sample_["courseTitle"] : sample_["title"]},
                       {"topic", sample_["topic"]},
                       {"wordIds", ids},
                       {"words", words},
                       {"wordsNum", words.size()}};
    return Json{{"article", article}, {"topImage", "{{baseUrl}}static/image/series_top_phone.png"}};
}

Json WordsWritingStandIn::listEntry(const Article &article) const
{
    // The theme number picks the cover, so theme 3 gives series_cover_3.png; the title is the
    // sample's for each ordered article.
    return Json{{"articleImage", "{{baseUrl}}static/image/series_cover_" + std::to_string(article.theme) + ".png"},
                {"articleStatus", article.written() ? 1 : 0},
                {"autoId", article.autoId},
                {"courseTestArticle", 0},
                {"createTime", article.createTime},
                {"createTimeStr", writingTimeText(article.createTime)},
                {"theme", article.theme},
                {"themeDesc", writingThemeName(article.theme)},
                {"title", sample_["title"]}};
}

// courseId must hold a value, as it is dereferenced unchecked; list() calls this only when it
// does. The autoId is the course id, the number courseArticle() expects as "courseId".
Json WordsWritingStandIn::courseListEntry(std::optional<qint64> courseId) const
{
    return Json{{"articleImage", "{{baseUrl}}static/image/series_cover_2.png"},
                {"articleStatus", 1},
                {"autoId", *courseId},
                {"courseTestArticle", 1},
                {"createTime", kWritingFirstCreateTime},
                {"createTimeStr", writingTimeText(kWritingFirstCreateTime)},
                {"theme", 2},
                {"themeDesc", writingThemeName(2)},
                {"title", sample_["courseTitle"]}};
}

} // namespace movra::tools
