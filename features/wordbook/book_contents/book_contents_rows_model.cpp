/*
 * Serves a list of key-value maps to QML, with the position of a key in keys_ fixing its role
 * number. setRows takes in a new list and announces the narrowest change it can tell apart, while
 * data and get only read what it stored.
 */
#include "features/wordbook/book_contents/book_contents_rows_model.h"

#include <algorithm>

namespace movra::features::wordbook::book_contents {

BookContentsRowsModel::BookContentsRowsModel(std::vector<QByteArray> keys, QObject *parent)
    : QAbstractListModel(parent), keys_(std::move(keys))
{
}

void BookContentsRowsModel::setRows(std::vector<QVariantMap> rows)
{
    const std::size_t before = rows_.size();
    // Comparing only the shorter length keeps std::equal inside both lists. From an empty model
    // the start counts as equal, so the first fill is an insert.
    const bool sameStart = std::equal(rows_.begin(), rows_.begin() + static_cast<long>(std::min(before, rows.size())),
                                      rows.begin());
    if (rows.size() > before && sameStart) {
        // The last index is inclusive: growing from 3 rows to 5 announces rows 3 to 4.
        beginInsertRows({}, static_cast<int>(before), static_cast<int>(rows.size()) - 1);
        rows_ = std::move(rows);
        endInsertRows();
    } else if (rows.size() == before) {
        for (std::size_t i = 0; i < before; ++i) {
            if (rows_[i] == rows[i])
                continue;
            rows_[i] = std::move(rows[i]);
            const QModelIndex at = index(static_cast<int>(i));
            emit dataChanged(at, at);
        }
        // The count is the same here, so countChanged is left out.
        return;
    } else {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    emit countChanged();
}

QVariantMap BookContentsRowsModel::get(int row) const
{
    if (row < 0 || row >= count())
        return {};
    return rows_[static_cast<std::size_t>(row)];
}

int BookContentsRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant BookContentsRowsModel::data(const QModelIndex &index, int role) const
{
    // With two keys, Qt::UserRole + 1 reads keys_[1]. Built-in roles such as Qt::DisplayRole lie
    // below Qt::UserRole, come out negative and get an invalid QVariant.
    const int key = role - Qt::UserRole;
    if (!index.isValid() || index.row() >= count() || key < 0 || key >= static_cast<int>(keys_.size()))
        return {};
    return rows_[static_cast<std::size_t>(index.row())].value(QString::fromLatin1(keys_[static_cast<std::size_t>(key)]));
}

QHash<int, QByteArray> BookContentsRowsModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (std::size_t i = 0; i < keys_.size(); ++i)
        names.insert(Qt::UserRole + static_cast<int>(i), keys_[i]);
    return names;
}

} // namespace movra::features::wordbook::book_contents

#include "moc_book_contents_rows_model.cpp"
