#pragma once

// The check result's rows for QML: the word, its first meaning, whether it
// was written right, its collect mark and whether it has an id (a row
// without one takes no taps). The same words with new marks change only
// the rows that changed; other words reset the list.

#include "features/wordbook/word_dictation/data/dictation_check_result.h"

#include "features/wordbook/shared/row_list_model.h"

#include <QtQml/qqmlregistration.h>

#include <vector>

namespace movra::features::wordbook::word_dictation {

struct DictationCheckResultRow
{
    qint64 wordId = 0;
    QString word;
    QString translate;
    bool right = false;
    bool collected = false;

    bool operator==(const DictationCheckResultRow &) const = default;
};

std::vector<DictationCheckResultRow> dictationCheckResultRows(const DictationCheckResultState &state);

class DictationCheckResultRowsModel : public RowListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { WordIdRole = Qt::UserRole + 1, WordRole, TranslateRole, RightRole, CollectedRole };

    explicit DictationCheckResultRowsModel(QObject *parent = nullptr);

    void setRows(std::vector<DictationCheckResultRow> rows);
    const std::vector<DictationCheckResultRow> &rows() const { return rows_; }

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<DictationCheckResultRow> rows_;
};

} // namespace movra::features::wordbook::word_dictation
