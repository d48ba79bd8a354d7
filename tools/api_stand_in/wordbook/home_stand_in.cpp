// The wordbook home of WordbookStandIn: the catalogue, the textbook choice
// and its history, the home cards' counts and the clear of a book's study
// record.

#include "tools/api_stand_in/wordbook_stand_in.h"

#include "tools/api_stand_in/textbook_history_stand_in.h"
#include "tools/api_stand_in/wordbook_call_args.h"

#include <algorithm>

namespace movra::tools {

using platform::Json;

// Counts the account's mastered, planned and learned words that belong to this book. Both
// homeBookInfo and the progress form of history send this bean, so a key changed here changes
// both.
Json WordbookStandIn::progressOf(const State &state, qint64 bookId) const
{
    const std::vector<qint64> mastered(state.mastered.begin(), state.mastered.end());
    return Json{{"bookId", bookId},
                {"masterNum", data_->countInBook(mastered, bookId)},
                {"planStudyNum", data_->countInBook(state.planned, bookId)},
                {"studyNum", data_->countInBook(state.learned, bookId)}};
}

// When no book is chosen, or the chosen id is unknown to the sample data, the current book is sent
// as null and the rest of the catalogue still goes out.
AccountAnswer WordbookStandIn::catalogue(const Request &request)
{
    const SampleBook *current = data_->book(request.state.currentBookId);
    return wordbookData(data_->catalogueJson(current ? data_->bookJson(*current) : Json(nullptr)));
}

// The book is checked before any state changes, so a refused id leaves the current book and the
// history as they were.
AccountAnswer WordbookStandIn::chooseBook(const Request &request)
{
    const qint64 bookId = wordbookArg(request.call, "bookId");
    if (!data_->book(bookId))
        return wordbookFailure(400, "教材不存在");
    request.state.currentBookId = bookId;
    auto &history = request.state.history;
    // Removing the id before putting it in front keeps each book in the history once, latest
    // first: choosing 8 with a history of 3, 5, 8 gives 8, 3, 5.
    history.erase(std::remove(history.begin(), history.end(), bookId), history.end());
    history.insert(history.begin(), bookId);
    return wordbookData(nullptr);
}

// Serves two calls with one paging rule; only the shape of the entries differs, as full book beans
// or as progress counts.
AccountAnswer WordbookStandIn::history(const Request &request)
{
    const auto ids = TextbookHistoryStandIn::listed(request.state.history);
    const auto pageSize = static_cast<std::size_t>(std::max<qint64>(1, wordbookArg(request.call, "pageSize", 10)));
    // pageNo counts from 1: page 2 of 10 starts at index 10. Lower numbers mean page 1, and a page
    // past the end is empty but keeps the total.
    const auto from = static_cast<std::size_t>(std::max<qint64>(0, wordbookArg(request.call, "pageNo", 1) - 1)) * pageSize;
    const bool progress = wordbookPathEndsWith(request.call.path, "Progress");
    Json list = Json::array();
    // The book is dereferenced without a check, so each listed id must be known to the sample
    // data. chooseBook keeps to this by refusing unknown ids.
    for (std::size_t i = from; i < ids.size() && i < from + pageSize; ++i)
        list.push_back(progress ? progressOf(request.state, ids[i]) : data_->bookJson(*data_->book(ids[i])));
    return wordbookData(Json{{"list", std::move(list)}, {"total", ids.size()}});
}

// Nothing needs passing on: history itself looks at whether the path ends in Progress.
AccountAnswer WordbookStandIn::historyProgress(const Request &request)
{
    return history(request);
}

// An unknown book answers a 400 here, since progressOf does not look the book up itself.
AccountAnswer WordbookStandIn::homeBookInfo(const Request &request)
{
    const qint64 bookId = wordbookArg(request.call, "bookId");
    if (!data_->book(bookId))
        return wordbookFailure(400, "教材不存在");
    return wordbookData(progressOf(request.state, bookId));
}

AccountAnswer WordbookStandIn::unitTraining(const Request &request)
{
    const qint64 bookId = wordbookArg(request.call, "bookId");
    Json courseList = Json::array();
    for (const SampleUnit &unit : data_->units(bookId))
        courseList.push_back(Json{{"courseId", unit.courseId}, {"courseName", unit.courseName}});
    const std::size_t planned = data_->countInBook(request.state.planned, bookId);
    const std::size_t reviewed = data_->countInBook(request.state.planReviewed, bookId);
    // planReviewNum is what remains to review. The counts are unsigned, so the minimum keeps the
    // difference from wrapping: 8 planned and 3 reviewed leave 5, while 3 planned and 5 reviewed
    // leave 0.
    return wordbookData(Json{{"courseList", std::move(courseList)},
                             {"planNum", planned},
                             {"planReviewNum", planned - std::min(planned, reviewed)},
                             {"studyDay", 1}});
}

// Whether the book has sample words decides both the flag and the two titles, so a book without
// words answers 0 with an empty title list.
AccountAnswer WordbookStandIn::haveUnit(const Request &request)
{
    const qint64 bookId = wordbookArg(request.call, "bookId");
    const bool hasWords = !data_->wordsOfBook(bookId).empty();
    Json titles = Json::array();
    if (hasWords) {
        titles.push_back(Json{{"bgColor", "#E8F4FF"}, {"titleDesc", "跟着课本学单词"}, {"titleIcon",
                              "{{baseUrl}}static/image/icon_unit.png"}, {"titleName", "单元学习"}, {"titleType", 1}});
        titles.push_back(Json{{"bgColor", "#FFF3E0"}, {"titleDesc", "课文跟读与听写"}, {"titleIcon",
                              "{{baseUrl}}static/image/icon_text.png"}, {"titleName", "课文学习"}, {"titleType", 2}});
    }
    return wordbookData(Json{{"disclaimer", "本教材内容仅供学习参考，版权归原出版社所有。"},
                             {"havaUnit", hasWords ? 1 : 0},
                             {"titleDataList", std::move(titles)},
                             {"unitTitle", "课本同步"}});
}

// The request is ignored: every account gets the same section.
AccountAnswer WordbookStandIn::selfBookSection(const Request &)
{
    return wordbookData(Json{{"disclaimer", "拍照上传的课本仅自己可见。"},
                             {"iconImage", "{{baseUrl}}static/image/self_book.png"},
                             {"showSelfBook", 1},
                             {"title", "我的课本"},
                             {"titleDesc", "拍一拍，生成自己的课本"},
                             {"titleIcon", "{{baseUrl}}static/image/self_book_icon.png"},
                             {"titleName", "自建课本"}});
}

// Clears the study record only; collected and wrong marks, the history and the current book stay.
// Records are kept by word id and not by book, so a word that another book also lists loses its
// record there too.
AccountAnswer WordbookStandIn::clearRecord(const Request &request)
{
    const qint64 bookId = wordbookArg(request.call, "bookId");
    State &state = request.state;
    for (const SampleWord *word : data_->wordsOfBook(bookId)) {
        const qint64 id = word->wordsBasicId;
        // remove and erase together drop every occurrence of the id, so a list that holds it twice
        // is cleared as well.
        for (auto *ids : {&state.learned, &state.reviewed, &state.planned, &state.planReviewed})
            ids->erase(std::remove(ids->begin(), ids->end(), id), ids->end());
        state.mastered.erase(id);
    }
    return wordbookData(nullptr);
}

} // namespace movra::tools
