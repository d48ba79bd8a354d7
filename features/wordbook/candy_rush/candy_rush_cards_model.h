#pragma once

// One column of the candy-rush board for QML: a row per card with its id,
// text, look (CandyRushCardStatus), whether it shows its text and whether
// its speaker plays. A new state changes only the rows whose look changed,
// so that a card's delegate (and its shake) lives on; a new board resets.
// Matched cards and cards without id are hidden.

#include "features/wordbook/candy_rush/candy_rush_state.h"

#include "features/wordbook/shared/row_list_model.h"

#include <QtQml/qqmlregistration.h>

#include <vector>

namespace movra::features::wordbook::candy_rush {

enum class CandyRushCardStatus { normal, selected, correct, wrong, hidden };

struct CandyRushCardRow
{
    qint64 cardId = 0;
    QString value;
    CandyRushCardStatus status = CandyRushCardStatus::normal;
    bool showText = true;
    bool playing = false;

    bool operator==(const CandyRushCardRow &) const = default;
};

// The rows of the English (english) or the Chinese column of `state`.
std::vector<CandyRushCardRow> candyRushCardRows(const CandyRushState &state, bool english);

class CandyRushCardsModel : public RowListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { CardIdRole = Qt::UserRole + 1, ValueRole, StatusRole, ShowTextRole, PlayingRole };

    explicit CandyRushCardsModel(QObject *parent = nullptr);

    void setRows(std::vector<CandyRushCardRow> rows);
    const std::vector<CandyRushCardRow> &rows() const { return rows_; }

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<CandyRushCardRow> rows_;
};

} // namespace movra::features::wordbook::candy_rush
