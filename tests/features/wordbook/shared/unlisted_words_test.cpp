// A loaded page appended to a word list: listed ids and repeats inside the
// page left out, rows without an id kept.

#include "features/wordbook/shared/unlisted_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace movra::features::wordbook {
namespace {

// Holds the id that decides whether a row is a repeat, and a name that shows which of two rows
// with the same id was kept.
struct Row
{
    std::optional<qint64> wordsBasicId;
    std::string name;
    bool operator==(const Row &) const = default;
};

// Reduces rows to their names in order, so one comparison covers both which rows stayed and where
// they stand.
std::vector<std::string> namesOf(const std::vector<Row> &rows)
{
    std::vector<std::string> names;
    for (const Row &row : rows)
        names.push_back(row.name);
    return names;
}

TEST(UnlistedWordsTest, AppendsOnlyTheRowsNotListedYet)
{
    struct Case
    {
        const char *name;
        std::vector<Row> listed;
        std::vector<Row> page;
        std::vector<std::string> expected;
        // The number of rows really appended, not the page's size: {1, "a again"} and {2, "b"}
        // added to a list holding id 1 count as 1.
        std::size_t added;
    };
    const Case cases[] = {
        {"empty page", {{1, "a"}}, {}, {"a"}, 0},
        {"new ids", {{1, "a"}}, {{2, "b"}, {3, "c"}}, {"a", "b", "c"}, 2},
        {"a listed id keeps the listed row", {{1, "a"}}, {{1, "a again"}, {2, "b"}}, {"a", "b"}, 1},
        {"a repeat inside the page", {}, {{2, "b"}, {2, "b again"}}, {"b"}, 1},
        {"rows without id are all kept", {{std::nullopt, "x"}}, {{std::nullopt, "y"}, {std::nullopt, "z"}},
         {"x", "y", "z"}, 2},
        {"id 0 is an id", {{0, "zero"}}, {{0, "zero again"}, {std::nullopt, "none"}}, {"zero", "none"}, 1},
        {"only repeats", {{1, "a"}, {2, "b"}}, {{2, "b"}, {1, "a"}}, {"a", "b"}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because appendUnlistedWords changes the list it is given, while the case's own
        // list is needed unchanged for the call below.
        std::vector<Row> listed = c.listed;
        EXPECT_EQ(appendUnlistedWords(listed, c.page), c.added);
        EXPECT_EQ(namesOf(listed), c.expected);
        // The second form returns the joined list and must agree with the appending one.
        EXPECT_EQ(namesOf(withUnlistedWords(c.listed, c.page)), c.expected);
    }
}

} // namespace
} // namespace movra::features::wordbook
