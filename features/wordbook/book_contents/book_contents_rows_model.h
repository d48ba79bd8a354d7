#pragma once

// The rows of one list of the book contents (units, units with pages,
// chapters) for QML. A new list that only grows at its end inserts the new
// rows, one of the same length changes only the rows that differ, and any
// other change resets the model, so that a replaced state does not rebuild
// every row.

#include <QAbstractListModel>
#include <QByteArray>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace movra::features::wordbook::book_contents {

class BookContentsRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // The row maps' keys, as the delegates' roles.
    explicit BookContentsRowsModel(std::vector<QByteArray> keys, QObject *parent = nullptr);

    void setRows(std::vector<QVariantMap> rows);
    int count() const { return static_cast<int>(rows_.size()); }
    Q_INVOKABLE QVariantMap get(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    std::vector<QByteArray> keys_;
    std::vector<QVariantMap> rows_;
};

} // namespace movra::features::wordbook::book_contents
