// The book word lists of WordbookStandIn: a book's units and tabs, the unit
// study pages under its filter, the learned and exam word pages and a
// unit's whole list.

#include "tools/api_stand_in/wordbook_stand_in.h"

#include "tools/api_stand_in/frequency_heatmap_stand_in.h"
#include "tools/api_stand_in/textbook_history_stand_in.h"
#include "tools/api_stand_in/unit_study_stand_in.h"
#include "tools/api_stand_in/wordbook_call_args.h"

#include <algorithm>

namespace movra::tools {

using platform::Json;

// Answers a bare array with one small object for each unit that units() yields for bookId. The
// book itself is not looked up, so an id without units answers a successful empty list, where
// courseIndex answers a 400.
AccountAnswer WordbookStandIn::courses(const Request &request)
{
    Json list = Json::array();
    for (const SampleUnit &unit : data_->units(wordbookArg(request.call, "bookId")))
        list.push_back(Json{{"courseId", unit.courseId}, {"courseName", unit.courseName}});
    return wordbookData(std::move(list));
}

// Opens a book on one unit: the unit list and the first word page of the shown unit travel in a
// single answer, so the later pages can come from courseWordPage.
AccountAnswer WordbookStandIn::courseIndex(const Request &request)
{
    const qint64 bookId = wordbookArg(request.call, "bookId");
    const auto units = data_->units(bookId);
    // This check has to stay ahead of shownCourseId, which picks from the list and would otherwise
    // be handed an empty one.
    if (units.empty())
        return wordbookFailure(400, "教材不存在");
    // A call without courseId passes 0 and leaves the choice of unit to shownCourseId.
    const qint64 courseId = UnitStudyStandIn::shownCourseId(units, wordbookArg(request.call, "courseId", 0));
    // Cursor 0, 20 words and wordsType 0 ask for the first page. 20 is also the default pageSize
    // of courseWordPage, so a client that sends no size gets pages of one length throughout.
    return wordbookData(UnitStudyStandIn::indexInit(units, filteredUnitPage(request.state, courseId, 0, 20, 0)));
}

// Builds the book's detail page from its record and its units. A unit has no id of its own here:
// courseId is sent as both courseId and unitId.
AccountAnswer WordbookStandIn::unitInfo(const Request &request)
{
    const SampleBook *book = data_->book(wordbookArg(request.call, "bookId"));
    if (!book)
        return wordbookFailure(400, "教材不存在");
    Json units = Json::array();
    for (const SampleUnit &unit : data_->units(book->bookId))
        units.push_back(Json{{"courseId", unit.courseId}, {"unitId", unit.courseId}, {"unitName", unit.courseName}});
    // Kept in a local because the cover, the word count and the upload fields are all read from
    // it. The count is turned into text, so a wordsNum of 120 shows as 共120词.
    const Json bookJson = data_->bookJson(*book);
    return wordbookData(Json{{"bookCover", bookJson["bookCover"]},
                             {"bookName", book->bookName},
                             {"bookShowNumShow", "共" + std::to_string(bookJson["wordsNum"].get<qint64>()) + "词"},
                             {"bookVersionName", book->typeName},
                             {"bottomText", "已经到底啦"},
                             {"collectStatus", 0},
                             {"grammarStatus", 0},
                             {"readKindType", 1},
                             {"unitList", std::move(units)},
                             {"uploadDesc", bookJson["uploadDesc"]},
                             {"uploadUser", bookJson["uploadUser"]}});
}

// The counts come from the account's state at the time of the call, limited to the words of
// bookId, so a mark made since the last call shows at once.
AccountAnswer WordbookStandIn::topTabs(const Request &request)
{
    const qint64 bookId = wordbookArg(request.call, "bookId");
    // The mastered ids are kept as a set, while learned is a list; the copy gives countInBook the
    // same kind of argument for both tabs.
    const std::vector<qint64> mastered(request.state.mastered.begin(), request.state.mastered.end());
    // A tab of a type the record does not know (7) and one without a type
    // list their words as wordsType 0.
    return wordbookData(Json{{"tabList", Json::array({
                                             Json{{"title", "已学"}, {"type", 1},
                                                  {"wordsNum", data_->countInBook(request.state.learned, bookId)}},
                                             Json{{"title", "已掌握"}, {"type", 3},
                                                  {"wordsNum", data_->countInBook(mastered, bookId)}},
                                             Json{{"title", "全部"}, {"type", 7},
                                                  {"wordsNum", data_->wordsOfBook(bookId).size()}},
                                             Json{{"title", "其他"}},
                                         })}});
}

// Pages through a unit by cursor: startWordsId is a bookWordId, and the page holds the words after
// it that pass the wordsType filter.
AccountAnswer WordbookStandIn::courseWordPage(const Request &request)
{
    // Raising the size to at least 1 before the cast matters: a negative number turned into
    // std::size_t would become a huge page. A pageSize of 0 or -5 gives pages of one word.
    const auto pageSize = static_cast<std::size_t>(std::max<qint64>(1, wordbookArg(request.call, "pageSize", 20)));
    return wordbookData(filteredUnitPage(request.state, wordbookArg(request.call, "courseId"),
                                         wordbookArg(request.call, "startWordsId"), pageSize,
                                         wordbookArg(request.call, "wordsType")));
}

// Filters the unit first and cuts the page second, so the total sent along counts every word that
// passes the filter, not just those on the page or after the cursor.
Json WordbookStandIn::filteredUnitPage(const State &state, qint64 courseId, qint64 cursor, std::size_t pageSize,
                                       qint64 wordsType) const
{
    const auto has = [](const auto &ids, qint64 id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    // The tests go in the order learned, mastered, collected, and they read the state as it is
    // now. A mark changed between two pages can therefore change both the total and which words
    // follow.
    const auto words = UnitStudyStandIn::filtered(
        data_->wordsOfCourse(courseId), wordsType,
        [&](const SampleWord &word) { return has(state.learned, word.wordsBasicId); },
        [&](const SampleWord &word) { return state.mastered.count(word.wordsBasicId) > 0; },
        [&](const SampleWord &word) {
            // Collected marks are pairs of an entry id and a word id, so the search has to compare
            // wordsBasicId; the plain id search used for learned does not fit.
            return std::any_of(state.collected.begin(), state.collected.end(),
                               [&](const Marked &mark) { return mark.wordsBasicId == word.wordsBasicId; });
        });
    std::vector<const SampleWord *> page;
    for (const SampleWord *word : words) {
        // The cursor is compared by value and is exclusive: with bookWordIds 11, 12, 13, 14,
        // cursor 12 and pageSize 1, the page is 13. A cursor word that has since left the filter
        // does no harm, but the words must come in rising bookWordId order, or a smaller id
        // further on would be skipped.
        if (word->bookWordId > cursor && page.size() < pageSize)
            page.push_back(word);
    }
    return TextbookHistoryStandIn::unitWordPage(wordList(state, page), words.size());
}

// Pages by number instead of by cursor, over whatever word source the call names.
AccountAnswer WordbookStandIn::studyWordPage(const Request &request)
{
    const auto words = sourceWords(request);
    const auto pageSize = static_cast<std::size_t>(std::max<qint64>(1, wordbookArg(request.call, "pageSize", 15)));
    // pageNo counts from 1: page 3 of 15 starts at index 30. Page 0 and negative pages are treated
    // as page 1.
    const auto from = static_cast<std::size_t>(std::max<qint64>(0, wordbookArg(request.call, "pageNo", 1) - 1)) * pageSize;
    std::vector<const SampleWord *> page;
    // A page past the end runs no step and answers an empty list, still with the full wordsTotal.
    for (std::size_t i = from; i < words.size() && i < from + pageSize; ++i)
        page.push_back(words[i]);
    return wordbookData(
        Json{{"bookCourseWordsListDtoList", wordList(request.state, page)}, {"wordsTotal", words.size()}});
}

// Pages by cursor like courseWordPage, but finds the cursor word by its position in the source, so
// the ids need not rise.
AccountAnswer WordbookStandIn::examWordPage(const Request &request)
{
    // The heatmap's exam book has its own page builder and returns before the sample words are
    // consulted.
    if (wordbookArg(request.call, "bookId") == FrequencyHeatmapStandIn::kExamBookId)
        return wordbookData(FrequencyHeatmapStandIn::examPage(
            wordbookArg(request.call, "startWordsId"),
            static_cast<std::size_t>(std::max<qint64>(1, wordbookArg(request.call, "pageSize", 20)))));
    const auto words = sourceWords(request);
    const qint64 cursor = wordbookArg(request.call, "startWordsId");
    const auto pageSize = static_cast<std::size_t>(std::max<qint64>(1, wordbookArg(request.call, "pageSize", 20)));
    auto from = words.begin();
    // The page starts one past the cursor word: with ids 5, 6, 7 and cursor 6 it starts at 7. An
    // unknown cursor leaves the iterator at the end, which must not be advanced, and gives an
    // empty page.
    if (cursor != 0) {
        from = std::find_if(words.begin(), words.end(), [cursor](const SampleWord *word) { return word->bookWordId == cursor; });
        from = from == words.end() ? from : from + 1;
    }
    Json page = Json::array();
    for (auto it = from; it != words.end() && page.size() < pageSize; ++it) {
        const Json word = wordJson(request.state, **it);
        // autoId carries bookWordId, the value startWordsId is matched against, so the last autoId
        // of a page is the cursor for the next.
        page.push_back(Json{{"autoId", (*it)->bookWordId},
                            {"collectStatus", word["collectStatus"]},
                            {"enLetterSplitDataList", word["enLetterSplitDataList"]},
                            {"examFreqColor", word["examFreqColor"]},
                            {"masterStatus", word["masterStatus"]},
                            {"totalExamFreq", word["totalExamFreq"]},
                            {"wordName", word["wordName"]},
                            {"wordSymbolEn", word["wordSymbolEn"]},
                            {"wordTranslateList", word["wordTranslateList"]},
                            {"wordVoiceEn", word["wordVoiceEn"]},
                            {"wordsBasicId", word["wordsBasicId"]}});
    }
    return wordbookData(Json{{"bookWordExamListDtoList", std::move(page)}, {"wordsTotal", words.size()}});
}

// Answers the unit's words in one bare array, without filter, paging or total.
AccountAnswer WordbookStandIn::courseWords(const Request &request)
{
    return wordbookData(wordList(request.state, data_->wordsOfCourse(wordbookArg(request.call, "courseId"))));
}

} // namespace movra::tools
