/*
 * Answers the custom wordbook calls from shelves kept in memory, one per token. A table maps each
 * path to a member function; answer() picks it and hands it a Request with the sample data, the
 * call, the token's shelf and the saved counts. The handlers find their book and unit by the ids
 * in the call, change the shelf in place and reply with data or a failure. Book and unit ids all
 * come from the counter lastId_, so no two are alike, even between accounts. The lookups return
 * pointers into vectors, which hold only until that vector grows or shrinks.
 */
#include "tools/api_stand_in/custom_wordbook_stand_in.h"

#include "tools/api_stand_in/wordbook_call_args.h"

#include <algorithm>

namespace movra::tools {

using platform::Json;

namespace {

// Moves the element at `index` one place: moveType 1 up, 2 down.
template<typename T>
void moveCustomEntry(std::vector<T> &entries, std::size_t index, qint64 moveType)
{
    // An entry already at the end it would move towards stays where it is, as it does for any
    // other moveType, and the callers still answer success. Writing index + 1 < size() rather than
    // index < size() - 1 avoids an unsigned wrap on an empty vector.
    if (moveType == 1 && index > 0)
        std::swap(entries[index], entries[index - 1]);
    else if (moveType == 2 && index + 1 < entries.size())
        std::swap(entries[index], entries[index + 1]);
}

// Splits typed text into trimmed lines and drops the blank ones: "cat\n\n dog \r\n" gives "cat"
// and "dog". Spaces inside a line stay, so a phrase remains one entry.
std::vector<std::string> customTypedLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::string line;
    // The added newline flushes the last line, which would otherwise be lost when the text does
    // not end in one.
    for (const char c : text + "\n") {
        if (c != '\n') {
            line += c;
            continue;
        }
        // Finding a first visible character also guarantees that find_last_not_of finds one, so
        // the length below cannot go wrong. The "\r" covers Windows line ends.
        const auto first = line.find_first_not_of(" \t\r");
        if (first != std::string::npos)
            lines.push_back(line.substr(first, line.find_last_not_of(" \t\r") - first + 1));
        line.clear();
    }
    return lines;
}

} // namespace

// Both handles() and answer() read this table, so a path entered here is recognised and dispatched
// at once. The two list paths share one handler.
const std::map<std::string, CustomWordbookStandIn::Handler> &CustomWordbookStandIn::handlers()
{
    static const std::map<std::string, Handler> table{
        {"userSelfBook/addSelfBook", &CustomWordbookStandIn::addBook},
        {"userSelfBook/updateSelfBook", &CustomWordbookStandIn::renameBook},
        {"userSelfBookV2/editSelfBookBasic", &CustomWordbookStandIn::editBook},
        {"userSelfBookV2/deleteUserSelfBookById", &CustomWordbookStandIn::deleteBook},
        {"userSelfBook/topUserSelfWordsBook", &CustomWordbookStandIn::pinBook},
        {"userSelfBookV2/selfBookList", &CustomWordbookStandIn::overview},
        {"userSelfBook/selfWordBookData", &CustomWordbookStandIn::overview},
        {"userSelfBookV2/getSelfBookUnitList", &CustomWordbookStandIn::units},
        {"userSelfBookV2/getSelfBookWords", &CustomWordbookStandIn::wordPage},
        {"userSelfBookV2/addSelfBookUnit", &CustomWordbookStandIn::addUnit},
        {"userSelfBookV2/editSelfBookUnit", &CustomWordbookStandIn::renameUnit},
        {"userSelfBookV2/deleteUserSelfBookUnitById", &CustomWordbookStandIn::deleteUnit},
        {"userSelfBookV2/userSelfBookUnitMove", &CustomWordbookStandIn::moveUnit},
        {"userSelfBookV2/userSelfBookUnitWordsMove", &CustomWordbookStandIn::moveWord},
        {"userSelfBookV2/removeSelfBookWords", &CustomWordbookStandIn::removeWord},
        {"userSelfBookV2/userSelfWordBatchDeletion", &CustomWordbookStandIn::removeWords},
        {"userSelfBookV2/addSelfBookWords", &CustomWordbookStandIn::addWords},
        {"userSelfBookV2/addSelfBookUnitAndWords", &CustomWordbookStandIn::addUnitAndWords},
    };
    return table;
}

