// The marks of WordbookStandIn: collect, master and wrong marks, the saved
// lists paged by their cursors and their batch deletion.

#include "tools/api_stand_in/wordbook_stand_in.h"

#include "tools/api_stand_in/wordbook_call_args.h"

#include <algorithm>

namespace movra::tools {

using platform::Json;

namespace {

// Fixed for both saved lists; savedPage takes no page size from the call.
constexpr std::size_t kSavedPageSize = 10;

} // namespace

// One handler for several mark calls, told apart by the path. The word is checked first, which
// keeps unknown ids out of the collected and mastered marks.
AccountAnswer WordbookStandIn::mark(const Request &request)
{
    const qint64 id = wordbookArg(request.call, "wordsBasicId");
    if (!data_->word(id))
        return wordbookFailure(400, "单词不存在");
    State &state = request.state;
    const std::string &path = request.call.path;
    const auto unmark = [id](std::vector<Marked> &marks) {
        std::erase_if(marks, [id](const Marked &mark) { return mark.wordsBasicId == id; });
    };
    if (path == "userCollectWordV2/addCollectWord") {
        // Collecting a word again moves it to the end under a new entry id: with lastEntryId 7 and
        // word 42 saved as entry 3, entry 3 goes and entry 8 is added. The list thus stays in
        // rising entry order, which the cursor in savedPage needs.
        unmark(state.collected);
        state.collected.push_back({++state.lastEntryId, id});
    } else if (path == "userCollectWordV2/cancelCollectWord") {
        unmark(state.collected);
    } else if (path == "bookV2/masterWordBasic") {
        state.mastered.insert(id);
    } else if (path == "bookV2/cancelMasterWordBasic") {
        state.mastered.erase(id);
    } else {
        // Any path not named above ends here and removes the word's wrong mark.
        unmark(state.wrong);
    }
    return wordbookData(nullptr);
}

// Cuts one page for the collected or the wrong list. The cursor is the entry id of the last mark
// already received, not a word id.
WordbookStandIn::SavedPage WordbookStandIn::savedPage(const State &state, const std::vector<Marked> &marks,
                                                     qint64 cursor, qint64 wordsType, const char *idKey,
                                                     bool idFirst) const
{
    // wordsType 4 keeps the words not yet mastered and 3 the mastered ones; any other value keeps
    // them all.
    const auto matches = [&state, wordsType](const Marked &mark) {
        const bool mastered = state.mastered.contains(mark.wordsBasicId);
        return wordsType == 4 ? !mastered : wordsType == 3 ? mastered : true;
    };
    SavedPage page;
    // Counted over the whole list before the cursor applies, so the total is the same on every
    // page while the marks stand.
    page.total = static_cast<qint64>(std::count_if(marks.begin(), marks.end(), matches));
    for (const Marked &mark : marks) {
        if (mark.entryId <= cursor || !matches(mark))
            continue;
        // The page is closed only when an eleventh match turns up. With exactly ten left, more is
        // not set and the client makes no further call for an empty page.
        if (page.entries.size() == kSavedPageSize) {
            page.more = true;
            break;
        }
        const Json word = wordJson(state, *data_->word(mark.wordsBasicId));
        // idFirst decides whether the id key is put in before or after the word's own keys; the
        // content is the same.
        Json entry = idFirst ? Json{{idKey, mark.entryId}} : Json::object();
        for (const char *key : {"enLetterSplitDataList", "masterStatus", "wordName", "wordSymbolEn",
                                "wordTranslateList", "wordVoiceEn", "wordsBasicId"})
            entry[key] = word[key];
        if (!idFirst)
            entry[idKey] = mark.entryId;
        page.entries.push_back(std::move(entry));
        // Set only for entries that were added, so the next page starts right after the last one
        // sent and not after the match that closed this page.
        page.last = mark.entryId;
    }
    return page;
}

AccountAnswer WordbookStandIn::collectedPage(const Request &request)
{
    const auto &marks = request.state.collected;
    SavedPage page = savedPage(request.state, marks, wordbookArg(request.call, "lastCollectId"),
                               wordbookArg(request.call, "wordsType"), "collectId", true);
    return wordbookData(Json{{"collectWordBeans", std::move(page.entries)},
                             {"haveNextPage", page.more ? 1 : 0},
                             {"lastCollectId", page.last},
                             {"totalSize", page.total}});
}

AccountAnswer WordbookStandIn::wrongPage(const Request &request)
{
    const auto &marks = request.state.wrong;
    SavedPage page = savedPage(request.state, marks, wordbookArg(request.call, "lastWrongId"),
                               wordbookArg(request.call, "wordsType"), "wrongId", false);
    return wordbookData(Json{{"haveNextPage", page.more ? 1 : 0},
                             {"lastWrongId", page.last},
                             {"totalSize", page.total},
                             {"wrongWordBeans", std::move(page.entries)}});
}

// type 1 works on the collected marks and type 2 on the wrong marks; anything else is refused
// before a list is touched.
AccountAnswer WordbookStandIn::batchDeletion(const Request &request)
{
    const qint64 type = wordbookArg(request.call, "type");
    if (type != 1 && type != 2)
        return wordbookFailure(400, "参数错误");
    auto &marks = type == 1 ? request.state.collected : request.state.wrong;
    // With isAllCheck 1 the list is emptied without reading idList, so marks on pages the client
    // has not loaded go too.
    if (wordbookArg(request.call, "isAllCheck") == 1) {
        marks.clear();
    } else {
        const auto ids = wordbookIds(request.call, "idList");
        // The ids are word ids, not the collectId or wrongId of the pages. Ids without a mark are
        // passed over, and an empty idList deletes nothing.
        std::erase_if(marks, [&ids](const Marked &mark) {
            return std::find(ids.begin(), ids.end(), mark.wordsBasicId) != ids.end();
        });
    }
    return wordbookData(nullptr);
}

} // namespace movra::tools
