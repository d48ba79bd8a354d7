/*
 * Flattens a dictation check state into display rows and serves them to QML by role.
 * dictationCheckResultRows builds the rows from the state's word list, setRows passes them to the
 * base list model with a key for comparing old and new, and data and roleNames answer the view
 * from the same role enum.
 */
#include "features/wordbook/word_dictation/presentation/pages/dictation_check_result_rows_model.h"

#include <tuple>

namespace movra::features::wordbook::word_dictation {

std::vector<DictationCheckResultRow> dictationCheckResultRows(const DictationCheckResultState &state)
{
    std::vector<DictationCheckResultRow> rows;
    rows.reserve(state.wordList.size());
    for (const DictationCheckResultItem &item : state.wordList) {
        // A missing list of meanings and an empty one both end as an empty translate, since
        // first() must not be called on an empty list. A missing id becomes 0.
        const QStringList chinese = item.word.chinese.value_or(QStringList{});
        rows.push_back({.wordId = item.word.autoId.value_or(0),
                        .word = item.word.name.value_or(QString()),
                        .translate = chinese.isEmpty() ? QString() : chinese.first(),
                        .right = item.right(),
                        .collected = item.word.isCollected()});
    }
    return rows;
}

DictationCheckResultRowsModel::DictationCheckResultRowsModel(QObject *parent) : RowListModel(parent) {}

void DictationCheckResultRowsModel::setRows(std::vector<DictationCheckResultRow> rows)
{
    // The key leaves out collected, so a word whose mark alone changed still has an equal key. A
    // field added to the row belongs either here or in the role list below. std::tie holds
    // references, so a key must not outlive its row.
    const auto keyOf = [](const DictationCheckResultRow &row) {
        return std::tie(row.wordId, row.word, row.translate, row.right);
    };
    replaceRows(rows_, std::move(rows), keyOf, {CollectedRole});
}

QVariant DictationCheckResultRowsModel::data(const QModelIndex &index, int role) const
{
    const DictationCheckResultRow *row = rowAt(rows_, index);
    if (!row)
        return {};
    switch (role) {
    case WordIdRole:
        return QVariant::fromValue(row->wordId);
    case WordRole:
        return row->word;
    case TranslateRole:
        return row->translate;
    case RightRole:
        return row->right;
    case CollectedRole:
        return row->collected;
    default:
        return {};
    }
}

QHash<int, QByteArray> DictationCheckResultRowsModel::roleNames() const
{
    return {{WordIdRole, "wordId"}, {WordRole, "word"}, {TranslateRole, "translate"},
            {RightRole, "right"},   {CollectedRole, "collected"}};
}

} // namespace movra::features::wordbook::word_dictation

#include "moc_dictation_check_result_rows_model.cpp"
