#pragma once

// The summary's word rows for QML: the word, its first meaning, whether the
// pupil knew it (0 not recorded, 1 not known, 2 known), its wrong-book and
// collect marks, and whether it has an id (a row without one takes no
// taps). The same words with new marks change only the rows that changed,
// so a tapped row's delegate lives on; other words reset the list.

#include "features/wordbook/complete_exercise/complete_exercise_word_bean.h"

#include "features/wordbook/shared/row_list_model.h"

#include <QtQml/qqmlregistration.h>

#include <vector>

namespace movra::features::wordbook::complete_exercise {

struct CompleteExerciseWordRow
{
    qint64 wordId = 0;
    QString word;
    QString translate;
    int know = 0;
    bool inWrongBook = false;
    bool collected = false;

    bool operator==(const CompleteExerciseWordRow &) const = default;
};

std::vector<CompleteExerciseWordRow> completeExerciseWordRows(const std::vector<CompleteExerciseWordBean> &words);

class CompleteExerciseWordsModel : public RowListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { WordIdRole = Qt::UserRole + 1, WordRole, TranslateRole, KnowRole, InWrongBookRole, CollectedRole };

    explicit CompleteExerciseWordsModel(QObject *parent = nullptr);

    void setRows(std::vector<CompleteExerciseWordRow> rows);
    const std::vector<CompleteExerciseWordRow> &rows() const { return rows_; }

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<CompleteExerciseWordRow> rows_;
};

} // namespace movra::features::wordbook::complete_exercise
