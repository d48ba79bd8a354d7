#pragma once

// The custom wordbooks of the stand-in, a shelf per account (the "token"
// header), seeded with a book of four units (60 words, 5, none, 40) and an
// empty book; books made by "userSelfBook/addSelfBook" (a GET, as the
// server has it), renamed, pinned, deleted, with units that are added, renamed,
// moved and deleted, and words added by name, one a line, from the sample
// words (answered with the counts of words already there and not found),
// moved and removed. Called by WordbookStandIn under its lock.

#include "tools/api_stand_in/account_stand_in.h"
#include "tools/api_stand_in/wordbook_sample_data.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace movra::tools {

class CustomWordbookStandIn
{
public:
    // The saved-word counts the overview shows beside the custom books.
    struct SavedCounts
    {
        std::size_t collected = 0;
        std::size_t wrong = 0;
    };

    static bool handles(const std::string &path);
    AccountAnswer answer(const WordbookSampleData &data, const AccountCall &call, SavedCounts counts);
    // The word ids of an account's unit, none when it has no such unit.
    std::optional<std::vector<qint64>> unitWordIds(const std::string &token, qint64 unitId) const;
    void reset();

private:
    struct Unit
    {
        qint64 unitId = 0;
        std::string name;
        std::vector<qint64> words;
    };
    struct Book
    {
        qint64 bookId = 0;
        std::string name;
        std::string cover;
        std::string created;
        std::vector<Unit> units;
    };
    using Shelf = std::vector<Book>;
    struct Request
    {
        const WordbookSampleData &data;
        const AccountCall &call;
        Shelf &shelf;
        SavedCounts counts;
    };
    using Handler = AccountAnswer (CustomWordbookStandIn::*)(const Request &);

    Shelf &shelfOf(const WordbookSampleData &data, const std::string &token);

    static const std::map<std::string, Handler> &handlers();
    static Book *bookOf(const Request &request, const char *key = "bookId");
    static Unit *unitOf(Book &book, qint64 unitId);
    // The unit named by the call's book key and "unitId", or null.
    static Unit *unitOfCall(const Request &request, const char *bookKey = "bookId");

    AccountAnswer addBook(const Request &request);
    AccountAnswer renameBook(const Request &request);
    AccountAnswer editBook(const Request &request);
    AccountAnswer deleteBook(const Request &request);
    AccountAnswer pinBook(const Request &request);
    AccountAnswer overview(const Request &request);
    AccountAnswer units(const Request &request);
    AccountAnswer wordPage(const Request &request);
    AccountAnswer addUnit(const Request &request);
    AccountAnswer renameUnit(const Request &request);
    AccountAnswer deleteUnit(const Request &request);
    AccountAnswer moveUnit(const Request &request);
    AccountAnswer moveWord(const Request &request);
    AccountAnswer removeWord(const Request &request);
    AccountAnswer removeWords(const Request &request);
    AccountAnswer addWords(const Request &request);
    AccountAnswer addUnitAndWords(const Request &request);

    // Adds the typed words (one a line) to the unit; the answer's counts.
    static platform::Json addTypedWords(const WordbookSampleData &data, Unit &unit, const std::string &typed);

    std::map<std::string, Shelf> shelves_; // by token
    qint64 lastId_ = 70000;
};

} // namespace movra::tools
