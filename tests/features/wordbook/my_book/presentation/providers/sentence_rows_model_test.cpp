// The sentence cards' model: what a new list tells the view (a removed row,
// two neighbours swapped, changed texts, anything else a reset).

#include "features/wordbook/my_book/presentation/providers/sentence_rows_model.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace movra::features::wordbook::my_book {
namespace {

// Rows built from equal keys have equal texts, so two lists made here differ just where a test
// edits them or leaves a key out.
std::vector<SentenceRow> sentenceRowsKeyed(std::initializer_list<const char *> keys)
{
    std::vector<SentenceRow> rows;
    for (const char *key : keys)
        rows.push_back({QString::fromLatin1(key), QStringLiteral("en ") + QString::fromLatin1(key), QString()});
    return rows;
}

TEST(SentenceRowsModelTest, ANewListTellsTheViewOnlyWhatChanged)
{
    struct Case
    {
        const char *name;
        std::vector<SentenceRow> next;
        int removed;
        int moved;
        int reset;
        int changed;
    };
    auto edited = sentenceRowsKeyed({"a", "b", "c", "d"});
    // The keys stay a, b, c, d and one text differs, so the model can keep its rows and report
    // changed data instead of a reset.
    edited[2].nameEn = QStringLiteral("changed");
    // The four numbers are the expected removed, moved, reset and changed signals, in that order.
    // Swapping a and d keeps the same keys, yet it is no neighbour swap and so counts as a reset.
    const std::vector<Case> cases = {
        {"a text changed", edited, 0, 0, 0, 1},
        {"one row deleted", sentenceRowsKeyed({"a", "c", "d"}), 1, 0, 0, 0},
        {"the last row deleted", sentenceRowsKeyed({"a", "b", "c"}), 1, 0, 0, 0},
        {"two neighbours swapped", sentenceRowsKeyed({"a", "c", "b", "d"}), 0, 1, 0, 0},
        {"another page", sentenceRowsKeyed({"x", "y"}), 0, 0, 1, 0},
        {"two rows far apart swapped", sentenceRowsKeyed({"d", "b", "c", "a"}), 0, 0, 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SentenceRowsModel model;
        model.setRows(sentenceRowsKeyed({"a", "b", "c", "d"}));
        // The spies are attached after the first setRows, so the signals of filling the model are
        // not counted.
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setRows(c.next);
        // Right signals with wrong contents would still mislead a view, so the stored rows are
        // compared too.
        EXPECT_EQ(model.rows(), c.next);
        EXPECT_EQ(removed.count(), c.removed);
        EXPECT_EQ(moved.count(), c.moved);
        EXPECT_EQ(reset.count(), c.reset);
        EXPECT_EQ(changed.count(), c.changed);
        EXPECT_EQ(model.rowCount(), static_cast<int>(c.next.size()));
    }
}

} // namespace
} // namespace movra::features::wordbook::my_book
