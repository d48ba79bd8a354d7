#pragma once

// The base of the exercise pages' row models for QML: a list of rows with a
// count. New rows with the same keys change only the rows that differ (so
// their delegates live on); other keys reset the list.

#include <QAbstractListModel>

#include <utility>
#include <vector>

namespace movra::features::wordbook {

class RowListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit RowListModel(QObject *parent = nullptr);

    int count() const { return count_; }
    int rowCount(const QModelIndex &parent = {}) const override;

signals:
    void countChanged();

protected:
    // `rows` becomes `next`: a reset unless every row has the same key
    // (keyOf) in the same place; else dataChanged with `roles` for each row
    // that differs.
    template <class Row, class KeyOf>
    void replaceRows(std::vector<Row> &rows, std::vector<Row> next, KeyOf keyOf, const QList<int> &roles)
    {
        if (!sameKeys(rows, next, keyOf)) {
            const bool countChanges = next.size() != rows.size();
            beginResetModel();
            rows = std::move(next);
            count_ = static_cast<int>(rows.size());
            endResetModel();
            if (countChanges)
                emit countChanged();
            return;
        }
        for (std::size_t i = 0; i < next.size(); ++i) {
            if (rows[i] == next[i])
                continue;
            rows[i] = std::move(next[i]);
            const QModelIndex at = index(static_cast<int>(i));
            emit dataChanged(at, at, roles);
        }
    }

    // The row at `index`; none outside the list.
    template <class Row>
    const Row *rowAt(const std::vector<Row> &rows, const QModelIndex &index) const
    {
        if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= rows.size())
            return nullptr;
        return &rows[static_cast<std::size_t>(index.row())];
    }

private:
    template <class Row, class KeyOf>
    static bool sameKeys(const std::vector<Row> &a, const std::vector<Row> &b, KeyOf keyOf)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (keyOf(a[i]) != keyOf(b[i]))
                return false;
        }
        return true;
    }

    int count_ = 0;
};

} // namespace movra::features::wordbook
