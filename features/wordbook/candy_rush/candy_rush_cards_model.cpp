/*
 * Derives the rows of one board column from the game state and feeds them to a QML list.
 * candyRushCardRows works out look, text and speaker without touching the model; setRows then
 * hands the rows to replaceRows, and data reads them back by role.
 */
#include "features/wordbook/candy_rush/candy_rush_cards_model.h"

#include <tuple>

namespace movra::features::wordbook::candy_rush {

namespace {

// The order of the tests matters: a matched card is hidden even while still selected, and id 0 is
// sorted out before it could equal a selected value of 0. With 7 selected, card 7 follows
// nowClickStatus and card 8 stays normal.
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
        // The speaker runs only on the selected English card and stops once a pair is judged, as
        // the status then leaves idle.
        row.playing = english && listening && row.cardId != 0 && row.cardId == state.enClickId
                      && state.nowClickStatus == WordMatchStatus::idle;
        rows.push_back(std::move(row));
    }
    return rows;
}

CandyRushCardsModel::CandyRushCardsModel(QObject *parent) : RowListModel(parent) {}

void CandyRushCardsModel::setRows(std::vector<CandyRushCardRow> rows)
{
    // Id and text make up the key, so the three roles listed are all that can differ between rows
    // with equal keys.
    const auto keyOf = [](const CandyRushCardRow &row) { return std::tie(row.cardId, row.value); };
    replaceRows(rows_, std::move(rows), keyOf, {StatusRole, ShowTextRole, PlayingRole});
}

QVariant CandyRushCardsModel::data(const QModelIndex &index, int role) const
{
    const CandyRushCardRow *row = rowAt(rows_, index);
    if (!row)
        return {};
    switch (role) {
    case CardIdRole:
        return QVariant::fromValue(row->cardId);
    case ValueRole:
        return row->value;
    case StatusRole:
        // QML gets the enum's number, from 0 for normal to 4 for hidden, so reordering
        // CandyRushCardStatus changes what delegates see.
        return static_cast<int>(row->status);
    case ShowTextRole:
        return row->showText;
    case PlayingRole:
        return row->playing;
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
