/*
 * Cuts the sample words, each taken once in file order, into three fixed days and serves a day in
 * pages. No state is kept between calls: the lastDataId of one page serves as the cursor of the
 * next. The contents of a row and the reviewed test come from the caller's callbacks.
 */
#include "tools/api_stand_in/unit_review_stand_in.h"

#include <algorithm>
#include <set>

namespace movra::tools {

namespace {

using platform::Json;

struct SampleDay
{
    const char *showDay;
    qint64 studyDay;
    std::size_t from;
    std::size_t count;
};

// The slices adjoin without overlapping: words 0 to 14, 15 to 30 and 31 to 33. It takes 34
// distinct words to fill all three days.
constexpr SampleDay kDays[] = {{"9月1日", 901, 0, 15}, {"9月2日", 902, 15, 16}, {"9月3日", 903, 31, 3}};

// The sample words in file order, each word once.
std::vector<const SampleWord *> distinctWords(const WordbookSampleData &data)
{
    std::vector<const SampleWord *> words;
    std::set<qint64> seen;
    for (const SampleWord &word : data.words()) {
        if (seen.insert(word.wordsBasicId).second)
            words.push_back(&word);
    }
    return words;
}

} // namespace

Json unitReviewSampleDays()
{
    Json days = Json::array();
    for (const SampleDay &day : kDays)
        days.push_back(Json{{"showDay", day.showDay}, {"studyDay", day.studyDay}});
    return Json{{"dateBeans", std::move(days)}};
}

Json unitReviewSamplePage(const WordbookSampleData &data, qint64 studyDay, qint64 cursor, std::size_t pageSize,
                          const std::function<Json(const SampleWord &)> &row, const std::function<bool(qint64)> &reviewed)
{
    const auto all = distinctWords(data);
    std::vector<const SampleWord *> dayWords;
    for (const SampleDay &day : kDays) {
        if (day.studyDay != studyDay)
            continue;
        // A short word list shortens or empties the later days instead of being read past its end.
        for (std::size_t i = day.from; i < day.from + day.count && i < all.size(); ++i)
            dayWords.push_back(all[i]);
    }
    // A negative cursor counts as 0 and one past the end as the day's size, so `from` is a valid
    // position.
    const auto from = static_cast<std::size_t>(std::clamp<qint64>(cursor, 0, qint64(dayWords.size())));
    const std::size_t to = std::min(dayWords.size(), from + pageSize);
    Json page = Json::array();
    // The sixteen-word day repeats its first word on a later page.
    if (from > 0 && dayWords.size() == 16)
        page.push_back(row(*dayWords.front()));
    for (std::size_t i = from; i < to; ++i)
        page.push_back(row(*dayWords[i]));
    const auto reviewedSize = std::count_if(dayWords.begin(), dayWords.end(),
                                            [&](const SampleWord *word) { return reviewed(word->wordsBasicId); });
    // lastDataId counts the day's words and not the rows sent. With a page size of 15, cursor 15
    // on the sixteen-word day gives two rows, the repeat and the last word, but lastDataId 16 and
    // haveNextPage 0.
    return Json{{"dataBeans", std::move(page)},
                {"haveNextPage", to < dayWords.size() ? 1 : 0},
                {"lastDataId", to},
                {"reviewedSize", reviewedSize},
                {"totalSize", dayWords.size()}};
}

} // namespace movra::tools
