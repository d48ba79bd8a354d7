/*
 * Flattens summary words into rows and serves them to QML by role. New rows go through setRows(),
 * which gives the base class a key without the two marks, so that a change of marks can be told
 * from a change of words. A new role needs an entry in both data() and roleNames(), since QML
 * finds it by name and the value is fetched by number.
 */
#include "features/wordbook/complete_exercise/complete_exercise_words_model.h"

#include <tuple>

namespace movra::features::wordbook::complete_exercise {

std::vector<CompleteExerciseWordRow> completeExerciseWordRows(const std::vector<CompleteExerciseWordBean> &words)
{
    std::vector<CompleteExerciseWordRow> rows;
    rows.reserve(words.size());
    for (const CompleteExerciseWordBean &word : words) {
        // Absent counts as 0, and so does a value other than 1 or 2: a stored 3 shows as not
        // recorded.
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

CompleteExerciseWordsModel::CompleteExerciseWordsModel(QObject *parent) : RowListModel(parent) {}

void CompleteExerciseWordsModel::setRows(std::vector<CompleteExerciseWordRow> rows)
{
    // Two rows for the same word that differ just in collected have equal keys. A field added to
    // the row belongs either in this key or among the mark roles passed below. The tie holds
    // references, so a key must not outlive its row.
    const auto keyOf = [](const CompleteExerciseWordRow &row) {
        return std::tie(row.wordId, row.word, row.translate, row.know);
    };
    replaceRows(rows_, std::move(rows), keyOf, {InWrongBookRole, CollectedRole});
}

QVariant CompleteExerciseWordsModel::data(const QModelIndex &index, int role) const
{
    const CompleteExerciseWordRow *row = rowAt(rows_, index);
    if (!row)
        return {};
    switch (role) {
    case WordIdRole:
        return QVariant::fromValue(row->wordId);
    case WordRole:
        return row->word;
    case TranslateRole:
        return row->translate;
    case KnowRole:
        return row->know;
    case InWrongBookRole:
        return row->inWrongBook;
    case CollectedRole:
        return row->collected;
    default:
        return {};
    }
}

QHash<int, QByteArray> CompleteExerciseWordsModel::roleNames() const
{
    // Delegates bind to these names, so renaming one breaks the QML that uses it.
    return {{WordIdRole, "wordId"},       {WordRole, "word"},           {TranslateRole, "translate"},
            {KnowRole, "know"},           {InWrongBookRole, "inWrongBook"}, {CollectedRole, "collected"}};
}

} // namespace movra::features::wordbook::complete_exercise

#include "moc_complete_exercise_words_model.cpp"
