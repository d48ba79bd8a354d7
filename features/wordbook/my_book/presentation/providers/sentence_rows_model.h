#pragma once

// The sentence editor's cards for QML (roles key, nameEn, nameCn). A new
// list that removes one row or swaps two neighbours tells the view just
// that, and changed texts change their rows only, so the list keeps its
// scroll position and its delegates; any other change resets it.

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace movra::features::wordbook::my_book {

struct SentenceRow
{
    // "sentence-" and the showOrder, else the place.
    QString key;
    QString nameEn;
    QString nameCn;

    bool operator==(const SentenceRow &) const = default;
};

class SentenceRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { KeyRole = Qt::UserRole + 1, NameEnRole, NameCnRole };

    explicit SentenceRowsModel(QObject *parent = nullptr);

    int count() const { return static_cast<int>(rows_.size()); }
    const std::vector<SentenceRow> &rows() const { return rows_; }
    void setRows(std::vector<SentenceRow> next);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    // Whether `next` is the rows without the one at `at`.
    bool removesOne(const std::vector<SentenceRow> &next, std::size_t at) const;
    void changeTexts(const std::vector<SentenceRow> &next);

    std::vector<SentenceRow> rows_;
};

} // namespace movra::features::wordbook::my_book
