#include "features/wordbook/candy_rush/candy_rush_cards_model.h"

namespace movra::features::wordbook::candy_rush {

namespace {

CandyRushCardStatus candyRushStatusOf(const CandyRushState &state, qint64 id, qint64 selected)
{
    // A card without id (0, the "none selected" value) can never pair.
    if (id == 0 || state.inRightWord(id))
        return CandyRushCardStatus::hidden;
    if (id != selected)
        return CandyRushCardStatus::normal;
    switch (state.nowClickStatus) {
    case WordMatchStatus::correct:
        return CandyRushCardStatus::correct;
    case WordMatchStatus::incorrect:
        return CandyRushCardStatus::wrong;
    case WordMatchStatus::idle:
        break;
    }
    return CandyRushCardStatus::selected;
}

bool sameCandyRushCards(const std::vector<CandyRushCardRow> &a, const std::vector<CandyRushCardRow> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].cardId != b[i].cardId || a[i].value != b[i].value)
            return false;
    }
    return true;
}

} // namespace

std::vector<CandyRushCardRow> candyRushCardRows(const CandyRushState &state, bool english)
{
    const auto &cards = english ? state.wordsCrushNameList : state.wordsTranslationList;
    const qint64 selected = english ? state.enClickId : state.chClickId;
    const bool listening = state.showCurrentIndex == 1;
    std::vector<CandyRushCardRow> rows;
    rows.reserve(cards.size());
    for (const WordsCrushResultBean &card : cards) {
        CandyRushCardRow row;
        row.cardId = card.cardId();
        row.value = card.value.value_or(QString());
        row.status = candyRushStatusOf(state, row.cardId, selected);
        row.showText = !english || !listening;
        row.playing = english && listening && row.cardId != 0 && row.cardId == state.enClickId
                      && state.nowClickStatus == WordMatchStatus::idle;
        rows.push_back(std::move(row));
    }
    return rows;
}

CandyRushCardsModel::CandyRushCardsModel(QObject *parent) : QAbstractListModel(parent) {}

void CandyRushCardsModel::setRows(std::vector<CandyRushCardRow> rows)
{
    if (!sameCandyRushCards(rows_, rows)) {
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
        emit dataChanged(at, at, {StatusRole, ShowTextRole, PlayingRole});
    }
}

int CandyRushCardsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant CandyRushCardsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const CandyRushCardRow &row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case CardIdRole:
        return QVariant::fromValue(row.cardId);
    case ValueRole:
        return row.value;
    case StatusRole:
        return static_cast<int>(row.status);
    case ShowTextRole:
        return row.showText;
    case PlayingRole:
        return row.playing;
    default:
        return {};
    }
}

QHash<int, QByteArray> CandyRushCardsModel::roleNames() const
{
    return {{CardIdRole, "cardId"},
            {ValueRole, "value"},
            {StatusRole, "status"},
            {ShowTextRole, "showText"},
            {PlayingRole, "playing"}};
}

} // namespace movra::features::wordbook::candy_rush

#include "moc_candy_rush_cards_model.cpp"
