/*
 * Keeps the latest wrong list and filters it against the ids already given out, which are
 * remembered for the object's lifetime.
 */
#include "features/wordbook/shared/wrong_word_hand_over.h"

namespace movra::features::wordbook {

void WrongWordHandOver::keep(const std::vector<qint64> &wordsErrorList)
{
    if (!wordsErrorList.empty())
        pending_ = wordsErrorList;
}

std::vector<qint64> WrongWordHandOver::takeUnhanded()
{
    std::vector<qint64> taken;
    for (const qint64 id : pending_) {
        // insert() also drops repeats within the list: {3, 0, 3, 5} gives {3, 5}, and a second
        // call gives nothing.
        if (id != 0 && handedOver_.insert(id).second)
            taken.push_back(id);
    }
    return taken;
}

} // namespace movra::features::wordbook
