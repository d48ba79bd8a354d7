/*
 * Keeps a list of books per token and answers the calls that show, delete and move them.
 * libraryOf() fills a token's list with sample books on first use, and every method but handles()
 * and reset() reaches the list through it. Edits and new books come in from other paths through
 * observe() and addBook() and show up in the next list.
 */
#include "tools/api_stand_in/photo_library_stand_in.h"

#include "tools/api_stand_in/wordbook_call_args.h"

#include <algorithm>

namespace movra::tools {

namespace {

using platform::Json;

constexpr const char *kPhotoLibraryList = "userSelfTextBook/selectHomeBookList";
constexpr const char *kPhotoLibraryDelete = "userSelfTextBook/deleteSelfTextBook";
constexpr const char *kPhotoLibraryTop = "userSelfTextBook/topSelfTextBook";
// Not accepted by handles(): this path is answered elsewhere and only followed in observe().
constexpr const char *kPhotoLibraryEdit = "userSelfTextBook/editBookBasic";

} // namespace

bool PhotoLibraryStandIn::handles(const std::string &path)
{
    return path == kPhotoLibraryList || path == kPhotoLibraryDelete || path == kPhotoLibraryTop;
}

// try_emplace tells a new token from a known one, so a list emptied by deletions stays empty
// instead of being filled again.
PhotoLibraryStandIn::Library &PhotoLibraryStandIn::libraryOf(const std::string &token)
{
    auto [it, added] = libraries_.try_emplace(token);
    if (added) {
        it->second = {
            {kFirstBookId, "我的英语课本", "{{baseUrl}}static/image/cover_101.png", "2025-03-02 18:20 添加"},
            {kFirstBookId + 1, "三年级下册课文", "{{baseUrl}}static/image/cover_102.png", "2025-03-05 09:12 添加"},
            {kFirstBookId + 2, "Reading Club Level 1", "", "2025-03-08 20:45 添加"},
            {kFirstBookId + 3, "暑假英语阅读", "{{baseUrl}}static/image/cover_103.png", "2025-03-11 16:03 添加"},
        };
    }
    return it->second;
}

AccountAnswer PhotoLibraryStandIn::answer(const AccountCall &call)
{
    Library &library = libraryOf(call.token);
    if (call.path == kPhotoLibraryList) {
        Json list = Json::array();
        // Numbered by position at each call, so moving or deleting a book renumbers the rest.
        qint64 order = 0;
        for (const Book &book : library) {
            list.push_back(Json{{"addTime", book.addTime},
                                {"autoId", book.autoId},
                                {"bookCover", book.bookCover.empty() ? Json(nullptr) : Json(book.bookCover)},
                                {"bookDeleteFlg", 0},
                                {"bookId", book.autoId},
                                {"bookName", book.bookName},
                                {"bookShow", 1},
                                {"bookStatus", 1},
                                {"createTime", 1740910800000},
                                {"orderNum", ++order},
                                {"userId", 3001}});
        }
        return wordbookData(Json{{"canAddBook", 1}, {"userSelfTextBookList", std::move(list)}});
    }
    const qint64 bookId = wordbookArg(call, "bookId");
    const auto it = std::find_if(library.begin(), library.end(), [&](const Book &book) { return book.autoId == bookId; });
    // Checked before both changes below, which need a valid position.
    if (it == library.end())
        return wordbookFailure(400, "教材不存在");
    // The other path left is the move. It swaps the book with the one before it; the first book
    // has none, so it stays and the call still succeeds.
    if (call.path == kPhotoLibraryDelete)
        library.erase(it);
    else if (it != library.begin())
        std::iter_swap(it, it - 1);
    return wordbookData(Json(nullptr));
}

// Gives no answer of its own, so an unknown book is passed over in silence.
void PhotoLibraryStandIn::observe(const AccountCall &call)
{
    if (call.path != kPhotoLibraryEdit)
        return;
    Library &library = libraryOf(call.token);
    const qint64 bookId = wordbookArg(call, "bookId");
    for (Book &book : library) {
        if (book.autoId != bookId)
            continue;
        // A field that is missing or not a text leaves the old value, so an edit can change the
        // name or the cover alone.
        if (const auto name = call.body.find("bookName"); name != call.body.end() && name->is_string())
            book.bookName = name->get<std::string>();
        if (const auto cover = call.body.find("bookCover"); cover != call.body.end() && cover->is_string())
            book.bookCover = cover->get<std::string>();
    }
}

// libraryOf() runs first, so for a new token the book lands in front of the four samples instead
// of replacing them.
void PhotoLibraryStandIn::addBook(const std::string &token, qint64 bookId, const std::string &bookName)
{
    Library &library = libraryOf(token);
    library.insert(library.begin(), Book{bookId, bookName, "", "刚刚 添加"});
}

// Each token gets the sample books back at its next call.
void PhotoLibraryStandIn::reset()
{
    libraries_.clear();
}

} // namespace movra::tools
