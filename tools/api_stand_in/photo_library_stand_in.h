#pragma once

// The photo-reading library of the stand-in, a list per account (the
// "token" header): four photographed textbooks (one without a cover) that
// can be deleted and moved up one place, and another may always be added
// (canAddBook 1); a book made by "addBookUnitPageData" (served with the
// book contents) joins the list. A rename made by "userSelfTextBook/editBookBasic" (served
// with the book contents) shows in the list. An unknown book answers 400.
// Called by WordbookStandIn under its lock.

#include "tools/api_stand_in/account_stand_in.h"

#include <map>
#include <string>
#include <vector>

namespace movra::tools {

class PhotoLibraryStandIn
{
public:
    static constexpr qint64 kFirstBookId = 9001;

    static bool handles(const std::string &path);
    AccountAnswer answer(const AccountCall &call);
    // Follows an edit of a book's name or cover made on another path.
    void observe(const AccountCall &call);
    // A book made on another path (the first sentences of a new book) joins
    // the front of the list.
    void addBook(const std::string &token, qint64 bookId, const std::string &bookName);
    void reset();

private:
    struct Book
    {
        qint64 autoId = 0;
        std::string bookName;
        std::string bookCover;
        std::string addTime;
    };
    using Library = std::vector<Book>;

    Library &libraryOf(const std::string &token);

    std::map<std::string, Library> libraries_; // by token
};

} // namespace movra::tools