bool CustomWordbookStandIn::handles(const std::string &path)
{
    return handlers().contains(path);
}

// An unknown path fails before shelfOf() runs, so it does not seed a shelf for the token.
AccountAnswer CustomWordbookStandIn::answer(const WordbookSampleData &data, const AccountCall &call,
                                            SavedCounts counts)
{
    const auto handler = handlers().find(call.path);
    if (handler == handlers().end())
        return wordbookFailure(404, "接口不存在");
    return (this->*handler->second)(Request{data, call, shelfOf(data, call.token), counts});
}

// Returns the token's shelf and seeds it on the token's first call. The reference stays valid when
// other tokens are added, since a std::map does not move its elements, but reset() ends it.
CustomWordbookStandIn::Shelf &CustomWordbookStandIn::shelfOf(const WordbookSampleData &data, const std::string &token)
{
    auto [it, added] = shelves_.try_emplace(token);
    if (!added)
        return it->second;
    // Each account starts with a book of four units (60 words, 5, none, 40) and an empty book.
    std::vector<qint64> ids;
    // Collects the first 105 distinct ids, the sum of 60, 5 and 40. Repeated ids are skipped, so
    // the seeded units share no word.
    for (const SampleWord &word : data.words()) {
        if (ids.size() == 105)
            break;
        if (std::find(ids.begin(), ids.end(), word.wordsBasicId) == ids.end())
            ids.push_back(word.wordsBasicId);
    }
    // Clamps a position to the ids there are, so a short sample gives short units rather than a
    // range past the end. With 62 ids, Unit 1 gets 60, Unit 2 gets 2 and Unit 4 none.
    const auto at = [&ids](std::ptrdiff_t count) {
        return ids.begin() + std::min<std::ptrdiff_t>(count, static_cast<std::ptrdiff_t>(ids.size()));
    };
    // Ids are taken in the order of these lines: the first shelf of a new object has book 70001
    // with units 70002 to 70005, then the empty book 70006.
    Book book{++lastId_, "我的单词本", "{{baseUrl}}static/image/cover_101.png", "2025-03-01", {}};
    book.units.push_back(Unit{++lastId_, "Unit 1", std::vector<qint64>(ids.begin(), at(60))});
    book.units.push_back(Unit{++lastId_, "Unit 2", std::vector<qint64>(at(60), at(65))});
    book.units.push_back(Unit{++lastId_, "Unit 3", {}});
    book.units.push_back(Unit{++lastId_, "Unit 4", std::vector<qint64>(at(65), ids.end())});
    it->second.push_back(std::move(book));
    it->second.push_back(Book{++lastId_, "空词本", "{{baseUrl}}static/image/cover_102.png", "2025-03-02", {}});
    return it->second;
}

// Looks only at shelves that exist and seeds none, so a token that has made no custom wordbook
// call yet gets nullopt. A unit without words gives an empty vector instead; callers can tell the
// two apart.
std::optional<std::vector<qint64>> CustomWordbookStandIn::unitWordIds(const std::string &token, qint64 unitId) const
{
    const auto shelf = shelves_.find(token);
    if (shelf == shelves_.end())
        return std::nullopt;
    for (const Book &book : shelf->second) {
        for (const Unit &unit : book.units) {
            if (unit.unitId == unitId)
                return unit.words;
        }
    }
    return std::nullopt;
}

// Each token is seeded afresh on its next call. The counter lastId_ runs on, so the new books and
// units get new ids and those from before the reset match nothing.
void CustomWordbookStandIn::reset()
{
    shelves_.clear();
}

