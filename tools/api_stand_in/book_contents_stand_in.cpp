/*
 * Answers the textbook and reading-book calls with sample content that the calls can change.
 * answer() picks the State of the call's token, making it on first use, and passes it to one
 * handler by path, so tokens do not see each other's edits. bookOf() fills in a sample book the
 * first time an id is asked for; units, pages and sentences are then searched in the books made so
 * far. addSentences() can also make a new book, and madeBook() reads its id from that answer.
 * Nothing here takes a lock, so calls on one object must not overlap.
 */
#include "tools/api_stand_in/book_contents_stand_in.h"

#include "tools/api_stand_in/wordbook_call_args.h"

#include <algorithm>

namespace movra::tools {

namespace {

using platform::Json;

// handles() looks only at this list and answer() only at its own comparisons, so a new path
// belongs in both. One that is listed here but matched by no test there gets the disclaimer.
const char *const kBookContentsPaths[] = {
    "selfTextBook/getBookUnitInfo",
    "userSelfTextBook/editBookBasic",
    "userSelfTextBook/addUserSelfTextBookUnit",
    "userSelfTextBook/delUserSelfTextBookUnitPage",
    "userSelfTextBook/topSelfTextBookUnit",
    "userSelfTextBook/topSelfTextBookPage",
    "userSelfTextBook/updateSelfTextBookUnit",
    "read-book-info/bookDetailData",
    "read-book-info/addUserReadBookshelf",
    "read-book-info/deleteUserBookshelf",
    "unit/getBookDisclaimerData",
    "selfTextBook/getBookUnitPageList",
    "selfTextBook/getBookPageSentenceList",
    "userSelfTextBook/addBookUnitPageData",
    "userSelfTextBook/getNewName",
    "userSelfTextBook/deleteSentenceByIdOrder",
    "userSelfTextBook/topSelfTextBookPageSentence",
    "userSelfTextBook/updateSelfTextBookPageSentence",
};

constexpr const char *kAddSentencesPath = "userSelfTextBook/addBookUnitPageData";

// Moves the item at index one place (type 1 up, 2 down) when it can.
template <class T>
void moveBookContentsItem(std::vector<T> &items, std::size_t index, qint64 type)
{
    // index is unsigned: at index 0, index - 1 wraps to the largest value, which the type 1 test
    // catches before it is used. At the other end, index 2 of three items gives target 3 and
    // nothing moves.
    const std::size_t target = type == 1 ? index - 1 : index + 1;
    if ((type == 1 && index == 0) || target >= items.size())
        return;
    std::swap(items[index], items[target]);
}

} // namespace

bool BookContentsStandIn::handles(const std::string &path)
{
    return std::find(std::begin(kBookContentsPaths), std::end(kBookContentsPaths), path) != std::end(kBookContentsPaths);
}

void BookContentsStandIn::reset()
{
    states_.clear();
}

AccountAnswer BookContentsStandIn::answer(const AccountCall &call)
{
    // Makes a State for a token seen for the first time. The token is not checked here, so calls
    // without one share a single State.
    State &state = states_[call.token];
    const std::string &path = call.path;
    if (path == "selfTextBook/getBookUnitInfo")
        return selfUnitInfo(state, call);
    if (path == "userSelfTextBook/editBookBasic")
        return editBasic(state, call);
    if (path == "userSelfTextBook/addUserSelfTextBookUnit")
        return addUnit(state, call);
    if (path == "userSelfTextBook/delUserSelfTextBookUnitPage")
        return removeUnitOrPage(state, call);
    if (path == "userSelfTextBook/topSelfTextBookUnit")
        return moveUnit(state, call);
    if (path == "userSelfTextBook/topSelfTextBookPage")
        return movePage(state, call);
    if (path == "userSelfTextBook/updateSelfTextBookUnit")
        return rename(state, call);
    if (path == "read-book-info/bookDetailData")
        return catalogue(state, call);
    if (path == "read-book-info/addUserReadBookshelf")
        return shelf(state, call, true);
    if (path == "read-book-info/deleteUserBookshelf")
        return shelf(state, call, false);
    if (path == "selfTextBook/getBookUnitPageList")
        return pageList(state, call);
    if (path == "selfTextBook/getBookPageSentenceList")
        return sentenceList(state, call);
    if (path == kAddSentencesPath)
        return addSentences(state, call);
    if (path == "userSelfTextBook/getNewName")
        return wordbookData(Json{{"bookName", "我的课本" + std::to_string(++state.namesGiven)}});
    // Takes the three paths that change one sentence: delete, move and update.
    // getBookPageSentenceList does not start with userSelfTextBook/, and it was matched above.
    if (path.starts_with("userSelfTextBook/") && path.find("Sentence") != std::string::npos)
        return changeSentence(state, call);
    // The disclaimer: formatting, and what the client must not show or follow.
    return wordbookData(Json{
        {"richText", "<p><b>免责声明</b></p><p>本应用中的教材内容仅用于<i>学习交流</i>，"
                     "<span style=\"color:#E8590C\">如有疑问请联系客服</span>。</p>"
                     "<ul><li>课文由用户拍照上传</li><li>外部链接 <a href=\"https://example.com/terms\">条款</a> 不会打开</li></ul>"
                     "<img src=\"https://example.com/tracker.png\"><script>alert('x')</script>"}});
}

// Returns the token's book with this id and makes a sample one when there is none, so the id
// exists afterwards. A caller that must refuse a bad id has to test it first.
BookContentsStandIn::SelfBook &BookContentsStandIn::bookOf(State &state, qint64 bookId)
{
    auto it = state.books.find(bookId);
    if (it != state.books.end())
        return it->second;
    SelfBook book;
    book.bookName = "我的英语课本";
    book.bookCover = "{{baseUrl}}static/image/cover_301.png";
    // Unit and page ids are built from the book id, so sample books do not share them: book 7 gets
    // units 71 to 73 and pages 711 to 713 and 721. pageOf(), removeUnitOrPage() and rename() rely
    // on this, as they search by such an id alone.
    const qint64 first = bookId * 10;
    // Numbers the sentences from firstKey by step: 3 and 4 give the second page the orders 3, 7
    // and 11, so an order there is not a position in the list.
    const auto sentences = [](std::vector<std::pair<const char *, const char *>> texts, qint64 firstKey, qint64 step) {
        std::vector<Sentence> made;
        for (std::size_t i = 0; i < texts.size(); ++i)
            made.push_back(Sentence{firstKey + static_cast<qint64>(i) * step, texts[i].first, texts[i].second});
        return made;
    };
    book.units = {
        Unit{first + 1, "Unit 1 Hello",
             {Page{first * 10 + 11, "p1",
                   sentences({{"Hello, I'm Lily.", "你好，我是莉莉。"},
                              {"Nice to meet you.", "很高兴见到你。"},
                              {"What's your name?", "你叫什么名字？"},
                              {"My name is Tom.", "我叫汤姆。"},
                              {"Goodbye!", "再见！"}},
                             0, 1)},
              // Keys the server did not number 0..n-1.
              Page{first * 10 + 12, "p2",
                   sentences({{"This is my school.", "这是我的学校。"},
                              {"It is big and nice.", "它又大又漂亮。"},
                              {"I like my teacher.", "我喜欢我的老师。"}},
                             3, 4)},
              Page{first * 10 + 13, "p3", {}}}},
        Unit{first + 2, "Unit 2 School",
             {Page{first * 10 + 21, "p1", sentences({{"Open your book.", "打开你的书。"}}, 0, 1)}}},
        Unit{first + 3, "Unit 3 Family", {}},
    };
    return state.books.emplace(bookId, std::move(book)).first->second;
}

Json BookContentsStandIn::ownSentences(const std::string &token, qint64 pageId)
{
    // Only books already made are searched: a page of a book this token has not opened yet gives
    // the empty array, as an unknown page does.
    const Page *page = pageOf(states_[token], pageId);
    return page ? sentencesJson(*page) : Json::array();
}

AccountAnswer BookContentsStandIn::selfUnitInfo(State &state, const AccountCall &call)
{
    const qint64 bookId = wordbookArg(call, "bookId");
    if (bookId <= 0)
        return wordbookFailure(400, "教材不存在");
    const SelfBook &book = bookOf(state, bookId);
    Json units = Json::array();
    for (const Unit &unit : book.units) {
        Json pages = Json::array();
        for (const Page &page : unit.pages)
            pages.push_back(Json{{"pageId", page.pageId}, {"pageName", page.pageName}});
        units.push_back(Json{{"bookPageDtoList", std::move(pages)}, {"unitId", unit.unitId}, {"unitName", unit.unitName}});
    }
    // Name, cover, units and the unit count come from the stored book and follow its edits; the
    // other fields are fixed. A fresh sample book gives 共3单元.
    return wordbookData(Json{{"addTime", "2025-03-02 18:20:00"},
                             {"bookCover", book.bookCover},
                             {"bookName", book.bookName},
                             {"bookShowNumShow", "共" + std::to_string(book.units.size()) + "单元"},
                             {"bookVersionName", "自建课本"},
                             {"bottomText", "拍照上传的课文仅自己可见"},
                             {"collectStatus", 0},
                             {"readKindType", 2},
                             {"unitList", std::move(units)},
                             {"uploadDesc", "拍照上传 · 2025-03-02"},
                             {"uploadUser", "林小明"}});
}

AccountAnswer BookContentsStandIn::editBasic(State &state, const AccountCall &call)
{
    SelfBook &book = bookOf(state, wordbookArg(call, "bookId"));
    const std::string name = wordbookText(call, "bookName");
    if (name.empty())
        return wordbookFailure(400, "书名不能为空");
    book.bookName = name;
    if (const std::string cover = wordbookText(call, "bookCover"); !cover.empty())
        book.bookCover = cover;
    return wordbookData(nullptr);
}

AccountAnswer BookContentsStandIn::addUnit(State &state, const AccountCall &call)
{
    SelfBook &book = bookOf(state, wordbookArg(call, "bookId"));
    const std::string name = wordbookText(call, "unitName");
    if (name.empty())
        return wordbookFailure(400, "单元名称不能为空");
    // The new unit goes to the end without pages. Its id comes from the token's lastId, the
    // counter that also numbers new pages and books.
    book.units.push_back(Unit{++state.lastId, name, {}});
    return wordbookData(nullptr);
}

AccountAnswer BookContentsStandIn::removeUnitOrPage(State &state, const AccountCall &call)
{
    const qint64 id = wordbookArg(call, "autoId");
    const qint64 type = wordbookArg(call, "type");
    // No book id is read, so all books made so far are searched. Type 1 removes a unit with its
    // pages; another type takes the id as a page's. Both return right after erase(), which makes
    // iterators into that vector invalid.
    for (auto &[bookId, book] : state.books) {
        auto &units = book.units;
        if (type == 1) {
            const auto unit = std::find_if(units.begin(), units.end(), [id](const Unit &u) { return u.unitId == id; });
            if (unit != units.end()) {
                units.erase(unit);
                return wordbookData(nullptr);
            }
            continue;
        }
        for (Unit &unit : units) {
            const auto page = std::find_if(unit.pages.begin(), unit.pages.end(),
                                           [id](const Page &p) { return p.pageId == id; });
            if (page != unit.pages.end()) {
                unit.pages.erase(page);
                return wordbookData(nullptr);
            }
        }
    }
    return wordbookFailure(400, "内容不存在");
}

AccountAnswer BookContentsStandIn::moveUnit(State &state, const AccountCall &call)
{
    SelfBook &book = bookOf(state, wordbookArg(call, "bookId"));
    const qint64 unitId = wordbookArg(call, "unitId");
    const auto unit =
        std::find_if(book.units.begin(), book.units.end(), [unitId](const Unit &u) { return u.unitId == unitId; });
    if (unit == book.units.end())
        return wordbookFailure(400, "单元不存在");
    // A unit that is already at the end it should move towards stays there, and the answer is
    // still a success.
    moveBookContentsItem(book.units, static_cast<std::size_t>(unit - book.units.begin()), wordbookArg(call, "type"));
    return wordbookData(nullptr);
}

AccountAnswer BookContentsStandIn::movePage(State &state, const AccountCall &call)
{
    const qint64 unitId = wordbookArg(call, "unitId");
    const qint64 pageId = wordbookArg(call, "pageId");
    for (auto &[bookId, book] : state.books) {
        for (Unit &unit : book.units) {
            if (unit.unitId != unitId)
                continue;
            const auto page = std::find_if(unit.pages.begin(), unit.pages.end(),
                                           [pageId](const Page &p) { return p.pageId == pageId; });
            // The page must lie in the named unit. break leaves only this book's units; the search
            // goes on in the next book and ends in the failure below when none has both.
            if (page == unit.pages.end())
                break;
            moveBookContentsItem(unit.pages, static_cast<std::size_t>(page - unit.pages.begin()),
                                 wordbookArg(call, "type"));
            return wordbookData(nullptr);
        }
    }
    return wordbookFailure(400, "页面不存在");
}

AccountAnswer BookContentsStandIn::rename(State &state, const AccountCall &call)
{
    const qint64 id = wordbookArg(call, "autoId");
    const qint64 type = wordbookArg(call, "type");
    const std::string name = wordbookText(call, "name");
    if (name.empty())
        return wordbookFailure(400, "名称不能为空");
    // Type and id must both fit: a unit id sent with type 2 is looked for among the pages only,
    // and a type other than 1 or 2 ends in the failure below.
    for (auto &[bookId, book] : state.books) {
        for (Unit &unit : book.units) {
            if (type == 1 && unit.unitId == id) {
                unit.unitName = name;
                return wordbookData(nullptr);
            }
            for (Page &page : unit.pages) {
                if (type == 2 && page.pageId == id) {
                    page.pageName = name;
                    return wordbookData(nullptr);
                }
            }
        }
    }
    return wordbookFailure(400, "内容不存在");
}

AccountAnswer BookContentsStandIn::catalogue(State &state, const AccountCall &call)
{
    const qint64 bookId = wordbookArg(call, "bookId");
    const qint64 page = wordbookArg(call, "pageNumber", 1);
    if (bookId <= 0 || page < 1 || page > kCataloguePages)
        return wordbookFailure(400, "书籍不存在");
    Json chapters = Json::array();
    for (int i = 0; i < kChaptersPerPage; ++i) {
        // Chapter numbers run on over the pages: page 2 starts at kChaptersPerPage + 1.
        const qint64 number = (page - 1) * kChaptersPerPage + i + 1;
        // The id joins book and chapter: chapter 4 of book 201 is 201004. duration and durationStr
        // tell the same time, 187 and 03:07 for chapter 7. The pictures repeat from cover_101 to
        // cover_108: chapter 4 gets 105, chapter 8 gets 101.
        Json chapter{{"catalogueId", bookId * 1000 + number},
                     {"catalogueName", "Chapter " + std::to_string(number) + " The Fox and the Little Star"},
                     {"clickNum", 1200 + number},
                     {"duration", 180 + number},
                     {"durationStr", "03:" + std::string(number < 10 ? "0" : "") + std::to_string(number % 60)},
                     {"wordNum", 90 + number}};
        // Every third chapter has no picture of its own: the book's cover stands in.
        if (number % 3 != 0)
            chapter["mediaImage"] = "{{baseUrl}}static/image/cover_" + std::to_string(101 + number % 8) + ".png";
        chapters.push_back(std::move(chapter));
    }
    // Only a shelf entry of readKindType 2 counts; the same id shelved under 1 leaves
    // collectStatus at 0.
    const bool shelved = state.shelf.contains({2, bookId});
    return wordbookData(Json{{"bookDesc", "一只小狐狸和夜空里的小星星成了朋友。每一章讲一个关于勇气和分享的小故事，适合三到五年级阅读。"},
                             {"bookId", bookId},
                             {"bookName", "The Fox and the Little Star"},
                             {"bookUrl", "{{baseUrl}}static/image/cover_201.png"},
                             {"bottomText", ""},
                             {"catalogueDtoList", std::move(chapters)},
                             {"chapterNum", kCataloguePages * kChaptersPerPage},
                             {"clickNum", 86000},
                             {"collectStatus", shelved ? 1 : 0},
                             {"haveNextPage", page < kCataloguePages ? 1 : 0},
                             {"pageNumber", page},
                             {"readKindType", 2},
                             {"startNum", "4.8"},
                             {"title", "The Fox and the Little Star"},
                             {"wordNum", 1500}});
}

const std::set<std::pair<qint64, qint64>> &BookContentsStandIn::shelfOf(const std::string &token)
{
    // The reference points into states_, so it must not be kept across reset().
    return states_[token].shelf;
}

AccountAnswer BookContentsStandIn::shelf(State &state, const AccountCall &call, bool add)
{
    // An entry is the pair of kind and id, so the same id can be shelved once for each kind.
    // Adding a held entry or removing a missing one changes nothing and still succeeds.
    const std::pair<qint64, qint64> entry{wordbookArg(call, "readKindType"), wordbookArg(call, "textBookId")};
    if (entry.first != 1 && entry.first != 2)
        return wordbookFailure(400, "类型错误");
    if (add)
        state.shelf.insert(entry);
    else
        state.shelf.erase(entry);
    return wordbookData(nullptr);
}

BookContentsStandIn::Page *BookContentsStandIn::pageOf(State &state, qint64 pageId)
{
    // Walks the token's books made so far, whichever book the call names. The pointer goes into
    // unit.pages and must not be used after pages or units are added or removed.
    for (auto &[bookId, book] : state.books) {
        for (Unit &unit : book.units) {
            for (Page &page : unit.pages) {
                if (page.pageId == pageId)
                    return &page;
            }
        }
    }
    return nullptr;
}

AccountAnswer BookContentsStandIn::pageList(State &state, const AccountCall &call)
{
    const qint64 bookId = wordbookArg(call, "bookId");
    const qint64 unitId = wordbookArg(call, "unitId");
    if (bookId <= 0)
        return wordbookFailure(400, "教材不存在");
    // A unit without pages, such as Unit 3 Family, gives an empty array; an unknown unit is a
    // failure.
    for (const Unit &unit : bookOf(state, bookId).units) {
        if (unit.unitId != unitId)
            continue;
        Json pages = Json::array();
        for (const Page &page : unit.pages)
            pages.push_back(Json{{"pageId", page.pageId}, {"pageName", page.pageName}});
        return wordbookData(std::move(pages));
    }
    return wordbookFailure(400, "单元不存在");
}

AccountAnswer BookContentsStandIn::sentenceList(State &state, const AccountCall &call)
{
    // bookOf() is called for its effect: it makes the sample book, so page 711 of book 7 is found
    // even when this is the first call for that book. Without a bookId just the books already made
    // are searched.
    if (const qint64 bookId = wordbookArg(call, "bookId"); bookId > 0)
        bookOf(state, bookId);
    const Page *page = pageOf(state, wordbookArg(call, "pageId"));
    if (!page)
        return wordbookFailure(400, "页面不存在");
    return wordbookData(sentencesJson(*page));
}

Json BookContentsStandIn::sentencesJson(const Page &page)
{
    Json list = Json::array();
    for (const Sentence &sentence : page.sentences)
        list.push_back(Json{{"nameCn", sentence.nameCn}, {"nameEn", sentence.nameEn}, {"showOrder", sentence.showOrder}});
    return list;
}

AccountAnswer BookContentsStandIn::addSentences(State &state, const AccountCall &call)
{
    const std::string unitName = wordbookText(call, "unitName");
    const std::string pageName = wordbookText(call, "pageName");
    const std::string text = wordbookText(call, "sentenceName");
    if (unitName.empty() || pageName.empty())
        return wordbookFailure(400, "单元或页码不能为空");
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Cuts the text at line breaks; min() turns the npos of the last line into the text's end. For
    // A, an empty line and B (size 4) the cuts are 0 to 1, an empty one at 2 that is dropped, and
    // 3 to 4; start is then 5 and the loop ends. Kept lines are not trimmed.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (std::string line = text.substr(start, end - start); line.find_first_not_of(" \t\r") != std::string::npos)
            lines.push_back(std::move(line));
        start = end + 1;
    }
    // This test and the one on bookId come before anything is made, so a refused call leaves the
    // books as they were.
    if (lines.empty())
        return wordbookFailure(400, "请导入句子");
    qint64 bookId = 0;
    if (const std::string id = wordbookText(call, "bookId"); !id.empty()) {
        // stoll() throws when the text does not start with a number or is out of range; both
        // become the 400 below.
        try {
            bookId = std::stoll(id);
        } catch (const std::exception &) {
            return wordbookFailure(400, "教材不存在");
        }
    }
    // The new book is stored without units before bookOf() runs, as bookOf() would otherwise fill
    // it with the sample units. That is what happens for a positive id the token has not used yet.
    if (bookId <= 0) {
        bookId = ++state.lastId;
        SelfBook book;
        book.bookName = wordbookText(call, "bookName");
        state.books.emplace(bookId, std::move(book));
    }
    SelfBook &book = bookOf(state, bookId);
    // Unit and page are matched by name and the first match is taken, so sending the same names
    // again appends to the same page.
    auto unit = std::find_if(book.units.begin(), book.units.end(), [&](const Unit &u) { return u.unitName == unitName; });
    if (unit == book.units.end()) {
        book.units.push_back(Unit{++state.lastId, unitName, {}});
        // push_back() may move the vector's items, which makes the old iterator invalid, so it is
        // taken anew; the same holds for page below.
        unit = book.units.end() - 1;
    }
    auto page = std::find_if(unit->pages.begin(), unit->pages.end(), [&](const Page &p) { return p.pageName == pageName; });
    if (page == unit->pages.end()) {
        unit->pages.push_back(Page{++state.lastId, pageName, {}});
        page = unit->pages.end() - 1;
    }
    // New orders go on after the highest one, not after the count: 3, 7 and 11 lead to 12, where
    // the count would give 3 again. An empty page starts at 0.
    qint64 next = 0;
    for (const Sentence &sentence : page->sentences)
        next = std::max(next, sentence.showOrder + 1);
    for (std::string &line : lines)
        page->sentences.push_back(Sentence{next++, std::move(line), ""});
    // Both indexes are positions from 0: a new page p4 in Unit 1 Hello of a fresh sample book
    // gives unitIndex 0 and pageIndex 3.
    return wordbookData(Json{{"bookId", bookId},
                             {"pageId", page->pageId},
                             {"pageIndex", page - unit->pages.begin()},
                             {"successMessage", "添加成功"},
                             {"unitId", unit->unitId},
                             {"unitIndex", unit - book.units.begin()}});
}

