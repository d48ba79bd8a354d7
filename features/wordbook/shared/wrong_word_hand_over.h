#pragma once

#include <QtGlobal>

#include <set>
#include <vector>

namespace movra::features::wordbook {

// The wrong words an exercise hands to the wrong-word book: the last
// non-empty wrong list it published, each id handed over once.
class WrongWordHandOver
{
public:
    // A non-empty list replaces the kept one; an empty one keeps it.
    void keep(const std::vector<qint64> &wordsErrorList);
    const std::vector<qint64> &pending() const { return pending_; }
    // The kept ids not handed over yet (never 0), in list order; from now
    // on they count as handed over.
    std::vector<qint64> takeUnhanded();

private:
    std::vector<qint64> pending_;
    std::set<qint64> handedOver_;
};

} // namespace movra::features::wordbook