// Searches the caller's own shelf alone, so the id of another account's book gives null, just like
// an unknown one.
CustomWordbookStandIn::Book *CustomWordbookStandIn::bookOf(const Request &request, const char *key)
{
    const qint64 bookId = wordbookArg(request.call, key);
    const auto it = std::find_if(request.shelf.begin(), request.shelf.end(),
                                 [bookId](const Book &book) { return book.bookId == bookId; });
    return it == request.shelf.end() ? nullptr : &*it;
}

// The unit has to be in the named book: a valid unitId sent with the id of another book gives
// null.
CustomWordbookStandIn::Unit *CustomWordbookStandIn::unitOfCall(const Request &request, const char *bookKey)
{
    Book *book = bookOf(request, bookKey);
    return book ? unitOf(*book, wordbookArg(request.call, "unitId")) : nullptr;
}

CustomWordbookStandIn::Unit *CustomWordbookStandIn::unitOf(Book &book, qint64 unitId)
{
    const auto it = std::find_if(book.units.begin(), book.units.end(),
                                 [unitId](const Unit &unit) { return unit.unitId == unitId; });
    return it == book.units.end() ? nullptr : &*it;
}

// The new book goes to the end of the shelf without units. The answer does not carry its id, so a
// caller learns it from the book list.
AccountAnswer CustomWordbookStandIn::addBook(const Request &request)
{
    const std::string name = wordbookText(request.call, "bookName");
    if (name.empty())
        return wordbookFailure(400, "请输入单词本名称");
    request.shelf.push_back(Book{++lastId_, name, "{{baseUrl}}static/image/red.png", "2025-03-07", {}});
    return wordbookData(nullptr);
}

AccountAnswer CustomWordbookStandIn::renameBook(const Request &request)
{
    Book *book = bookOf(request);
    if (!book)
        return wordbookFailure(400, "单词本不存在");
    book->name = wordbookText(request.call, "bookName");
    return wordbookData(nullptr);
}

AccountAnswer CustomWordbookStandIn::editBook(const Request &request)
{
    Book *book = bookOf(request);
    if (!book)
        return wordbookFailure(400, "单词本不存在");
    // Each field changes only if the body has its key, so a call can set the cover and leave the
    // name alone.
    if (request.call.body.contains("bookName"))
        book->name = wordbookText(request.call, "bookName");
    if (request.call.body.contains("bookCover"))
        book->cover = wordbookText(request.call, "bookCover");
    return wordbookData(nullptr);
}

AccountAnswer CustomWordbookStandIn::deleteBook(const Request &request)
{
    const Book *book = bookOf(request);
    if (!book)
        return wordbookFailure(400, "单词本不存在");
    // Subtracting data() turns the pointer into an index for the iterator. After the erase, book
    // must not be used any more.
    request.shelf.erase(request.shelf.begin() + (book - request.shelf.data()));
    return wordbookData(nullptr);
}

AccountAnswer CustomWordbookStandIn::pinBook(const Request &request)
{
    Book *book = bookOf(request);
    if (!book)
        return wordbookFailure(400, "单词本不存在");
    // Brings the book to the front and keeps the order of the rest: pinning C in A, B, C rotates
    // the range to C, A, B. Pinning the first book changes nothing.
    std::rotate(request.shelf.begin(), request.shelf.begin() + (book - request.shelf.data()),
                request.shelf.begin() + (book - request.shelf.data()) + 1);
    return wordbookData(nullptr);
}

AccountAnswer CustomWordbookStandIn::overview(const Request &request)
{
    Json books = Json::array();
    for (const Book &book : request.shelf) {
        // Sums the unit sizes, so a word that is in two units of the book counts twice.
        std::size_t words = 0;
        for (const Unit &unit : book.units)
            words += unit.words.size();
        books.push_back(Json{{"bookId", book.bookId}, {"bookName", book.name}, {"imgUrl", book.cover}, {"wordsNum", words}});
    }
    return wordbookData(Json{{"collectImgUrl", "{{baseUrl}}static/image/wide.png"},
                             {"dataList", std::move(books)},
                             {"userCollectNum", request.counts.collected},
                             {"userWrongNum", request.counts.wrong},
                             {"wrongImgUrl", "{{baseUrl}}static/image/red.png"}});
}

