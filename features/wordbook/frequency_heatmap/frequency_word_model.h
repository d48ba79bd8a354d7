#pragma once

// The heat map's words as the grid and the list read them. Replacing the
// words with the same ones in the same order updates only the rows that
// differ; more words after the same ones are inserted; any other
// replacement resets the model. Selection flags are not rows' data: each
// cell and row follows the selection by itself (WordSelectionBuilder).

#include "features/wordbook/data/models/word_list_beans.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace movra::features::wordbook::frequency_heatmap {

class FrequencyWordModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The page model's words")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        WordIdRole = Qt::UserRole + 1,
        WordRole,
        ExamCountRole,
        ExamFreqColorRole,
        LetterSplitsRole,
        MeaningsRole,
        PhoneticRole,
        WordVoiceRole,
        MasterStatusRole,
        CollectStatusRole,
    };

    explicit FrequencyWordModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(words_.size()); }
    const std::vector<BookWordExamListBean> &words() const { return words_; }
    void setWords(std::vector<BookWordExamListBean> words);

    // A mark as the row shows it: the flag, 0 when absent.
    static int markOf(const std::optional<qint64> &flag);

signals:
    void countChanged();

private:
    std::vector<BookWordExamListBean> words_;
};

} // namespace movra::features::wordbook::frequency_heatmap