AccountAnswer BookContentsStandIn::changeSentence(State &state, const AccountCall &call)
{
    Page *page = pageOf(state, wordbookArg(call, "pageId"));
    if (!page)
        return wordbookFailure(400, "页面不存在");
    auto &sentences = page->sentences;
    // For a move this is a position in the list; for delete and update it is the sentence's own
    // showOrder.
    const qint64 order = wordbookArg(call, "showOrder", -1);
    if (call.path == "userSelfTextBook/topSelfTextBookPageSentence") {
        // By position in the list.
        if (order < 0 || order >= static_cast<qint64>(sentences.size()))
            return wordbookFailure(400, "句子不存在");
        const qint64 type = wordbookArg(call, "type");
        const qint64 target = type == 1 ? order - 1 : order + 1;
        // Whole sentences are swapped, orders included: moving position 1 of 3, 7, 11 up gives 7,
        // 3, 11. The signed type lets target be -1 at the top, where nothing moves and the answer
        // is still a success.
        if ((type == 1 || type == 2) && target >= 0 && target < static_cast<qint64>(sentences.size()))
            std::swap(sentences[static_cast<std::size_t>(order)], sentences[static_cast<std::size_t>(target)]);
        return wordbookData(nullptr);
    }
    const auto sentence =
        std::find_if(sentences.begin(), sentences.end(), [order](const Sentence &s) { return s.showOrder == order; });
    if (sentence == sentences.end())
        return wordbookFailure(400, "句子不存在");
    if (call.path == "userSelfTextBook/deleteSentenceByIdOrder") {
        // The other sentences keep their orders: deleting 7 from 3, 7, 11 leaves 3 and 11.
        sentences.erase(sentence);
    } else {
        sentence->nameCn = wordbookText(call, "nameCn");
        sentence->nameEn = wordbookText(call, "nameEn");
    }
    return wordbookData(nullptr);
}

std::optional<std::pair<qint64, std::string>> BookContentsStandIn::madeBook(const AccountCall &call,
                                                                          const AccountAnswer &answer) const
{
    // Reports a book only when the adding call succeeded and carried no bookId text. is_object()
    // is tested before value(), which needs an object. The name returned is the one in the call,
    // so call and answer must belong together.
    if (call.path != kAddSentencesPath || answer.code != 200 || !wordbookText(call, "bookId").empty()
        || !answer.data.is_object())
        return std::nullopt;
    return std::make_pair(answer.data.value("bookId", qint64{0}), wordbookText(call, "bookName"));
}

} // namespace movra::tools
