#pragma once

// Appending a loaded page to a word list without repeats.

#include <QtGlobal>

#include <cstddef>
#include <set>
#include <utility>
#include <vector>

namespace movra::features::wordbook {

// Appends the rows of `page` whose wordsBasicId is not listed yet (nor came
// earlier in the page); the rows listed stay as they are. A row without an
// id repeats nothing and is kept. Returns the number appended.
template <class Word>
std::size_t appendUnlistedWords(std::vector<Word> &listed, std::vector<Word> page)
{
    std::set<qint64> seen;
    for (const Word &word : listed) {
        if (word.wordsBasicId)
            seen.insert(*word.wordsBasicId);
    }
    std::size_t added = 0;
    for (Word &word : page) {
        if (word.wordsBasicId && !seen.insert(*word.wordsBasicId).second)
            continue;
        listed.push_back(std::move(word));
        ++added;
    }
    return added;
}

// `listed` with the unlisted rows of `page` appended.
template <class Word>
std::vector<Word> withUnlistedWords(std::vector<Word> listed, std::vector<Word> page)
{
    appendUnlistedWords(listed, std::move(page));
    return listed;
}

} // namespace movra::features::wordbook
