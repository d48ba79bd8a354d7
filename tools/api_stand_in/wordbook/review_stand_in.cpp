// The daily review of WordbookStandIn: today's counts, the review days of
// the learned words, a day's rows, the review kind of a day and the
// fast-learning cards of asked ids.

#include "tools/api_stand_in/wordbook_stand_in.h"

#include "tools/api_stand_in/unit_review_stand_in.h"
#include "tools/api_stand_in/wordbook_call_args.h"

#include <algorithm>

namespace movra::tools {

using platform::Json;

namespace {

// The learned words of one unit review day.
constexpr std::size_t kReviewDayWords = 10;

} // namespace

AccountAnswer WordbookStandIn::todayReview(const Request &request)
{
    return wordbookData(
        data_->reviewCounts(request.state.learned, request.state.reviewed, wordbookArg(request.call, "bookId")));
}

// Takes a fixed selection of the fields wordJson builds and adds the reviewed mark. Indexing the
// const object requires each key to exist, so a field dropped from wordJson has to be dropped here
// as well.
Json WordbookStandIn::reviewRow(const State &state, const SampleWord &word, const std::vector<qint64> &reviewed) const
{
    const Json shown = wordJson(state, word);
    const bool done = std::find(reviewed.begin(), reviewed.end(), word.wordsBasicId) != reviewed.end();
    return Json{{"collectStatus", shown["collectStatus"]},
                {"enLetterSplitDataList", shown["enLetterSplitDataList"]},
                {"masterStatus", shown["masterStatus"]},
                {"reviewed", done ? 1 : 0},
                {"wordName", shown["wordName"]},
                {"wordSymbolEn", shown["wordSymbolEn"]},
                {"wordTranslateList", shown["wordTranslateList"]},
                {"wordVoiceEn", shown["wordVoiceEn"]},
                {"wordsBasicId", word.wordsBasicId}};
}

// The learned words of the book, ten to a review day in the order learned.
AccountAnswer WordbookStandIn::reviewDays(const Request &request)
{
    // The sample book has its own days, independent of the learned words. reviewPage branches on
    // the same id, which keeps the days and their pages in step.
    if (wordbookArg(request.call, "bookId") == kUnitReviewSampleBook)
        return wordbookData(unitReviewSampleDays());
    // sourceWords chooses by the call's path; a path it does not know gives no words and therefore
    // no days.
    const std::size_t learned = sourceWords(request).size();
    Json days = Json::array();
    // A day exists when at least one word falls into it: 25 words give three days, 20 give two and
    // none gives an empty list.
    for (std::size_t day = 1; (day - 1) * kReviewDayWords < learned; ++day)
        days.push_back(Json{{"showDay", "第" + std::to_string(day) + "天"}, {"studyDay", day}});
    return wordbookData(Json{{"dateBeans", std::move(days)}});
}

// One page of a review day. The day cuts ten words out of the source list, the cursor and page
// size then cut the page out of the day, while the two totals describe the whole day.
AccountAnswer WordbookStandIn::reviewPage(const Request &request)
{
    if (wordbookArg(request.call, "bookId") == kUnitReviewSampleBook) {
        const auto &reviewed = request.state.reviewed;
        // The sample book's pages are cut elsewhere; the two callbacks supply this account's rows
        // and reviewed marks.
        return wordbookData(unitReviewSamplePage(
            *data_, wordbookArg(request.call, "studyDay"), wordbookArg(request.call, "lastDataId"),
            static_cast<std::size_t>(std::max<qint64>(1, wordbookArg(request.call, "pageSize", 15))),
            [&](const SampleWord &word) { return reviewRow(request.state, word, reviewed); },
            [&](qint64 id) { return std::find(reviewed.begin(), reviewed.end(), id) != reviewed.end(); }));
    }
    const auto words = sourceWords(request);
    // Days count from 1. Raising 0 or a negative day to 1 also keeps the unsigned day - 1 below
    // from wrapping round.
    const auto day = static_cast<std::size_t>(std::max<qint64>(1, wordbookArg(request.call, "studyDay", 1)));
    const qint64 cursor = wordbookArg(request.call, "lastDataId");
    const auto pageSize = static_cast<std::size_t>(std::max<qint64>(1, wordbookArg(request.call, "pageSize", 15)));
    // Both ends are held to the list size. With 25 words, day 3 covers 20 to 25, and day 4 starts
    // and ends at 25, giving an empty page with a total of 0.
    const std::size_t from = std::min(words.size(), (day - 1) * kReviewDayWords);
    const std::size_t to = std::min(words.size(), from + kReviewDayWords);
    const auto &reviewed = request.state.reviewed;
    Json page = Json::array();
    qint64 last = 0;
    bool more = false;
    std::size_t reviewedSize = 0;
    for (std::size_t i = from; i < to; ++i) {
        const SampleWord *word = words[i];
        const bool done = std::find(reviewed.begin(), reviewed.end(), word->wordsBasicId) != reviewed.end();
        // Counted before the cursor test, so words from earlier pages are included in the day's
        // reviewed total.
        reviewedSize += done ? 1 : 0;
        if (word->bookWordId <= cursor)
            continue;
        // A further word after a full page proves there is a next one; a page that exactly uses up
        // the day leaves the flag at 0. The loop goes on instead of breaking so that the reviewed
        // count covers the remaining words.
        if (page.size() == pageSize) {
            more = true;
            continue;
        }
        page.push_back(reviewRow(request.state, *word, reviewed));
        last = word->bookWordId;
    }
    // An empty page reports 0 as its last id.
    return wordbookData(Json{{"dataBeans", std::move(page)},
                             {"haveNextPage", more ? 1 : 0},
                             {"lastDataId", last},
                             {"reviewedSize", reviewedSize},
                             {"totalSize", to - from}});
}

// Odd days open the deep review (1), even days the word-learning review (2).
AccountAnswer WordbookStandIn::reviewType(const Request &request)
{
    // Comparing with 0 rather than 1 also sorts negative odd days correctly, because their
    // remainder is -1.
    return wordbookData(wordbookArg(request.call, "studyDay") % 2 == 0 ? 2 : 1);
}

// The cards of the asked ids, in their order.
AccountAnswer WordbookStandIn::fastList(const Request &request)
{
    const auto words = wordsOfIds(wordbookIds(request.call, "idList"));
    Json cards = Json::array();
    // The index handed to each card is its place among the words found, counted from 0.
    for (std::size_t i = 0; i < words.size(); ++i)
        cards.push_back(fastCardJson(request.state, *words[i], i, true));
    return wordbookData(std::move(cards));
}

} // namespace movra::tools
