/*
 * Keeps the sentence rows behind a QML list and turns each new list into the narrowest change it
 * recognises. setRows compares old and new by key, in order: equal keys mean new texts at most,
 * then it tries one removed row, then one swap of neighbours, and otherwise it resets. Each case
 * must announce itself to the view before rows_ changes, because count() and data() read rows_
 * directly.
 */
#include "features/wordbook/my_book/presentation/providers/sentence_rows_model.h"

#include <algorithm>

namespace movra::features::wordbook::my_book {

namespace {

bool sameSentenceKeys(const std::vector<SentenceRow> &a, const std::vector<SentenceRow> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const SentenceRow &x, const SentenceRow &y) { return x.key == y.key; });
}

} // namespace

SentenceRowsModel::SentenceRowsModel(QObject *parent) : QAbstractListModel(parent) {}

int SentenceRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant SentenceRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const SentenceRow &row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case KeyRole:
        return row.key;
    case NameEnRole:
        return row.nameEn;
    case NameCnRole:
        return row.nameCn;
    default:
        return {};
    }
}

QHash<int, QByteArray> SentenceRowsModel::roleNames() const
{
    return {{KeyRole, "key"}, {NameEnRole, "nameEn"}, {NameCnRole, "nameCn"}};
}

// Callers must pass a `next` exactly one shorter than rows_ and an `at` inside rows_, as next[j++]
// has no bounds check. For keys a, b, c with at 1 and next a, c, it compares a with a, skips b,
// then compares c with c.
bool SentenceRowsModel::removesOne(const std::vector<SentenceRow> &next, std::size_t at) const
{
    for (std::size_t i = 0, j = 0; i < rows_.size(); ++i) {
        if (i == at)
            continue;
        if (rows_[i].key != next[j++].key)
            return false;
    }
    return true;
}

// Needs `next` to hold the same keys in the same order as rows_, which is why only the two text
// roles are announced.
void SentenceRowsModel::changeTexts(const std::vector<SentenceRow> &next)
{
    for (std::size_t i = 0; i < next.size(); ++i) {
        if (rows_[i] == next[i])
            continue;
        rows_[i] = next[i];
        const QModelIndex at = index(static_cast<int>(i));
        emit dataChanged(at, at, {NameEnRole, NameCnRole});
    }
}

void SentenceRowsModel::setRows(std::vector<SentenceRow> next)
{
    if (sameSentenceKeys(rows_, next)) {
        changeTexts(next);
        return;
    }
    // Stops at the end of the shorter list, so removing the last row works too: a, b, c against a,
    // b gives at 2.
    const auto differs = std::mismatch(rows_.begin(), rows_.end(), next.begin(), next.end(),
                                       [](const SentenceRow &x, const SentenceRow &y) { return x.key == y.key; });
    const auto at = static_cast<std::size_t>(differs.first - rows_.begin());
    if (next.size() + 1 == rows_.size() && removesOne(next, at)) {
        beginRemoveRows({}, static_cast<int>(at), static_cast<int>(at));
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(at));
        endRemoveRows();
        emit countChanged();
        // The rows that stay may have new texts in the same list, so they are compared after the
        // removal.
        changeTexts(next);
        return;
    }
    if (next.size() == rows_.size() && at + 1 < rows_.size()) {
        std::vector<SentenceRow> swapped = rows_;
        // For a, b, c, d becoming a, c, b, d the first difference is at 1, and swapping 1 and 2
        // reproduces the new order.
        std::swap(swapped[at], swapped[at + 1]);
        if (sameSentenceKeys(swapped, next)) {
            // The lower row goes up one place.
            beginMoveRows({}, static_cast<int>(at + 1), static_cast<int>(at + 1), {}, static_cast<int>(at));
            rows_ = std::move(swapped);
            endMoveRows();
            changeTexts(next);
            return;
        }
    }
    // Has to be read before rows_ is replaced, since both sizes are equal afterwards.
    const bool countChanges = next.size() != rows_.size();
    beginResetModel();
    rows_ = std::move(next);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

} // namespace movra::features::wordbook::my_book

#include "moc_sentence_rows_model.cpp"
