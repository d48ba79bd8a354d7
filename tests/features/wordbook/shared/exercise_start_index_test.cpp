/*
 * Checks where an exercise begins in a word list: at the first entry whose id equals the start
 * word, otherwise at index 0. A start id of 0 means no start word was given.
 */
#include "features/wordbook/shared/exercise_start_index.h"

#include <gtest/gtest.h>

#include <optional>

namespace movra::features::wordbook {
namespace {

// Builds words that carry only an id; std::nullopt makes a word without one, which is not the same
// as id 0.
std::vector<UserBookWordsStudyItemBean> wordsWithIds(const std::vector<std::optional<qint64>> &ids)
{
    std::vector<UserBookWordsStudyItemBean> words;
    for (const auto &id : ids) {
        UserBookWordsStudyItemBean word;
        word.autoId = id;
        words.push_back(word);
    }
    return words;
}

TEST(ExerciseStartIndexTest, StartsAtTheFirstCopyOfTheWordElseAtTheFirstWord)
{
    struct Case
    {
        const char *name;
        std::vector<std::optional<qint64>> ids;
        qint64 startWordId;
        int expected;
    };
    const std::vector<Case> cases{
        {"no start word", {7, 8, 9}, 0, 0},
        {"the start word inside", {7, 8, 9}, 9, 2},
        {"the first of two copies", {7, 9, 8, 9}, 9, 1},
        {"a start word not in the list", {7, 8, 9}, 5, 0},
        {"an empty list", {}, 5, 0},
        {"a word without id is no match for 0", {std::nullopt, 8}, 0, 0},
        {"a word without id before the start word", {std::nullopt, 8}, 8, 1},
    };
    // With ids {7, 9, 8, 9} and start word 9 the answer is 1, the earlier copy. An absent start
    // word and an empty list both give 0, so a result of 0 does not prove that an entry exists.
    for (const auto &c : cases)
        EXPECT_EQ(exerciseStartIndex(wordsWithIds(c.ids), c.startWordId), c.expected) << c.name;
}

} // namespace
} // namespace movra::features::wordbook
