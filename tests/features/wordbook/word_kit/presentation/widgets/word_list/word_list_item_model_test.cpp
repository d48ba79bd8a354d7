// The word-list model's changes as a view sees them: the same words change
// in place, an appended page is inserted and taken-out words are removed,
// one word taken to another place is moved, each keeping the other rows
// (persistent indexes stay on their words); anything else resets.

#include "features/wordbook/word_kit/presentation/widgets/word_list/word_list_item_model.h"

#include <QPersistentModelIndex>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace movra::features::wordbook {
namespace {

// The word is built from the id, so two calls with the same ids and suffix give equal rows.
// Another suffix changes the content of every row but leaves the ids, by which rows are matched,
// alone.
std::vector<WordListItemData> rowsOf(const std::vector<qint64> &ids, const QString &suffix = {})
{
    std::vector<WordListItemData> rows;
    for (const qint64 id : ids)
        rows.push_back(WordListItemData{.wordId = id, .word = QStringLiteral("w%1").arg(id) + suffix});
    return rows;
}

std::vector<qint64> idsOf(const WordListItemModel &model)
{
    std::vector<qint64> ids;
    for (const auto &row : model.items())
        ids.push_back(row.wordId);
    return ids;
}

// What the model told its views, one entry per signal.
struct ModelSignals
{
    std::vector<std::string> events;

    // The lambdas hold this and are connected without a receiver, so the object must stay where it
    // is for as long as the model can still emit.
    explicit ModelSignals(WordListItemModel &model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this](const QModelIndex &, int first, int last) {
            events.push_back("insert " + std::to_string(first) + "-" + std::to_string(last));
        });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [this](const QModelIndex &, int first, int last) {
            events.push_back("remove " + std::to_string(first) + "-" + std::to_string(last));
        });
        QObject::connect(&model, &QAbstractItemModel::rowsMoved,
                         [this](const QModelIndex &, int first, int, const QModelIndex &, int destination) {
                             // The destination is a row number from before the move, as Qt reports
                             // it: "move 1 before 3" takes row 1 past row 2, where it ends up as
                             // row 2.
                             events.push_back("move " + std::to_string(first) + " before " + std::to_string(destination));
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { events.push_back("reset"); });
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex &from, const QModelIndex &) {
                             // Only the first row of the range is noted. A single signal for rows
                             // 0 to 2 would show up as "change 0" alone.
                             events.push_back("change " + std::to_string(from.row()));
                         });
    }
};

// A reset is expected only where neither an append, nor removals, nor a single move explains the
// new list. Removals are told from the back: going from 1-6 to 1, 4, 6 first takes row 4 (word 5)
// and then rows 1-2 (words 2 and 3), so the earlier row numbers still hold.
TEST(WordListItemModelTest, ReplacementsTellTheSmallestChange)
{
    struct Case
    {
        const char *name;
        std::vector<qint64> before;
        std::vector<qint64> after;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases{
        {"the first page", {}, {1, 2, 3}, {"insert 0-2"}},
        {"an appended page", {1, 2, 3}, {1, 2, 3, 4, 5}, {"insert 3-4"}},
        {"one word out of the middle", {1, 2, 3, 4}, {1, 3, 4}, {"remove 1-1"}},
        {"scattered words, neighbours in one removal", {1, 2, 3, 4, 5, 6}, {1, 4, 6}, {"remove 4-4", "remove 1-2"}},
        {"every word", {1, 2, 3}, {}, {"remove 0-2"}},
        {"another unit", {1, 2, 3}, {7, 8}, {"reset"}},
        {"neighbours swapped", {1, 2, 3}, {1, 3, 2}, {"move 1 before 3"}},
        {"one word far up", {1, 2, 3, 4, 5}, {4, 1, 2, 3, 5}, {"move 3 before 0"}},
        {"one word far down", {1, 2, 3, 4, 5}, {1, 3, 4, 5, 2}, {"move 1 before 5"}},
        {"two pairs swapped", {1, 2, 3, 4}, {2, 1, 4, 3}, {"reset"}},
        {"words out and a page in", {1, 2, 3}, {1, 3, 4}, {"reset"}},
        {"the same words", {1, 2, 3}, {1, 2, 3}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WordListItemModel model;
        model.setItems(rowsOf(c.before));
        // Connected after the first setItems, so that only the replacement is recorded.
        ModelSignals seen(model);
        model.setItems(rowsOf(c.after));
        EXPECT_EQ(seen.events, c.events);
        EXPECT_EQ(idsOf(model), c.after);
        EXPECT_EQ(model.count(), static_cast<int>(c.after.size()));
    }
}

TEST(WordListItemModelTest, InsertsAndRemovalsKeepTheOtherRowsAndUpdateThemInPlace)
{
    WordListItemModel model;
    model.setItems(rowsOf({1, 2, 3, 4}));
    // Follows word 4 through the whole test: row 3 at first, 2 after the removal, still 2 after
    // the append, and 1 after the move.
    const QPersistentModelIndex fourth(model.index(3));
    int counted = 0;
    QObject::connect(&model, &WordListItemModel::countChanged, [&counted] { ++counted; });

    // A removal with a changed word among the kept ones.
    auto next = rowsOf({1, 3, 4});
    next[1].checked = true;
    ModelSignals seen(model);
    model.setItems(next);
    // The change is told after the removal and in the new numbering: word 3 was row 2 and is now
    // row 1.
    EXPECT_EQ(seen.events, (std::vector<std::string>{"remove 1-1", "change 1"}));
    ASSERT_TRUE(fourth.isValid());
    EXPECT_EQ(fourth.row(), 2);
    EXPECT_EQ(fourth.data(WordListItemModel::WordIdRole).toLongLong(), 4);
    EXPECT_TRUE(model.data(model.index(1), WordListItemModel::CheckedRole).toBool());

    // A page appended while the shown words change their cover.
    seen.events.clear();
    model.setItems(rowsOf({1, 3, 4, 5}, QStringLiteral("!")));
    // When a page is appended, the shown rows change first, one signal each, and the new row is
    // inserted last.
    EXPECT_EQ(seen.events, (std::vector<std::string>{"change 0", "change 1", "change 2", "insert 3-3"}));
    EXPECT_EQ(fourth.row(), 2);
    EXPECT_EQ(model.data(model.index(3), WordListItemModel::WordRole).toString(), QStringLiteral("w5!"));
    // One for the removal and one for the insertion. The first fill came before the connection.
    EXPECT_EQ(counted, 2);

    // A move with a changed word: the others stay on their words.
    const QPersistentModelIndex first(model.index(0));
    seen.events.clear();
    // The suffix stays the same, so the tick on word 4 is the only content that differs from the
    // shown rows.
    next = rowsOf({1, 4, 3, 5}, QStringLiteral("!"));
    next[1].checked = true;
    model.setItems(next);
    // Word 3 is the one that moves, from row 1 to behind word 4. The tick is then told at row 1,
    // where word 4 now stands.
    EXPECT_EQ(seen.events, (std::vector<std::string>{"move 1 before 3", "change 1"}));
    EXPECT_EQ(fourth.row(), 1);
    EXPECT_EQ(first.row(), 0);
    EXPECT_TRUE(model.data(model.index(1), WordListItemModel::CheckedRole).toBool());
    // A move keeps the number of rows, so countChanged isn't emitted again.
    EXPECT_EQ(counted, 2);
}

} // namespace
} // namespace movra::features::wordbook