// Lists the units by id and name without their words, which wordPage() hands out unit by unit.
AccountAnswer CustomWordbookStandIn::units(const Request &request)
{
    const Book *book = bookOf(request);
    if (!book)
        return wordbookFailure(400, "单词本不存在");
    Json units = Json::array();
    for (const Unit &unit : book->units)
        units.push_back(Json{{"courseId", unit.unitId}, {"courseName", unit.name}});
    return wordbookData(Json{{"bookCover", book->cover},
                             {"bookId", book->bookId},
                             {"bookName", book->name},
                             {"createTimeStr", book->created},
                             {"unitList", std::move(units)}});
}

// Pages through a unit with a cursor: startWordsId is the last word id of the page before, and 0
// starts at the top. For 60 words in pages of 20, the third call starts after the 40th word and
// answers haveNextPage 0.
AccountAnswer CustomWordbookStandIn::wordPage(const Request &request)
{
    Unit *unit = unitOfCall(request);
    // A book without units asks for unit 0: no words.
    if (!unit && bookOf(request) && wordbookArg(request.call, "unitId") == 0)
        return wordbookData(Json{{"haveNextPage", 0}, {"wordsListData", Json::array()}, {"wordsNum", 0}});
    if (!unit)
        return wordbookFailure(400, "单元不存在");
    const qint64 cursor = wordbookArg(request.call, "startWordsId");
    // At least 1, because a page size of 0 would give empty pages that still announce a next one,
    // and a negative one would turn huge in the cast.
    const auto pageSize = static_cast<std::size_t>(std::max<qint64>(1, wordbookArg(request.call, "pageSize", 20)));
    auto from = unit->words.begin();
    if (cursor != 0) {
        // If the cursor's word has left the unit, from is the end: the page is empty and no next
        // page is announced.
        from = std::find(unit->words.begin(), unit->words.end(), cursor);
        if (from != unit->words.end())
            ++from;
    }
    Json words = Json::array();
    // An id without a sample word is passed over and takes no place on the page, though wordsNum
    // below still counts it.
    for (; from != unit->words.end() && words.size() < pageSize; ++from) {
        if (const SampleWord *word = request.data.word(*from))
            words.push_back(WordbookSampleData::wordJson(*word, false, false));
    }
    return wordbookData(Json{{"haveNextPage", from != unit->words.end() ? 1 : 0},
                             {"wordsListData", std::move(words)},
                             {"wordsNum", unit->words.size()}});
}

AccountAnswer CustomWordbookStandIn::addUnit(const Request &request)
{
    Book *book = bookOf(request);
    if (!book)
        return wordbookFailure(400, "单词本不存在");
    book->units.push_back(Unit{++lastId_, wordbookText(request.call, "unitName"), {}});
    return wordbookData(nullptr);
}

AccountAnswer CustomWordbookStandIn::renameUnit(const Request &request)
{
    Unit *unit = unitOfCall(request);
    if (!unit)
        return wordbookFailure(400, "单元不存在");
    unit->name = wordbookText(request.call, "unitName");
    return wordbookData(nullptr);
}

AccountAnswer CustomWordbookStandIn::deleteUnit(const Request &request)
{
    // The book is looked up apart from the unit because the erase needs the vector that holds the
    // unit.
    Book *book = bookOf(request);
    const Unit *unit = book ? unitOf(*book, wordbookArg(request.call, "unitId")) : nullptr;
    if (!unit)
        return wordbookFailure(400, "单元不存在");
    book->units.erase(book->units.begin() + (unit - book->units.data()));
    return wordbookData(nullptr);
}

AccountAnswer CustomWordbookStandIn::moveUnit(const Request &request)
{
    Book *book = bookOf(request);
    const Unit *unit = book ? unitOf(*book, wordbookArg(request.call, "unitId")) : nullptr;
    if (!unit)
        return wordbookFailure(400, "单元不存在");
    // Units move only within their own book; the order in this vector is the order units() lists
    // them in.
    moveCustomEntry(book->units, static_cast<std::size_t>(unit - book->units.data()),
                    wordbookArg(request.call, "moveType"));
    return wordbookData(nullptr);
}

