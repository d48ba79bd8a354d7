/*
 * Gives views the row count, while the rows themselves stay with the subclasses.
 */
#include "features/wordbook/shared/row_list_model.h"

namespace movra::features::wordbook {

RowListModel::RowListModel(QObject *parent) : QAbstractListModel(parent) {}

int RowListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : count_;
}

} // namespace movra::features::wordbook

#include "moc_row_list_model.cpp"
