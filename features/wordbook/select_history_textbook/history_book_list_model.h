#pragma once

// The cards of the textbook history as a list model: a list at least as
// long as the shown one updates the shown rows in place and appends the
// rest (the list keeps its place); a shorter one resets the model.

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace movra::features::wordbook::select_history_textbook {

struct HistoryBookRow
{
    qint64 autoId = 0;
    QString bookName;
    QString bookDesc;
    QString bookCover;
    qint64 wordsNum = 0;
    qint64 studyNum = 0;
    qint64 masterNum = 0;
    bool isCurrent = false;

    bool operator==(const HistoryBookRow &) const = default;
};

class HistoryBookListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by SelectHistoryTextbookPageModel")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        AutoIdRole = Qt::UserRole + 1,
        BookNameRole,
        BookDescRole,
        BookCoverRole,
        WordsNumRole,
        StudyNumRole,
        MasterNumRole,
        IsCurrentRole,
    };

    explicit HistoryBookListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(rows_.size()); }
    const std::vector<HistoryBookRow> &rows() const { return rows_; }
    void setRows(std::vector<HistoryBookRow> rows);

signals:
    void countChanged();

private:
    std::vector<HistoryBookRow> rows_;
};

} // namespace movra::features::wordbook::select_history_textbook
