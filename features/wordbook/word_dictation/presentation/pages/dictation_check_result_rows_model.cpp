#include "features/wordbook/word_dictation/presentation/pages/dictation_check_result_rows_model.h"

namespace movra::features::wordbook::word_dictation {

namespace {

bool sameWords(const std::vector<DictationCheckResultRow> &a, const std::vector<DictationCheckResultRow> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].wordId != b[i].wordId || a[i].word != b[i].word || a[i].translate != b[i].translate
            || a[i].right != b[i].right)
            return false;
    }
    return true;
}

} // namespace

std::vector<DictationCheckResultRow> dictationCheckResultRows(const DictationCheckResultState &state)
{
    std::vector<DictationCheckResultRow> rows;
    rows.reserve(state.wordList.size());
    for (const DictationCheckResultItem &item : state.wordList) {
        const QStringList chinese = item.word.chinese.value_or(QStringList{});
        rows.push_back({.wordId = item.word.autoId.value_or(0),
                        .word = item.word.name.value_or(QString()),
                        .translate = chinese.isEmpty() ? QString() : chinese.first(),
                        .right = item.right(),
                        .collected = item.word.isCollected()});
    }
    return rows;
}

DictationCheckResultRowsModel::DictationCheckResultRowsModel(QObject *parent) : QAbstractListModel(parent) {}

void DictationCheckResultRowsModel::setRows(std::vector<DictationCheckResultRow> rows)
{
    if (!sameWords(rows_, rows)) {
        const bool countChanges = rows.size() != rows_.size();
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        if (countChanges)
            emit countChanged();
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows_[i] == rows[i])
            continue;
        rows_[i] = std::move(rows[i]);
        const QModelIndex at = index(static_cast<int>(i));
        emit dataChanged(at, at, {CollectedRole});
    }
}

int DictationCheckResultRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant DictationCheckResultRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const DictationCheckResultRow &row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case WordIdRole:
        return QVariant::fromValue(row.wordId);
    case WordRole:
        return row.word;
    case TranslateRole:
        return row.translate;
    case RightRole:
        return row.right;
    case CollectedRole:
        return row.collected;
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