AccountAnswer CustomWordbookStandIn::moveWord(const Request &request)
{
    Unit *unit = unitOfCall(request);
    if (!unit)
        return wordbookFailure(400, "单元不存在");
    const auto word = std::find(unit->words.begin(), unit->words.end(), wordbookArg(request.call, "wordsId"));
    if (word == unit->words.end())
        return wordbookFailure(400, "单词不在单元中");
    moveCustomEntry(unit->words, static_cast<std::size_t>(word - unit->words.begin()),
                    wordbookArg(request.call, "moveType"));
    return wordbookData(nullptr);
}

AccountAnswer CustomWordbookStandIn::removeWord(const Request &request)
{
    Unit *unit = unitOfCall(request);
    if (!unit)
        return wordbookFailure(400, "单元不存在");
    // Removing a word that is not in the unit changes nothing and still succeeds.
    std::erase(unit->words, wordbookArg(request.call, "wordsBasicId"));
    return wordbookData(nullptr);
}

AccountAnswer CustomWordbookStandIn::removeWords(const Request &request)
{
    // This call names its book by "selfBookId", not by the default "bookId".
    Unit *unit = unitOfCall(request, "selfBookId");
    if (!unit)
        return wordbookFailure(400, "单元不存在");
    // With everything checked, idList is not read. The unit itself stays, without words.
    if (wordbookArg(request.call, "isAllCheck") == 1) {
        unit->words.clear();
    } else {
        for (const qint64 id : wordbookIds(request.call, "idList"))
            std::erase(unit->words, id);
    }
    return wordbookData(nullptr);
}

// Puts each typed line into exactly one of three groups: added, already there or not found. If the
// sample has "apple" and the unit is empty, "apple", "apple" and "zzz" give successNum 1, haveNum
// 1 and notFindNum 1, as the second line meets the word just added.
Json CustomWordbookStandIn::addTypedWords(const WordbookSampleData &data, Unit &unit, const std::string &typed)
{
    Json have = Json::array();
    Json notFound = Json::array();
    std::size_t added = 0;
    for (const std::string &name : customTypedLines(typed)) {
        const auto &words = data.words();
        // The first sample word with this name wins, so other entries of the same name under
        // different ids are not considered.
        const auto word = std::find_if(words.begin(), words.end(), [&](const SampleWord &sample) {
            return lowerWordText(sample.wordName) == lowerWordText(name);
        });
        if (word == words.end()) {
            // Both lists return the name as typed, trimmed, not in the sample's spelling.
            notFound.push_back(name);
        } else if (std::find(unit.words.begin(), unit.words.end(), word->wordsBasicId) != unit.words.end()) {
            have.push_back(name);
        } else {
            unit.words.push_back(word->wordsBasicId);
            ++added;
        }
    }
    return Json{{"haveNum", have.size()},
                {"haveWordsList", have},
                {"notFindNum", notFound.size()},
                {"notFindWordsList", notFound},
                {"successNum", added}};
}

AccountAnswer CustomWordbookStandIn::addWords(const Request &request)
{
    Unit *unit = unitOfCall(request);
    if (!unit)
        return wordbookFailure(400, "单元不存在");
    return wordbookData(addTypedWords(request.data, *unit, wordbookText(request.call, "wordsName")));
}

AccountAnswer CustomWordbookStandIn::addUnitAndWords(const Request &request)
{
    Book *book = bookOf(request);
    if (!book)
        return wordbookFailure(400, "单词本不存在");
    // The unit is kept even if none of the typed words is found.
    book->units.push_back(Unit{++lastId_, wordbookText(request.call, "unitName"), {}});
    // back() is taken after the push_back, which may have moved the units, so the reference is to
    // the stored unit.
    return wordbookData(addTypedWords(request.data, book->units.back(), wordbookText(request.call, "wordsName")));
}

} // namespace movra::tools
