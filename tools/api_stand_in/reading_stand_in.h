#pragma once

// The reading tab's paths of the stand-in: the home (hero items of types
// 1, 2 and 3, one description carrying a picture, a link and a script;
// four modules), two grade groups, two textbook kinds per grade with their
// books, the stages of kinds 14, 1 and none, the expansion stages, the
// search grouped by book type, and the user's reading home and list over
// the bookshelf of the book contents. The books read ("saveUserRead") are
// kept per token. Called by WordbookStandIn under its lock.

#include "tools/api_stand_in/account_stand_in.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace movra::tools {

class ReadingStandIn
{
public:
    // (readKindType, bookId) pairs of one token's bookshelf.
    using Shelf = std::set<std::pair<qint64, qint64>>;

    static constexpr qint64 kPictureBookKind = 1;
    static constexpr qint64 kReadingKind = 14;

    static bool handles(const std::string &path);
    AccountAnswer answer(const AccountCall &call, const Shelf &shelf);
    void reset();

private:
    std::map<std::string, std::vector<qint64>> read_; // books read, by token
};

} // namespace movra::tools
