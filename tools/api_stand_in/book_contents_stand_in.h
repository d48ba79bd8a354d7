#pragma once

// The book contents paths of the stand-in, with a state per account (the
// "token" header): self-created textbooks whose units and pages can be
// added, renamed, moved and deleted (any bookId starts as a sample book of
// three units, the first two with pages "p1" to "p3" and their sentences,
// one page keyed by showOrder values that are not 0..n-1), the sentences of
// a page (listed, deleted by showOrder, moved by position, changed, added to
// a new or named book by "addBookUnitPageData"), a suggested book name, an
// outside-reading book whose
// catalogue comes in three pages of ten chapters, the bookshelf, and the
// disclaimer's rich text. Thread-safe through its owner.

#include "tools/api_stand_in/account_stand_in.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace movra::tools {

class BookContentsStandIn
{
public:
    static constexpr int kCataloguePages = 3;
    static constexpr int kChaptersPerPage = 10;

    static bool handles(const std::string &path);
    AccountAnswer answer(const AccountCall &call);
    // The token's bookshelf: (readKindType, bookId) pairs.
    const std::set<std::pair<qint64, qint64>> &shelfOf(const std::string &token);
    // The sentences (nameCn, nameEn, showOrder) of a page of the token's own
    // books; an empty list for a page it has none of.
    platform::Json ownSentences(const std::string &token, qint64 pageId);
    void reset();
    // A book "addBookUnitPageData" made for the token: (id, name); none else.
    std::optional<std::pair<qint64, std::string>> madeBook(const AccountCall &call, const AccountAnswer &answer) const;

private:
    struct Sentence
    {
        qint64 showOrder = 0;
        std::string nameEn;
        std::string nameCn;
    };
    struct Page
    {
        qint64 pageId = 0;
        std::string pageName;
        std::vector<Sentence> sentences;
    };
    struct Unit
    {
        qint64 unitId = 0;
        std::string unitName;
        std::vector<Page> pages;
    };
    struct SelfBook
    {
        std::string bookName;
        std::string bookCover;
        std::vector<Unit> units;
    };
    struct State
    {
        std::map<qint64, SelfBook> books;
        std::set<std::pair<qint64, qint64>> shelf; // (readKindType, bookId)
        qint64 lastId = 900000;
        int namesGiven = 0;
    };

    SelfBook &bookOf(State &state, qint64 bookId);
    AccountAnswer selfUnitInfo(State &state, const AccountCall &call);
    AccountAnswer editBasic(State &state, const AccountCall &call);
    AccountAnswer addUnit(State &state, const AccountCall &call);
    AccountAnswer removeUnitOrPage(State &state, const AccountCall &call);
    AccountAnswer moveUnit(State &state, const AccountCall &call);
    AccountAnswer movePage(State &state, const AccountCall &call);
    AccountAnswer rename(State &state, const AccountCall &call);
    AccountAnswer catalogue(State &state, const AccountCall &call);
    AccountAnswer shelf(State &state, const AccountCall &call, bool add);
    AccountAnswer pageList(State &state, const AccountCall &call);
    AccountAnswer sentenceList(State &state, const AccountCall &call);
    static platform::Json sentencesJson(const Page &page);
    AccountAnswer addSentences(State &state, const AccountCall &call);
    AccountAnswer changeSentence(State &state, const AccountCall &call);
    Page *pageOf(State &state, qint64 pageId);

    std::map<std::string, State> states_; // by token
};

} // namespace movra::tools
