/*
 * Feeds the textbook history cards to a QML list and keeps view updates small. A new list is
 * compared with the shown one by position: changed rows are reported singly and extra rows are
 * inserted at the end. A shorter list, or the first filling, resets the model instead. The role
 * names are what the delegates bind to.
 */
#include "features/wordbook/select_history_textbook/history_book_list_model.h"

namespace movra::features::wordbook::select_history_textbook {

HistoryBookListModel::HistoryBookListModel(QObject *parent) : QAbstractListModel(parent) {}

int HistoryBookListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant HistoryBookListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const HistoryBookRow &row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case AutoIdRole:
        return row.autoId;
    case BookNameRole:
        return row.bookName;
    case BookDescRole:
        return row.bookDesc;
    case BookCoverRole:
        return row.bookCover;
    case WordsNumRole:
        return row.wordsNum;
    case StudyNumRole:
        return row.studyNum;
    case MasterNumRole:
        return row.masterNum;
    case IsCurrentRole:
        return row.isCurrent;
    default:
        return {};
    }
}

QHash<int, QByteArray> HistoryBookListModel::roleNames() const
{
    return {{AutoIdRole, "autoId"},       {BookNameRole, "bookName"}, {BookDescRole, "bookDesc"},
            {BookCoverRole, "bookCover"}, {WordsNumRole, "wordsNum"}, {StudyNumRole, "studyNum"},
            {MasterNumRole, "masterNum"}, {IsCurrentRole, "isCurrent"}};
}

void HistoryBookListModel::setRows(std::vector<HistoryBookRow> rows)
{
    // Equal lists emit nothing, so a state change that leaves the cards alone does not disturb the
    // view.
    if (rows == rows_)
        return;
    const std::size_t shown = rows_.size();
    const bool appends = rows.size() >= shown;
    if (!appends || shown == 0) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        emit countChanged();
        return;
    }
    // Rows are matched by position, not by autoId, so a reordered list shows up as changed rows.
    for (std::size_t i = 0; i < shown; ++i) {
        if (rows_[i] == rows[i])
            continue;
        rows_[i] = rows[i];
        const QModelIndex at = index(static_cast<int>(i));
        // Sent without a role list, which tells views that all roles of the row may have changed.
        emit dataChanged(at, at);
    }
    if (rows.size() > shown) {
        // The last index is inclusive: going from 15 rows to 30 announces 15 to 29. The insertion
        // must happen between the begin and end calls.
        beginInsertRows({}, static_cast<int>(shown), static_cast<int>(rows.size()) - 1);
        rows_.insert(rows_.end(), std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(shown)),
                     std::make_move_iterator(rows.end()));
        endInsertRows();
        emit countChanged();
    }
}

} // namespace movra::features::wordbook::select_history_textbook

#include "moc_history_book_list_model.cpp"
