#include "features/wordbook/complete_exercise/complete_exercise_words_model.h"

namespace movra::features::wordbook::complete_exercise {

namespace {

bool sameCompleteExerciseWords(const std::vector<CompleteExerciseWordRow> &a,
                               const std::vector<CompleteExerciseWordRow> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].wordId != b[i].wordId || a[i].word != b[i].word || a[i].translate != b[i].translate
            || a[i].know != b[i].know)
            return false;
    }
    return true;
}

} // namespace

std::vector<CompleteExerciseWordRow> completeExerciseWordRows(const std::vector<CompleteExerciseWordBean> &words)
{
    std::vector<CompleteExerciseWordRow> rows;
    rows.reserve(words.size());
    for (const CompleteExerciseWordBean &word : words) {
        const qint64 know = word.isknow.value_or(0);
        rows.push_back({.wordId = word.wordId(),
                        .word = word.displayWord(),
                        .translate = word.firstTranslate(),
                        .know = know == 1 || know == 2 ? static_cast<int>(know) : 0,
                        .inWrongBook = word.inWrongBook(),
                        .collected = word.isCollected()});
    }
    return rows;
}

CompleteExerciseWordsModel::CompleteExerciseWordsModel(QObject *parent) : QAbstractListModel(parent) {}

void CompleteExerciseWordsModel::setRows(std::vector<CompleteExerciseWordRow> rows)
{
    if (!sameCompleteExerciseWords(rows_, rows)) {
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
        emit dataChanged(at, at, {InWrongBookRole, CollectedRole});
    }
}

int CompleteExerciseWordsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant CompleteExerciseWordsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const CompleteExerciseWordRow &row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case WordIdRole:
        return QVariant::fromValue(row.wordId);
    case WordRole:
        return row.word;
    case TranslateRole:
        return row.translate;
    case KnowRole:
        return row.know;
    case InWrongBookRole:
        return row.inWrongBook;
    case CollectedRole:
        return row.collected;
    default:
        return {};
    }
}

QHash<int, QByteArray> CompleteExerciseWordsModel::roleNames() const
{
    return {{WordIdRole, "wordId"},       {WordRole, "word"},           {TranslateRole, "translate"},
            {KnowRole, "know"},           {InWrongBookRole, "inWrongBook"}, {CollectedRole, "collected"}};
}

} // namespace movra::features::wordbook::complete_exercise

#include "moc_complete_exercise_words_model.cpp"
